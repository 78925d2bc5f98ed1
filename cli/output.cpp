/*
 * Builds the program's output as UTF-8 bytes: a JSON object, a CSV row or a readable table for one
 * record, and messages for an error stream. The append functions add to the end of the caller's
 * string and write no line end, so the caller separates records; tableText() ends its own lines.
 * QString texts pass through appendUtf8(), directly or with JSON or CSV escaping around it. The
 * CSV header and row functions must keep the same columns in the same order.
 */
#include "cli/output.h"

#include "calculate/number.h"

#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cli {

namespace {

// Copies runs of plain characters in one go and breaks only where an escape is needed. For a"b the
// quote at index 1 flushes a and writes its escape, and the last flush adds b. Breaks fall at
// ASCII characters, so a surrogate pair stays whole within one encoder call.
void appendJsonString(std::string& out, QStringView s)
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

// The key is written without escaping, so it must hold no quote, backslash or control character.
void appendJsonKey(std::string& out, const char* key)
{
    out += '"';
    out += key;
    out += "\":";
}

void appendCsvField(std::string& out, QStringView s, char delimiter)
{
    bool quoted = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // The test against 0x40 passes over letters quickly. It also means that a delimiter has to
        // lie below 0x40, as the comma (0x2c) and the semicolon (0x3b) do.
        if (u < 0x40 && (u == static_cast<char16_t>(delimiter) || u == u'"' || u == u'\n' || u == u'\r')) {
            quoted = true;
            break;
        }
    }
    if (!quoted) {
        appendUtf8(out, s);
        return;
    }
    out += '"';
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'"') {
            // The slice includes the quote itself and the next line adds a second one, so x"y goes
            // out as "x""y".
            appendUtf8(out, s.sliced(from, i + 1 - from));
            out += '"';
            from = i + 1;
        }
    }
    appendUtf8(out, s.sliced(from));
    out += '"';
}

void appendCsvName(std::string& out, const char* name, const char* suffix, char delimiter)
{
    out += delimiter;
    out += name;
    out += suffix;
}

} // namespace

void appendUtf8(std::string& out, QStringView s)
{
    // Room for the longest encoding (three bytes a UTF-16 unit), filled by
    // Qt's encoder and cut back: the batch writes about fifty texts a line.
    // The encoder writes U+FFFD for a lone surrogate.
    const std::size_t from = out.size();
    out.resize(from + 3 * static_cast<std::size_t>(s.size()));
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char* end = encoder.appendToBuffer(out.data() + from, s);
    // appendToBuffer() gives the position after the last byte written: a single é had room for
    // three bytes, uses two, and the third is cut off here.
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void printMessage(std::FILE* err, const QString& text)
{
    std::string bytes = "spanlet-cli: ";
    appendUtf8(bytes, text);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), err);
    std::fflush(err);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The line member is written only when a number is given; run() leaves it out for its single beam.
void appendJson(
    std::string& out, const Beam& beam, const request::CalcRecord& record, std::optional<long long> line)
{
    out += '{';
    if (line) {
        appendJsonKey(out, "line");
        out += std::to_string(*line);
        out += ',';
    }
    appendJsonKey(out, "status");
    out += record.ok() ? "\"ok\"" : "\"refused\"";
    out += ',';
    appendJsonKey(out, "inputs");
    out += '{';
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (c > 0) {
            out += ',';
        }
        appendJsonKey(out, columnName(c));
        // The text as given, not what supportChoice() makes of it: pin stays pin.
        appendJsonString(out, beam.texts[c]);
    }
    out += '}';
    // refusal is read only when ok() is false. This branch closes the object itself and leaves out
    // the result members.
    if (!record.ok()) {
        out += ',';
        appendJsonKey(out, "reason");
        appendJsonString(out, record.refusal->reason);
        out += ',';
        appendJsonKey(out, "fields");
        out += '[';
        for (qsizetype i = 0; i < record.refusal->fields.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            appendJsonString(out, record.refusal->fields.at(i));
        }
        out += "]}";
        return;
    }
    out += ',';
    appendJsonKey(out, "case");
    appendJsonString(out, record.caseCode);
    out += ',';
    appendJsonKey(out, "L");
    appendJsonString(out, record.span.value_or(QString()));
    out += ',';
    appendJsonKey(out, "results");
    out += '{';
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        // Leaving out the first comma this way needs R1 to stand first in request::quantities; the
        // auxiliaries below depend on c in the same way.
        if (q != request::Quantity::R1) {
            out += ',';
        }
        appendJsonKey(out, request::name(q));
        out += '{';
        appendJsonKey(out, "text");
        appendJsonString(out, r.text);
        out += ',';
        // JSON has no infinity or NaN, so such a value, like an absent one, is written as null,
        // while text still carries what the record holds.
        appendJsonKey(out, "value");
        // The shortest round-trip digits of a finite double are a JSON number.
        out += r.value && std::isfinite(*r.value) ? calculate::numberText(*r.value) : std::string("null");
        out += ',';
        appendJsonKey(out, "formula");
        appendJsonString(out, r.formula);
        if (!record.unit(q).isEmpty()) {
            out += ',';
            appendJsonKey(out, "unit");
            appendJsonString(out, record.unit(q));
        }
        out += '}';
    }
    out += "},";
    appendJsonKey(out, "auxiliary");
    out += '{';
    for (request::Auxiliary a : request::auxiliaries) {
        if (a != request::Auxiliary::c) {
            out += ',';
        }
        appendJsonKey(out, request::name(a));
        appendJsonString(out, record.auxiliary(a));
    }
    out += "}}";
}

