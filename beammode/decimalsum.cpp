/*
 * Adds and subtracts typed decimals exactly, on strings of digits instead of doubles. decimalOf()
 * reads a text into digits and an exponent, sum() and difference() bring two such numbers to a
 * common exponent and go through them column by column as on paper, and decimalText() writes the
 * result out. Results pass through normalised(), so equal values have equal members and can be
 * compared directly.
 */
#include "beammode/decimalsum.h"

#include "request/beamrequest.h"

#include <algorithm>
#include <cstdlib>

namespace beammode {

namespace {

// Exponents further apart than this are not aligned digit by digit.
constexpr int widestAlignment = 4000;

// Drops leading zeros and moves trailing ones into the exponent: "01200" with exponent -2 becomes
// "12" with 0. Digits that are all zero give the default zero, whatever the exponent was.
Decimal normalised(std::string digits, int exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {};
    }
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return { digits, exponent };
}

// Both numbers' digits at the smaller exponent, the same length.
std::optional<std::pair<std::string, std::string>> aligned(const Decimal& a, const Decimal& b, int& exponent)
{
    exponent = std::min(a.exponent, b.exponent);
    const long long shiftA = static_cast<long long>(a.exponent) - exponent;
    const long long shiftB = static_cast<long long>(b.exponent) - exponent;
    if (shiftA > widestAlignment || shiftB > widestAlignment) {
        return std::nullopt;
    }
    std::string x = a.digits + std::string(static_cast<std::size_t>(shiftA), '0');
    std::string y = b.digits + std::string(static_cast<std::size_t>(shiftB), '0');
    const std::size_t width = std::max(x.size(), y.size());
    // For 1.5 and 20 the common exponent is -1 and the digits are "15" and "200"; padding on the
    // left makes the first "015", so that equal indexes mean equal places.
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    return std::pair { x, y };
}

} // namespace

std::optional<Decimal> decimalOf(const QString& typed)
{
    const QString text = typed.trimmed();
    qsizetype i = 0;
    // Only a plus is skipped; a minus ends the digit loop before any digit is seen and gives
    // nothing.
    if (i < text.size() && text.at(i) == QLatin1Char('+')) {
        ++i;
    }
    std::string digits;
    int fraction = 0;
    bool point = false;
    bool any = false;
    QChar previous;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.digitValue() >= 0 && c.category() == QChar::Number_DecimalDigit) {
            digits += static_cast<char>('0' + c.digitValue());
            fraction += point ? 1 : 0;
            any = true;
        } else if (c == QLatin1Char('_') && previous.digitValue() >= 0) {
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        previous = c;
    }
    if (!any) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            negative = text.at(i) == QLatin1Char('-');
            ++i;
        }
        bool exponentDigits = false;
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.digitValue() >= 0 && c.category() == QChar::Number_DecimalDigit) {
                // Capped so that a long run of exponent digits cannot overflow; the range check
                // below then refuses the number.
                exponent = std::min(exponent * 10 + c.digitValue(), 1'000'000'000LL);
                exponentDigits = true;
            } else if (c != QLatin1Char('_')) {
                break;
            }
        }
        if (!exponentDigits) {
            return std::nullopt;
        }
        exponent = negative ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // Digits after the point lower the exponent: "1.5e3" has the digits "15" and one decimal, so 3
    // becomes 2.
    exponent -= fraction;
    if (std::llabs(exponent) > 100'000'000LL) {
        return std::nullopt;
    }
    return normalised(digits, static_cast<int>(exponent));
}

Decimal decimalOf(double v)
{
    // The sign is dropped, as a Decimal holds none, and a text that cannot be read counts as zero.
    return decimalOf(QString::fromLatin1(request::shortestNumber(std::abs(v)))).value_or(Decimal {});
}

std::optional<Decimal> sum(const Decimal& a, const Decimal& b)
{
    int exponent = 0;
    const auto digits = aligned(a, b, exponent);
    if (!digits) {
        return std::nullopt;
    }
    const auto& [x, y] = *digits;
    // One place more than the inputs, for the last carry: 9.5 + 0.7 adds "95" and "07" to "102" at
    // exponent -1, which is 10.2.
    std::string out(x.size() + 1, '0');
    int carry = 0;
    for (std::size_t k = x.size(); k-- > 0;) {
        const int d = (x[k] - '0') + (y[k] - '0') + carry;
        out[k + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    out[0] = static_cast<char>('0' + carry);
    return normalised(out, exponent);
}

std::optional<Decimal> difference(const Decimal& a, const Decimal& b)
{
    int exponent = 0;
    const auto digits = aligned(a, b, exponent);
    // At equal lengths, comparing the texts compares the numbers. With the smaller one taken away,
    // no borrow is left after the first digit.
    if (!digits || digits->first < digits->second) {
        return std::nullopt;
    }
    const auto& [x, y] = *digits;
    std::string out(x.size(), '0');
    int borrow = 0;
    for (std::size_t k = x.size(); k-- > 0;) {
        int d = (x[k] - '0') - (y[k] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        d += borrow * 10;
        out[k] = static_cast<char>('0' + d);
    }
    return normalised(out, exponent);
}

QString decimalText(const Decimal& d)
{
    const int places = -d.exponent; // digits after the point
    const auto size = static_cast<int>(d.digits.size());
    std::string out;
    // Whole numbers are written out up to 21 digits, so 1e20 is and 1e21 is not. Fractions may
    // have up to six zeros between the point and the digits: 1e-7 gives "0.0000001", while 1e-8
    // keeps its exponent.
    if (d.exponent >= 0 && d.exponent + size <= 21) {
        out = d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
    } else if (places > 0 && places - size <= 6) {
        if (places >= size) {
            out = "0." + std::string(static_cast<std::size_t>(places - size), '0') + d.digits;
        } else {
            out = d.digits.substr(0, static_cast<std::size_t>(size - places)) + '.'
                + d.digits.substr(static_cast<std::size_t>(size - places));
        }
    } else {
        // One digit before the point and the exponent after.
        out = d.digits.substr(0, 1);
        if (size > 1) {
            out += '.' + d.digits.substr(1);
        }
        // Moving the point behind the first digit raises the exponent by the number of the other
        // digits: "15" with 39 gives 1.5e40.
        out += 'e' + std::to_string(d.exponent + size - 1);
    }
    return QString::fromLatin1(out);
}

} // namespace beammode
