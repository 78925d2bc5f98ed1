/*
 * Checks the number layer beneath the beam formulas: rounding to two and three places, the
 * conversion of doubles to text, the power and the square root. Small tables fix the edge cases by
 * hand, and large generated sets are then compared with the standard library's exact decimal
 * conversion as an independent reference. The generators use fixed seeds, so a failing value comes
 * up again on the next run. Where the sign of zero or the last bit matters, bit patterns are
 * compared instead of values.
 */
#include "calculate/calculate.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using calculate::numberText;
using calculate::r2;
using calculate::r3;

// A double and the exact text expected for it, down to the ".0" on whole numbers.
struct TextRow {
    double value;
    const char* text;
};

TEST(NumberText, shortest_round_trip_digits_in_fixed_or_exponent_form)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The rows bracket the switch of layout: 0.0001 and 1e15 are still written out, 0.00001 and
    // 1e16 take an exponent, which has a sign and at least two digits. The largest double and
    // 5e-324 cover the ends of the range.
    for (const auto& [value, text] : {
             TextRow { 6.0, "6.0" },
             TextRow { 0.1 + 0.2, "0.30000000000000004" },
             TextRow { 0.0001, "0.0001" },
             TextRow { 0.00001, "1e-05" },
             TextRow { 0.000123, "0.000123" },
             TextRow { 0.0000123, "1.23e-05" },
             TextRow { 1e16, "1e+16" },
             TextRow { 1.5e16, "1.5e+16" },
             TextRow { 1e15, "1000000000000000.0" },
             TextRow { 123456789012345.6, "123456789012345.6" },
             TextRow { -0.0, "-0.0" },
             TextRow { 0.0, "0.0" },
             TextRow { -373.33, "-373.33" },
             TextRow { 100.0, "100.0" },
             TextRow { 1e100, "1e+100" },
             TextRow { -2.5e-300, "-2.5e-300" },
             TextRow { 5e-324, "5e-324" },
             TextRow { std::numeric_limits<double>::max(), "1.7976931348623157e+308" },
             TextRow { inf, "inf" },
             TextRow { -inf, "-inf" },
         }) {
        EXPECT_EQ(numberText(value), text) << text;
    }
}

