#include "request/precision.h"

#include "calculate/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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
    double rounded = v;
    std::from_chars(buf, written.ptr, rounded);
    return QString::fromStdString(calculate::numberText(rounded));
}

bool keepsThreeFigures(const QString& text, double exact)
{
    if (exact == 0 || !std::isfinite(exact)) {
        return true;
    }
    // A number text is short ASCII: read on the stack. Any other text is no
    // number from_chars reads whole.
    char s[64];
    const qsizetype n = text.size();
    if (n == 0 || n > static_cast<qsizetype>(sizeof s)) {
        return true;
    }
    const char16_t* u = QStringView(text).utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (u[i] >= 0x80) {
            return true;
        }
        s[i] = static_cast<char>(u[i]);
    }
    double shown = 0;
    const auto [ptr, ec] = std::from_chars(s, s + n, shown);
    if (ec != std::errc {} || ptr != s + n) {
        return true;
    }
    const double unit = powerOfTen(std::floor(std::log10(std::abs(exact))) - 2);
    // The slack covers the last bit of both doubles, not a digit.
    return std::abs(shown - exact) <= 0.5 * unit * (1 + 1e-9);
}

} // namespace request
