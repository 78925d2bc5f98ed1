// The request layer's JSON reader: what RFC 8259 allows reads as the values
// it names, anything else is an error with its place, never a crash.
#include "request/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using request::json::parse;
using request::json::Value;

// The text starts and ends with a blank, which has to be skipped on both sides of the value.
TEST(Json, reads_the_values_it_names)
{
    const auto parsed =
        parse(R"( {"a": [1, -0.5, 2e3, 1E-2, 0], "b": "x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00", "c": true,
        "d": false, "e": null, "f": {}} )");
    ASSERT_TRUE(parsed.value) << parsed.error;
    const Value& v = *parsed.value;
    ASSERT_TRUE(v.isObject());
    const Value* a = v.member("a");
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->items.size(), 5u);
    EXPECT_EQ(a->items[1].number, -0.5);
    EXPECT_EQ(a->items[2].number, 2000);
    EXPECT_EQ(a->items[3].number, 0.01);
    EXPECT_EQ(v.member("b")->text, "x\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_TRUE(v.member("c")->boolean);
    EXPECT_EQ(v.member("e")->kind, Value::Kind::Null);
    EXPECT_TRUE(v.member("f")->isObject());
    // An absent key gives a null pointer, whereas "e" above is present and holds a value of kind
    // Null.
    EXPECT_EQ(v.member("g"), nullptr);
    // The shortest digits of a double read back to it exactly.
    EXPECT_EQ(parse("0.1").value->number, 0.1);
    EXPECT_EQ(parse("2.666666666666667").value->number, 2.666666666666667);
    // Too small a number rounds to zero and is accepted, but one too large, such as 1e400 below,
    // is refused.
    EXPECT_EQ(parse("1e-400").value->number, 0.0);
}

TEST(Json, refuses_what_is_not_json)
{
    // One level more than the 64 allowed, with every bracket closed, so that depth is the only
    // thing wrong.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // In "01" the 0 is already a whole number, so the 1 counts as text after it. The bytes c0 af
    // are an overlong form of '/', and ed a0 80 encode a surrogate; UTF-8 forbids both.
    const std::pair<std::string, const char*> rows[] = {
        { "", "the text ends before a value" },
        { "{", "an object's key is not a string" },
        { R"({"a":1,"a":2})", "an object gives a key twice" },
        { "[1,]", "a value that is not JSON" },
        { "01", "text after the value" },
        { "1.", "a number without digits after its point" },
        { "1e", "a number without digits in its exponent" },
        { "+1", "a value that is not JSON" },
        { "1e400", "a number beyond the range of a double" },
        { "NaN", "a value that is not JSON" },
        { "\"a", "a string that does not close" },
        { "\"a\tb\"", "a control character inside a string" },
        { "\"\\x\"", "an escape that JSON does not know" },
        { "\"\\ud83d\"", "a lone surrogate in a string" },
        { "\"\\ude00\"", "a lone surrogate in a string" },
        { "\"\xff\"", "bytes that are not UTF-8 inside a string" },
        { "\"\xc0\xaf\"", "bytes that are not UTF-8 inside a string" },
        { "\"\xed\xa0\x80\"", "bytes that are not UTF-8 inside a string" },
        { deep, "nesting deeper than 64 levels" },
        { "{} {}", "text after the value" },
    };
    for (const auto& [text, error] : rows) {
        const auto parsed = parse(text);
        EXPECT_FALSE(parsed.value) << text;
        EXPECT_EQ(parsed.error, error) << text;
        // Places count from 1, so even the empty text has one.
        EXPECT_GE(parsed.offset, 1u) << text;
    }
}

} // namespace
