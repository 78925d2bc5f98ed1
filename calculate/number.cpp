#include "number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace calculate {

namespace {

// to_chars with a precision rounds the exact binary value with ties to even;
// reading the decimal back gives the double nearest to the rounded decimal.
double roundPlacesByText(double v, int places)
{
    // 309 integer digits, sign, point and the decimals fit comfortably.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    if (written.ec != std::errc {}) {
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

} // namespace

double r2(double v)
{
    return roundPlaces(v, 2, 100.0);
}

double r3(double v)
{
    return roundPlaces(v, 3, 1000.0);
}

namespace {

// Most values the engine shows have been rounded to 2 or 3 places. For them
// the shortest round-trip text is the first of n / 10^k, k = 0..3, that reads
// back as v: reading the decimal gives the double nearest to it, which is
// what the correctly rounded division n / 10^k gives too. Below 1e12 the
// spacing of doubles is finer than 10^-3, so no two such decimals of one
// length read back as the same double, and the first that does is the one
// the shortest-digit rule picks.
//   One test finds it: below 1e12, |v| 10^k is within 0.13 of an integer
// wherever n / 10^k reads back as v (half a spacing of v times 1000, and the
// rounding of the product), so rounding |v| 1000 gives n 10^(3-k). So v is
// such a decimal exactly when N = round(|v| 1000) over 1000 reads back as v,
// and the fewest places are 3 less the trailing zeros of N (at most three).
// Gives false when v needs more places.
bool fewPlacesText(double v, char* out, char** end)
{
    const double magnitude = std::fabs(v);
    if (!(magnitude >= 1e-3 && magnitude < 1e12)) {
        return false;
    }
    const double thousandths = std::nearbyint(magnitude * 1000.0);
    if (thousandths / 1000.0 != magnitude) {
        return false;
    }
    auto units = static_cast<std::uint64_t>(thousandths);
    int k = 3;
    while (k > 0 && units % 10 == 0) {
        units /= 10;
        --k;
    }
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    while (count <= k) {
        digits[count++] = '0'; // leading zeros of a value below 1
    }
    char* o = out;
    if (v < 0) {
        *o++ = '-';
    }
    for (int i = count - 1; i >= k; --i) {
        *o++ = digits[i];
    }
    *o++ = '.';
    if (k == 0) {
        *o++ = '0';
    }
    for (int i = k - 1; i >= 0; --i) {
        *o++ = digits[i];
    }
    *end = o;
    return true;
}

// Writes the text of numberTextShifted at out (room for 48 bytes) and gives
// its end.
char* writeNumberText(double v, int shift, char* out)
{
    const auto put = [out](const char* text) {
        const std::size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return out + n;
    };
    if (std::isnan(v)) {
        return put("nan");
    }
    if (std::isinf(v)) {
        return put(v < 0 ? "-inf" : "inf");
    }
    char* quickEnd = nullptr;
    if (shift == 0 && fewPlacesText(v, out, &quickEnd)) {
        return quickEnd;
    }
    if (v == 0) {
        return put(std::signbit(v) ? "-0.0" : "0.0");
    }
    // Shortest round-trip digits in scientific form: [-]d[.ddd]e[+-]XX.
    char sci[40];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;

    char* o = out;
    const char* p = sci;
    if (*p == '-') {
        *o++ = *p++;
    }
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    const bool negativeExponent = p[1] == '-';
    int exponent = 0;
    for (const char* q = p + 2; q < sciEnd; ++q) {
        exponent = exponent * 10 + (*q - '0');
    }
    if (negativeExponent) {
        exponent = -exponent;
    }
    exponent += shift;
    const bool shiftedNegative = exponent < 0;

    if (exponent >= -4 && exponent <= 15) {
        if (exponent < 0) {
            *o++ = '0';
            *o++ = '.';
            for (int i = -1; i > exponent; --i) {
                *o++ = '0';
            }
            std::memcpy(o, digits, static_cast<std::size_t>(count));
            o += count;
        } else {
            const int intDigits = exponent + 1;
            for (int i = 0; i < intDigits; ++i) {
                *o++ = i < count ? digits[i] : '0';
            }
            *o++ = '.';
            if (count <= intDigits) {
                *o++ = '0';
            } else {
                std::memcpy(o, digits + intDigits, static_cast<std::size_t>(count - intDigits));
                o += count - intDigits;
            }
        }
        return o;
    }

    *o++ = digits[0];
    if (count > 1) {
        *o++ = '.';
        std::memcpy(o, digits + 1, static_cast<std::size_t>(count - 1));
        o += count - 1;
    }
    *o++ = 'e';
    *o++ = shiftedNegative ? '-' : '+';
    const int magnitude = shiftedNegative ? -exponent : exponent;
    if (magnitude >= 100) {
        *o++ = static_cast<char>('0' + magnitude / 100);
    }
    *o++ = static_cast<char>('0' + magnitude / 10 % 10);
    *o++ = static_cast<char>('0' + magnitude % 10);
    return o;
}

} // namespace

std::string numberText(double v)
{
    return numberTextShifted(v, 0);
}

std::string numberTextShifted(double v, int shift)
{
    char text[48];
    return std::string(text, writeNumberText(v, shift, text));
}

void appendNumberText(std::string& out, double v)
{
    char text[48];
    out.append(text, writeNumberText(v, 0, text));
}

} // namespace calculate
