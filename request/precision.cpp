#include "request/precision.h"

#include "calculate/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace request {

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
    const std::string s = text.toStdString();
    double shown = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), shown);
    if (ec != std::errc {} || ptr != s.data() + s.size()) {
        return true;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(exact))) - 2);
    // The slack covers the last bit of both doubles, not a digit.
    return std::abs(shown - exact) <= 0.5 * unit * (1 + 1e-9);
}

} // namespace request
