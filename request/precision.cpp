#include "request/precision.h"

#include "calculate/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace request {

namespace {

// std::pow(10.0, e) for a whole e, from a table of pow's own results for the
// exponents numbers in engineering units have: the same doubles, without
// a pow for each of the twelve results of a request.
double powerOfTen(double e)
{
    constexpr int lowest = -40;
    constexpr int highest = 40;
    static const std::array<double, highest - lowest + 1> table = [] {
        std::array<double, highest - lowest + 1> t {};
        for (int i = lowest; i <= highest; ++i) {
            // Computed by the library at run time, as the call it stands for
            // is, not folded by the compiler.
            volatile double exponent = i;
            t[static_cast<std::size_t>(i - lowest)] = std::pow(10.0, exponent);
        }
        return t;
    }();
    if (e >= lowest && e <= highest) {
        return table[static_cast<std::size_t>(static_cast<int>(e) - lowest)];
    }
    return std::pow(10.0, e);
}

} // namespace

QString significantText(double v, int digits)
{
    if (!std::isfinite(v)) {
        return QString::fromStdString(calculate::numberText(v));
    }
    if (v == 0) {
        return QStringLiteral("0");
    }
    digits = std::clamp(digits, 1, 17);
    // to_chars rounds the double's exact decimal value; the rounded decimal
    // read back is the double nearest it, whose shortest text is those digits.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    if (digits <= 15) {
        // Up to fifteen figures no other decimal as short reads back as that
        // double, so its shortest text is the rounded digits, trailing zeros
        // dropped: the digits as a whole number, whose shortest digits they
        // are, with the exponent moved. Far from 1 (a subnormal, a rounding
        // up past the largest double) the reading back below decides.
        const char* p = buf;
        const bool negative = *p == '-';
        if (negative) {
            ++p;
        }
        std::uint64_t significand = 0;
        int count = 0;
        for (; p < written.ptr && *p != 'e'; ++p) {
            if (*p != '.') {
                significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
                ++count;
            }
        }
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
        while (count > 1 && significand % 10 == 0) {
            significand /= 10;
            --count;
        }
        if (significand != 0 && exponent >= -300 && exponent <= 300) {
            const double whole = static_cast<double>(significand);
            return QString::fromStdString(
                calculate::numberTextShifted(negative ? -whole : whole, exponent - (count - 1)));
        }
    }
    double rounded = v;
    std::from_chars(buf, written.ptr, rounded);
    return QString::fromStdString(calculate::numberText(rounded));
}

bool keepsThreeFigures(const QString& text, double exact)
{
    if (exact == 0 || !std::isfinite(exact)) {
        return true;
    }
    // A number text is short ASCII: read on the stack (a text with any other
    // letter is no number from_chars reads whole). A long one is read as
    // UTF-8.
    char bytes[64];
    std::string longText;
    const char* s = bytes;
    const qsizetype n = text.size();
    if (n <= static_cast<qsizetype>(sizeof bytes)) {
        const char16_t* u = QStringView(text).utf16();
        for (qsizetype i = 0; i < n; ++i) {
            if (u[i] >= 0x80) {
                return true;
            }
            bytes[i] = static_cast<char>(u[i]);
        }
    } else {
        longText = text.toStdString();
        s = longText.data();
    }
    const char* end = s + (n <= static_cast<qsizetype>(sizeof bytes) ? n : longText.size());
    double shown = 0;
    const auto [ptr, ec] = std::from_chars(s, end, shown);
    if (ec != std::errc {} || ptr != end) {
        return true;
    }
    const double unit = powerOfTen(std::floor(std::log10(std::abs(exact))) - 2);
    // The slack covers the last bit of both doubles, not a digit.
    return std::abs(shown - exact) <= 0.5 * unit * (1 + 1e-9);
}

} // namespace request
