#include "request/jsonwrite.h"

#include <QStringEncoder>

namespace request::json {

void appendUtf8(std::string& out, QStringView s)
{
    // Room for the longest encoding (three bytes a UTF-16 unit). ASCII, all
    // that numbers, formulas and most inputs hold, is copied unit by unit;
    // from the first other unit on, Qt's encoder writes the rest, a lone
    // surrogate as U+FFFD. The batch writes about fifty texts a line.
    const std::size_t from = out.size();
    const auto n = static_cast<std::size_t>(s.size());
    out.resize(from + 3 * n);
    char* o = out.data() + from;
    const char16_t* u = s.utf16();
    std::size_t i = 0;
    for (; i < n && u[i] < 0x80; ++i) {
        o[i] = static_cast<char>(u[i]);
    }
    char* end = o + i;
    if (i < n) {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        end = encoder.appendToBuffer(end, s.sliced(static_cast<qsizetype>(i)));
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void appendString(std::string& out, QStringView s)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom) {
            appendUtf8(out, s.sliced(plainFrom, to - plainFrom));
        }
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        flushPlain(i);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    flushPlain(s.size());
    out += '"';
}

} // namespace request::json
