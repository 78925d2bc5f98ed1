/*
 * Reads JSON text into a tree of plain values by recursive descent, in one pass and without a
 * separate token stage. The parser keeps a view of the text, one read position and one error text;
 * each reading method starts at that position and leaves it just past what it accepted. A method
 * that fails records the reason and returns false, and its callers hand the false upwards without
 * reading on. The tree is given out only when the whole text was consumed, so a caller gets either
 * a complete value or an error with its byte offset.
 */
#include "request/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace request::json {

// A linear search, which suits the few members these objects have. The pointer leads into values,
// so it is good only while this Value lives and its members are not changed.
const Value* Value::member(std::string_view key) const
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &values[i];
        }
    }
    return nullptr;
}

namespace {

// Counts open objects and lists, the outermost being level 1: 64 nested brackets are read and the
// 65th is refused. The bound also limits the recursion, and with it the stack that a hostile depth
// of brackets could use.
constexpr int deepest = 64;

class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
    }

    Parsed run()
    {
        Parsed out;
        Value v;
        skipBlanks();
        if (value(v, 0)) {
            skipBlanks();
            if (m_at == m_text.size()) {
                out.value = std::move(v);
                return out;
            }
            m_error = "text after the value";
        }
        // Nothing of the partly read v leaves this method. The offset tells where reading stopped,
        // which can be past the start of the faulty part: a repeated key is reported from just
        // after its closing quote.
        out.error = m_error;
        out.offset = m_at + 1;
        return out;
    }

