/*
 * Writes a number to the precision of a reference size, whose decimal exponent chooses between
 * plain and exponent form and sets how many decimals are kept.
 */
#include "diagram/number_text.h"

#include <cmath>

namespace diagram {

QString numberText(double value, double size)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    size = std::abs(size);
    // A size of zero, NaN or infinity says nothing about precision, so the value is measured by
    // itself.
    if (!(size > 0) || !std::isfinite(size)) {
        size = std::abs(value);
    }
    QString text;
    const int exponent = size > 0 ? static_cast<int>(std::floor(std::log10(size))) : 0;
    if (exponent >= 7 || exponent <= -5) {
        // Four significant digits of size in the exponent form of size.
        const double unitOfSize = std::pow(10.0, exponent);
        const double mantissa = std::round(value / unitOfSize * 1000) / 1000;
        if (mantissa == 0) {
            return "0";
        }
        text = QString::number(mantissa, 'f', 3);
        while (text.endsWith('0')) {
            text.chop(1);
        }
        if (text.endsWith('.')) {
            text.chop(1);
        }
        text += QString("e%1").arg(exponent);
    } else {
        // A size of 250 has exponent 2 and leaves one decimal: 3.14159 reads 3.1, and 0.02 becomes
        // 0.0, then 0.
        const int decimals = std::max(0, 3 - exponent);
        text = QString::number(value, 'f', decimals);
        if (text.contains('.')) {
            while (text.endsWith('0')) {
                text.chop(1);
            }
            if (text.endsWith('.')) {
                text.chop(1);
            }
        }
    }
    // A small negative value rounds to -0.0 and is trimmed to this.
    if (text == "-0") {
        return "0";
    }
    text.replace('-', QChar(0x2212));
    return text;
}

} // namespace diagram
