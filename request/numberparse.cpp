#include "request/numberparse.h"

#include <QChar>
#include <QVarLengthArray>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool isWhite(char32_t c)
{
    // Unicode White_Space. QChar::isSpace also counts the ASCII information
    // separators U+001C..U+001F, which are not white space: a text holding
    // one is not a number.
    return QChar::isSpace(c) && !(c >= 0x1c && c <= 0x1f);
}

int decimalDigit(char32_t c)
{
    if (c < 0x80) {
        return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
    }
    if (QChar::category(c) != QChar::Number_DecimalDigit) {
        return -1;
    }
    return QChar::digitValue(c);
}

// The text's code points, trimmed, on the stack for field-sized texts: the
// batch front end parses millions of them.
using CodePoints = std::basic_string_view<char32_t>;

bool equalsNoCase(CodePoints s, std::size_t from, const char* word)
{
    std::size_t i = from;
    for (const char* p = word; *p != '\0'; ++p, ++i) {
        if (i >= s.size() || s[i] > 0x7f || std::tolower(static_cast<int>(s[i])) != *p) {
            return false;
        }
    }
    return i == s.size();
}

// Reads digits with single underscores between them into out; returns the
// number of digits read, or -1 for a misplaced underscore.
int readDigits(CodePoints s, std::size_t& i, std::string& out)
{
    int count = 0;
    while (i < s.size()) {
        const int d = decimalDigit(s[i]);
        if (d >= 0) {
            out += static_cast<char>('0' + d);
            ++count;
            ++i;
        } else if (s[i] == U'_') {
            if (count == 0 || i + 1 >= s.size() || decimalDigit(s[i + 1]) < 0) {
                return -1;
            }
            ++i;
        } else {
            break;
        }
    }
    return count;
}

} // namespace

namespace request {

std::optional<double> parseNumber(const QString& text, int exponentShift)
{
    // UTF-16 to code points, a lone surrogate as the replacement character.
    QVarLengthArray<char32_t, 64> points;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c.isHighSurrogate() && k + 1 < text.size() && text.at(k + 1).isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(c, text.at(k + 1)));
            ++k;
        } else {
            points.append(
                c.isSurrogate() ? char32_t { QChar::ReplacementCharacter } : char32_t { c.unicode() });
        }
    }
    std::size_t begin = 0;
    std::size_t end = static_cast<std::size_t>(points.size());
    while (begin < end && isWhite(points[static_cast<qsizetype>(begin)])) {
        ++begin;
    }
    while (end > begin && isWhite(points[static_cast<qsizetype>(end - 1)])) {
        --end;
    }
    const CodePoints s(points.data() + begin, end - begin);
    if (s.empty()) {
        return std::nullopt;
    }

    std::size_t i = 0;
    bool negative = false;
    if (s[i] == U'+' || s[i] == U'-') {
        negative = s[i] == U'-';
        ++i;
    }
    const double sign = negative ? -1.0 : 1.0;
    if (equalsNoCase(s, i, "inf") || equalsNoCase(s, i, "infinity")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (equalsNoCase(s, i, "nan")) {
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }

    std::string intDigits;
    std::string fracDigits;
    std::string expDigits;
    bool expNegative = false;
    if (readDigits(s, i, intDigits) < 0) {
        return std::nullopt;
    }
    if (i < s.size() && s[i] == U'.') {
        ++i;
        if (readDigits(s, i, fracDigits) < 0) {
            return std::nullopt;
        }
    }
    if (intDigits.empty() && fracDigits.empty()) {
        return std::nullopt;
    }
    if (i < s.size() && (s[i] == U'e' || s[i] == U'E')) {
        ++i;
        if (i < s.size() && (s[i] == U'+' || s[i] == U'-')) {
            expNegative = s[i] == U'-';
            ++i;
        }
        if (readDigits(s, i, expDigits) <= 0) {
            return std::nullopt;
        }
    }
    if (i != s.size()) {
        return std::nullopt;
    }

    // The typed exponent, capped far beyond any double, and the shift of a
    // decimal unit factor: the numeral's value times 10^shift, read once.
    long long exponent = 0;
    for (char d : expDigits) {
        exponent = exponent < 100000000 ? exponent * 10 + (d - '0') : exponent;
    }
    exponent = (expNegative ? -exponent : exponent) + exponentShift;
    std::string numeral = intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) {
        numeral += '.';
        numeral += fracDigits;
    }
    if (exponent != 0) {
        numeral += 'e';
        numeral += std::to_string(exponent);
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(numeral.data(), numeral.data() + numeral.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Out of range: the decimal exponent of the leading significant digit
        // tells overflow from underflow.
        const std::string all = intDigits + fracDigits;
        const std::size_t firstNonZero = all.find_first_not_of('0');
        long long lead = static_cast<long long>(intDigits.size()) - static_cast<long long>(firstNonZero);
        lead += exponent;
        value = lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc {} || ptr != numeral.data() + numeral.size()) {
        return std::nullopt;
    }
    return sign * value;
}

} // namespace request