TEST(NumberText, nan_prints_nan_whatever_its_sign)
{
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN()), "nan");
    // Negation flips the sign bit of a NaN, which a plain conversion could show as "-nan".
    EXPECT_EQ(numberText(-std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(NumberText, value_kinds_have_their_own_texts)
{
    // A fixed zero and a computed zero are different values to a reader of the record, so the kind
    // decides the text and not the number alone. A default value is unset, which is not the same
    // as zero.
    EXPECT_EQ(calculate::Value::integerZero().text(), "0");
    EXPECT_EQ(calculate::Value(0.0).text(), "0.0");
    EXPECT_EQ(calculate::Value(-0.0).text(), "-0.0");
    EXPECT_EQ(calculate::Value::dashes().text(), "---");
    EXPECT_FALSE(calculate::Value().isSet());
}

// One input with its expected results at two and at three places.
struct RoundRow {
    double value;
    double two;
    double three;
};

// The exact binary value decides: 0.125 and 0.375 are true ties and go to the
// even digit, 2.675 and 0.015 are stored below the tie and round down.
TEST(Rounding, exact_decimal_value_with_ties_to_even)
{
    for (const auto& [value, two, three] : {
             RoundRow { 0.125, 0.12, 0.125 },
             RoundRow { 0.375, 0.38, 0.375 },
             RoundRow { 2.675, 2.67, 2.675 },
             RoundRow { 0.015, 0.01, 0.015 },
             RoundRow { 0.0625, 0.06, 0.062 },
             RoundRow { 0.1875, 0.19, 0.188 },
             RoundRow { -0.125, -0.12, -0.125 },
             RoundRow { 373.3333333333333, 373.33, 373.333 },
             RoundRow { 29.333333333333332, 29.33, 29.333 },
             RoundRow { 1e20, 1e20, 1e20 },
         }) {
        // The comparison is exact: the result must be the very double nearest to the rounded
        // decimal, such as 0.12, with no tolerance.
        EXPECT_EQ(r2(value), two) << value;
        EXPECT_EQ(r3(value), three) << value;
    }
}

TEST(Rounding, zero_results_keep_the_sign_and_non_finite_values_pass)
{
    // The sign bit is tested because -0.0 == 0.0 holds, so an equality check would not notice a
    // lost sign.
    EXPECT_TRUE(std::signbit(r2(-0.004)));
    EXPECT_EQ(numberText(r2(-0.004)), "-0.0");
    EXPECT_EQ(numberText(r3(-0.0004)), "-0.0");
    EXPECT_EQ(numberText(r2(0.004)), "0.0");
    EXPECT_TRUE(std::isnan(r2(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(r2(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(r3(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
}

// The engine's power must be the C library's pow. Look for a base where pow
// and the exact product v * v differ, then check power agrees with pow there.
TEST(Power, is_the_library_pow_not_a_folded_product)
{
    // The volatile pointer has to be read at run time, so the compiler cannot recognise pow(v,
    // 2.0) and replace it with v * v, which would leave nothing to compare.
    double (*volatile libraryPow)(double, double) = &::pow;
    int differing = 0;
    double v = 1.0000001;
    // Stops after five useful bases. Growing by 1.0001 for 200000 steps stays near 5e8, so nothing
    // overflows, and the step to a neighbouring double varies the low bits.
    for (int i = 0; i < 200000 && differing < 5; ++i, v = std::nextafter(v * 1.0001, 10.0)) {
        const double fromLibrary = libraryPow(v, 2.0);
        if (fromLibrary != v * v) {
            ++differing;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(calculate::power(v, 2.0)),
                std::bit_cast<std::uint64_t>(fromLibrary))
                << v;
        }
    }
    // Without a differing base the two ways of squaring cannot be told apart, so the test is
    // skipped and not counted as passed.
    if (differing == 0) {
        GTEST_SKIP() << "this C library's pow is correctly rounded for squares";
    }
}

TEST(Root, negative_argument_is_the_value_error)
{
    // Even a tiny negative argument throws. Negative zero is not below zero and keeps its sign,
    // and a NaN fails the comparison and passes through.
    EXPECT_THROW(calculate::root(-1e-300), calculate::ValueError);
    EXPECT_TRUE(std::signbit(calculate::root(-0.0)));
    EXPECT_TRUE(std::isnan(calculate::root(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(calculate::root(3.0), std::sqrt(3.0));
}

} // namespace

namespace {

// Reference rounding through decimal text, independent of the engine's
// arithmetic route: to_chars rounds the exact value with ties to even.
double roundedByText(double v, int places)
{
    // Large enough for any double in fixed form: at most 309 digits before the point, plus sign,
    // point and three places.
    char buf[400];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places).ptr;
    double out = 0.0;
    // Reading "-0.00" back gives -0.0, so the reference keeps the sign of zero that the bit
    // comparison needs.
    std::from_chars(buf, end, out);
    return out;
}

// count doubles of either sign, unit * 10^e with a uniform unit in [0, 1)
// and e from firstExponent on over exponentSpan decades; xorshift from seed.
std::vector<double> randomDoubles(std::uint64_t seed, int count, int firstExponent, int exponentSpan)
{
    // The seed must not be zero, since xorshift would then stay at zero for good.
    std::uint64_t state = seed;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // Dropping 11 bits leaves 53, the precision of a double, and the divisor is 2^53, so the
        // quotient is exact and below 1.
        const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0;
        const int exponent =
            static_cast<int>(next() % static_cast<std::uint64_t>(exponentSpan)) + firstExponent;
        const double sign = (next() & 1) != 0 ? -1.0 : 1.0;
        values.push_back(sign * unit * std::pow(10.0, exponent));
    }
    return values;
}

TEST(Rounding, agrees_with_decimal_text_rounding_over_many_values)
{
    std::vector<double> values = randomDoubles(0x9e3779b97f4a7c15ULL, 200000, -8, 34); // 1e-8 .. 1e25
    // Exact binary ties at the second and third place, and their neighbours.
    for (int k = -4000; k <= 4000; ++k) {
        // For odd k the first is a tie at two places (k = 1: 0.125) and the second at three
        // (100000.0625). The third is merely close to one, as 0.1 has no exact binary form.
        for (double tie : { k / 8.0, k / 16.0 + 1e5, k * 0.0625 * 1e-1 }) {
            values.push_back(tie);
            // One step to either side must break the tie in that direction. For k = 0 the lower
            // neighbour is a tiny negative number that has to round to -0.0.
            values.push_back(std::nextafter(tie, 1e300));
            values.push_back(std::nextafter(tie, -1e300));
        }
    }
    for (double v : values) {
        // Bit patterns are compared so that -0.0 and 0.0 count as different; the assertion ends
        // the test at the first mismatch.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(r2(v)), std::bit_cast<std::uint64_t>(roundedByText(v, 2)))
            << v;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(r3(v)), std::bit_cast<std::uint64_t>(roundedByText(v, 3)))
            << v;
    }
}

} // namespace

namespace {

// Significant digits and decimal exponent of a text, as d1.d2...dn x 10^e.
std::pair<std::string, int> digitsAndExponent(const std::string& text)
{
    std::string mantissa = text;
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        mantissa = text.substr(0, e);
        exponent = std::stoi(text.substr(e + 1));
    }
    if (!mantissa.empty() && mantissa[0] == '-') {
        mantissa.erase(0, 1);
    }
    const auto point = mantissa.find('.');
    const std::string whole = point == std::string::npos ? mantissa : mantissa.substr(0, point);
    std::string digits = whole + (point == std::string::npos ? "" : mantissa.substr(point + 1));
    // The exponent of the first written digit, lowered below by the leading zeros. For "0.000123"
    // it starts at 0, four zeros are dropped, and the result is "123" with -4, the same as for
    // "1.23e-04".
    int lead = static_cast<int>(whole.size()) - 1;
    const auto first = digits.find_first_not_of('0');
    // Zero has no leading digit, so it gets a fixed form; this also guards the erase calls that
    // follow.
    if (first == std::string::npos) {
        return { "0", 0 };
    }
    digits.erase(0, first);
    lead -= static_cast<int>(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    return { digits, lead + exponent };
}

// The number text has exactly the shortest round-trip digits of to_chars,
// whichever way it was made, and the layout its exponent asks for.
TEST(NumberText, agrees_with_the_shortest_digits_over_many_values)
{
    std::vector<double> values;
    for (double v : randomDoubles(0x2545f4914f6cdd1dULL, 100000, -10, 30)) {
        values.push_back(v);
        // Rounded values have few digits, while the double just above one usually needs about 17,
        // so short and long texts are both exercised.
        values.push_back(r2(v));
        values.push_back(r3(v));
        values.push_back(std::nextafter(r3(v), 1e300));
    }
    for (double v : { 0.001, 0.0005, 999999999999.999, 1e12, 123.0, 0.5, 0.05, 1e-4 }) {
        values.push_back(v);
        values.push_back(-v);
    }
    for (double v : values) {
        const std::string text = numberText(v);
        char buf[40];
        // Without a precision argument to_chars writes the fewest digits that still read back as
        // the same double.
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
        ASSERT_EQ(digitsAndExponent(text), digitsAndExponent(std::string(buf, end))) << text;
        double back = 0.0;
        // The magnitude is parsed alone and the sign is put back in the comparison.
        const char* begin = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(begin, text.data() + text.size(), back);
        ASSERT_EQ(text[0] == '-' ? -back : back, v) << text;
        const int exponent = digitsAndExponent(text).second;
        ASSERT_EQ(text.find('e') == std::string::npos, exponent >= -4 && exponent <= 15) << text;
    }
}

} // namespace