private:
    // Returns false in every case so that a caller can record the reason and leave in a single
    // return statement.
    bool fail(const char* why)
    {
        m_error = why;
        return false;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++m_at;
        }
    }

    bool literal(std::string_view word)
    {
        // substr shortens itself at the end of the text, so a cut-off word such as "tru" compares
        // unequal instead of reading past the end.
        if (m_text.substr(m_at, word.size()) != word) {
            return fail("a value that is not JSON");
        }
        m_at += word.size();
        return true;
    }

    // The first character alone decides the kind. The caller passes a fresh Value, which is why
    // null and false need not set what the defaults already hold. Anything unrecognised goes to
    // number, whose grammar check refuses it.
    bool value(Value& v, int depth)
    {
        if (m_at >= m_text.size()) {
            return fail("the text ends before a value");
        }
        switch (m_text[m_at]) {
        case '{':
            return object(v, depth + 1);
        case '[':
            return array(v, depth + 1);
        case '"':
            v.kind = Value::Kind::String;
            return string(v.text);
        case 't':
            v.kind = Value::Kind::Bool;
            v.boolean = true;
            return literal("true");
        case 'f':
            v.kind = Value::Kind::Bool;
            return literal("false");
        case 'n':
            return literal("null");
        default:
            v.kind = Value::Kind::Number;
            return number(v.number);
        }
    }

    bool object(Value& v, int depth)
    {
        if (depth > deepest) {
            return fail("nesting deeper than 64 levels");
        }
        v.kind = Value::Kind::Object;
        ++m_at;
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        // Room for the members of a beam's objects at once: their values
        // are large, and moving them as the vectors grow costs more than
        // the room.
        v.keys.reserve(6);
        v.values.reserve(6);
        while (true) {
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] != '"') {
                return fail("an object's key is not a string");
            }
            std::string key;
            if (!string(key)) {
                return false;
            }
            if (v.member(key) != nullptr) {
                return fail("an object gives a key twice");
            }
            skipBlanks();
            if (m_at >= m_text.size() || m_text[m_at] != ':') {
                return fail("a key without its colon");
            }
            ++m_at;
            skipBlanks();
            // keys and values grow together to keep their indexes paired. The member is read in
            // place: the nested call fills only the new element's own vectors, so the reference
            // from back() stays valid throughout.
            v.keys.push_back(std::move(key));
            v.values.emplace_back();
            if (!value(v.values.back(), depth)) {
                return false;
            }
            skipBlanks();
            // After a comma the loop demands another key, so a trailing comma as in {"a":1,} is an
            // error.
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            return fail("an object that does not close");
        }
    }

    bool array(Value& v, int depth)
    {
        if (depth > deepest) {
            return fail("nesting deeper than 64 levels");
        }
        v.kind = Value::Kind::Array;
        ++m_at;
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        v.items.reserve(6);
        while (true) {
            skipBlanks();
            v.items.emplace_back();
            // An element is required here after each comma, so in [1,] the closing bracket is
            // taken for a value and refused.
            if (!value(v.items.back(), depth)) {
                return false;
            }
            skipBlanks();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            return fail("a list that does not close");
        }
    }

    // The grammar of a JSON number, then the double it names.
    bool number(double& out)
    {
        const std::size_t start = m_at;
        const auto digits = [&] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
                ++m_at;
            }
            return m_at > from;
        };
        if (m_at < m_text.size() && m_text[m_at] == '-') {
            ++m_at;
        }
        // A leading zero stands alone: in 01 the number ends after the 0, and the 1 that remains
        // makes the surrounding text fail. The grammar is checked by hand because from_chars is
        // looser and would also take forms such as "inf" or "1.".
        if (m_at < m_text.size() && m_text[m_at] == '0') {
            ++m_at;
        } else if (!digits()) {
            return fail("a value that is not JSON");
        }
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            if (!digits()) {
                return fail("a number without digits after its point");
            }
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) {
                ++m_at;
            }
            if (!digits()) {
                return fail("a number without digits in its exponent");
            }
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        const auto [ptr, ec] = std::from_chars(first, last, out);
        // from_chars reports overflow and underflow with the same code and leaves out untouched,
        // so strtod is asked which one it was: 1e400 comes back infinite and is refused, 1e-400
        // comes back as 0 and is kept. The std::string copy supplies the terminator that strtod
        // needs and a view does not have.
        if (ec == std::errc::result_out_of_range) {
            // Underflow reads as zero; a number beyond the double's range is
            // no number a beam can hold.
            const double probe = std::strtod(std::string(first, last).c_str(), nullptr);
            if (std::isinf(probe)) {
                return fail("a number beyond the range of a double");
            }
            out = probe;
            return true;
        }
        if (ec != std::errc {} || ptr != last) {
            return fail("a value that is not JSON");
        }
        return true;
    }

    bool hex4(std::uint32_t& out)
    {
        // Checked once for all four digits, so the loop can read without testing the end again.
        if (m_at + 4 > m_text.size()) {
            return fail("an escape that ends early");
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return fail("an escape that is not four hexadecimal digits");
            }
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which the caller ensures. The lead
    // byte tells the length and each further byte carries six bits: 0xE9 becomes 0xC3 (0xE9 >> 6
    // is 3) and 0xA9 (the low bits 0x29).
    static void appendUtf8(std::string& out, std::uint32_t cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The length of the UTF-8 sequence at m_at, 0 where it is not one.
    std::size_t utf8Sequence() const
    {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_text[m_at + i]); };
        const unsigned char b0 = byte(0);
        std::size_t n = b0 < 0x80 ? 1
            : (b0 >> 5) == 0x6    ? 2
            : (b0 >> 4) == 0xE    ? 3
            : (b0 >> 3) == 0x1E   ? 4
                                  : 0;
        // Reads b0 without a bounds test, so m_at must be inside the text. Lead bytes 0xC0 and
        // 0xC1 are refused because they could only spell characters below 0x80 that fit in one
        // byte.
        if (n == 0 || m_at + n > m_text.size() || (n == 2 && b0 < 0xC2)) {
            return 0;
        }
        for (std::size_t i = 1; i < n; ++i) {
            if ((byte(i) & 0xC0) != 0x80) {
                return 0;
            }
        }
        if (n == 3) {
            const unsigned char b1 = byte(1);
            if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0)) {
                return 0; // an overlong form or a surrogate
            }
        }
        if (n == 4) {
            const unsigned char b1 = byte(1);
            // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one from
            // 0x90 upwards would pass 0x10FFFF, the last code point.
            if ((b0 == 0xF0 && b1 < 0x90) || b0 > 0xF4 || (b0 == 0xF4 && b1 >= 0x90)) {
                return 0;
            }
        }
        return n;
    }

    // Used for keys and for string values alike. It appends to out, so out must come in empty, and
    // it expects m_at to stand on the opening quote.
    bool string(std::string& out)
    {
        ++m_at; // the opening quote
        while (true) {
            if (m_at >= m_text.size()) {
                return fail("a string that does not close");
            }
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("a control character inside a string");
            }
            if (c != '\\') {
                // Plain text is copied one whole sequence at a time, so a quote or backslash is
                // only looked for at the start of a character.
                const std::size_t n = utf8Sequence();
                if (n == 0) {
                    return fail("bytes that are not UTF-8 inside a string");
                }
                out.append(m_text.data() + m_at, n);
                m_at += n;
                continue;
            }
            ++m_at;
            if (m_at >= m_text.size()) {
                return fail("a string that does not close");
            }
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!hex4(cp)) {
                    return false;
                }
                if (cp >= 0xD800 && cp < 0xDC00) {
                    std::uint32_t low = 0;
                    if (m_text.substr(m_at, 2) != "\\u") {
                        return fail("a lone surrogate in a string");
                    }
                    m_at += 2;
                    if (!hex4(low) || low < 0xDC00 || low >= 0xE000) {
                        return fail("a lone surrogate in a string");
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    return fail("a lone surrogate in a string");
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return fail("an escape that JSON does not know");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    // Points only at string literals, so it needs no owner; run copies it into the result.
    const char* m_error = "";
};

} // namespace

// The text has to stay alive only during this call, since the strings in the result are copies. A
// Parser serves one text, because its position is never set back.
Parsed parse(std::string_view text)
{
    return Parser(text).run();
}

} // namespace request::json
