#pragma once

// The JSON writer of every answer the program gives as JSON: the one-load
// record, any beam's results and its refusals. Texts are appended as UTF-8 to
// one byte buffer, so that a batch builds each line without temporary
// strings.

#include <QStringView>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace request::json {

// s as UTF-8; a lone surrogate becomes U+FFFD, so the bytes are always valid
// UTF-8.
void appendUtf8(std::string& out, QStringView s);

// s as a JSON string: quotes and backslashes escaped, line ends and tabs as
// \n, \r and \t, other control characters as \u00XX, the rest as UTF-8.
void appendString(std::string& out, QStringView s);

// "name": (names are the program's own ASCII keys). Inline: an answer
// writes dozens of keys and numbers.
inline void appendKey(std::string& out, std::string_view name)
{
    out += '"';
    out += name;
    out += "\":";
}

// The shortest text that reads back to v ("12", "0.5", "1e+20"); null for a
// value JSON cannot hold; zero without its sign.
inline void appendShortest(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) {
        v = 0; // no "-0" in the output
    }
    char buf[32];
    out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

} // namespace request::json