// The first name stands bare and each later one brings its delimiter in front, so none trails at
// the end. A column added here needs its counterpart in both branches of appendCsv().
void appendCsvHeader(std::string& out, char delimiter)
{
    out += "line";
    for (std::size_t c = 0; c < columnCount; ++c) {
        appendCsvName(out, columnName(c), "", delimiter);
    }
    for (const char* name : { "status", "reason", "fields", "case", "L" }) {
        appendCsvName(out, name, "", delimiter);
    }
    for (request::Quantity q : request::quantities) {
        appendCsvName(out, request::name(q), "", delimiter);
        appendCsvName(out, request::name(q), "_fmla", delimiter);
    }
    for (request::Auxiliary a : request::auxiliaries) {
        appendCsvName(out, request::name(a), "_fmla", delimiter);
    }
}

void appendCsv(
    std::string& out, const Beam& beam, const request::CalcRecord& record, long long line, char delimiter)
{
    out += std::to_string(line);
    for (const QString& text : beam.texts) {
        out += delimiter;
        appendCsvField(out, text, delimiter);
    }
    out += delimiter;
    // A refused row has to be as wide as a computed one: after the field names, one delimiter
    // opens each remaining column and leaves it empty.
    if (!record.ok()) {
        out += "refused";
        out += delimiter;
        appendCsvField(out, record.refusal->reason, delimiter);
        out += delimiter;
        appendCsvField(out, record.refusal->fields.join(QLatin1Char(' ')), delimiter);
        // case, L, the results and formulas, the auxiliary texts: all empty.
        out.append(2 + 2 * request::quantities.size() + request::auxiliaries.size(), delimiter);
        return;
    }
    out += "ok";
    // The first two delimiters open the empty reason and fields columns, the third opens case.
    out += delimiter;
    out += delimiter;
    out += delimiter;
    appendCsvField(out, record.caseCode, delimiter);
    out += delimiter;
    appendCsvField(out, record.span.value_or(QString()), delimiter);
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        out += delimiter;
        appendCsvField(out, r.text, delimiter);
        out += delimiter;
        appendCsvField(out, r.formula, delimiter);
    }
    for (request::Auxiliary a : request::auxiliaries) {
        out += delimiter;
        appendCsvField(out, record.auxiliary(a), delimiter);
    }
}

std::string tableText(const request::CalcRecord& record)
{
    std::string out = "case ";
    appendUtf8(out, record.caseCode);
    out += ", L = ";
    appendUtf8(out, record.span.value_or(QString()));
    out += "\n\n";

    qsizetype symbolWidth = 0;
    qsizetype valueWidth = 0;
    // The first pass finds the widths. A value and its unit count as they are joined later: 12.5
    // and kN give 4 + 2 + 1 = 7. If this count fell short of the text built in the second pass,
    // the padding could go negative and turn into a huge number when cast.
    for (request::Quantity q : request::quantities) {
        symbolWidth = std::max<qsizetype>(symbolWidth, static_cast<qsizetype>(std::strlen(request::name(q))));
        const qsizetype unit = record.unit(q).isEmpty() ? 0 : record.unit(q).size() + 1;
        valueWidth = std::max(valueWidth, record.result(q).text.size() + unit);
    }
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        const std::string symbol = request::name(q);
        out += symbol;
        out.append(static_cast<std::size_t>(symbolWidth) - symbol.size() + 2, ' ');
        // The value with its unit where the units are not consistent.
        const QString value = record.unit(q).isEmpty() ? r.text : r.text + QLatin1Char(' ') + record.unit(q);
        appendUtf8(out, value);
        // Padding is counted in UTF-16 units, not in bytes of the output, so mm² counts as 3
        // rather than 4 and the formulas stay in line.
        out.append(static_cast<std::size_t>(valueWidth - value.size() + 2), ' ');
        appendUtf8(out, r.formula);
        out += '\n';
    }
    bool first = true;
    for (request::Auxiliary a : request::auxiliaries) {
        const QString& text = record.auxiliary(a);
        if (text.isEmpty()) {
            continue;
        }
        // The blank line comes only ahead of the first auxiliary text that is not empty; with
        // none, the table ends after the results.
        if (first) {
            out += '\n';
            first = false;
        }
        appendUtf8(out, text);
        out += '\n';
    }
    return out;
}

} // namespace cli
