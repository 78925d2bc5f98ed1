#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace calculate {

void diagnostic(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

// to_chars with a precision rounds the exact binary value with ties to even;
// reading the decimal back gives the double nearest to the rounded decimal.
double roundPlacesByText(double v, int places)
{
    // 309 integer digits, sign, point and the decimals fit comfortably.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    if (written.ec != std::errc{}) {
        return v;
    }
    double out = 0.0;
    std::from_chars(buf, written.ptr, out);
    return out;
}

// The same rounding without text: v times 100 (7 bits) or 1000 (10 bits) is
// exact in the 64-bit significand of the x87 long double, so rounding it to
// an integer with ties to even rounds the exact decimal value. Adding and
// taking away 2^63 does that rounding (the sum's last bit is the units), and
// n / 10^places is one correctly rounded division: the double nearest to the
// decimal. Beyond 2^53 / 1000 the integer would not fit a double: use text.
double roundPlaces(double v, int places, double scale)
{
    if (!std::isfinite(v)) {
        return v;
    }
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        if (std::fabs(v) < 4.0e12) {
            constexpr long double twoTo63 = 9223372036854775808.0L;
            const long double scaled = static_cast<long double>(v) * static_cast<long double>(scale);
            const long double n = std::copysign((std::fabs(scaled) + twoTo63) - twoTo63, scaled);
            return static_cast<double>(n) / scale;
        }
    }
    return roundPlacesByText(v, places);
}

}  // namespace

double r2(double v)
{
    return roundPlaces(v, 2, 100.0);
}

double r3(double v)
{
    return roundPlaces(v, 3, 1000.0);
}

std::string numberText(double v)
{
    if (std::isnan(v)) {
        return "nan";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-inf" : "inf";
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]XX.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string sci(buf, written.ptr);

    std::string out;
    std::size_t pos = 0;
    if (sci[pos] == '-') {
        out += '-';
        ++pos;
    }
    const std::size_t ePos = sci.find('e', pos);
    std::string digits;
    digits.reserve(ePos - pos);
    for (std::size_t i = pos; i < ePos; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    int exponent = 0;
    for (std::size_t i = ePos + 2; i < sci.size(); ++i) {
        exponent = exponent * 10 + (sci[i] - '0');
    }
    if (sci[ePos + 1] == '-') {
        exponent = -exponent;
    }

    if (exponent >= -4 && exponent <= 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
        return out;
    }

    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

std::string Value::text() const
{
    switch (kind_) {
    case Kind::Number:
        return numberText(number_);
    case Kind::IntegerZero:
        return "0";
    case Kind::Dashes:
        return "---";
    case Kind::Unset:
        break;
    }
    return {};
}

}  // namespace calculate
