/*
 * Turns a beam and its calculated record into text for three kinds of reader: a JSON object, a CSV
 * row under a matching header, and an aligned table. The JSON and CSV writers append to the
 * caller's buffer, while tableText returns a string of its own. JSON strings and keys go through
 * the request::json helpers, CSV texts through appendCsvField, and both formats take their finite
 * exact values from calculate::appendNumberText. appendCsvHeader and appendCsv walk the same lists
 * in the same order and must be changed together, since position alone ties a value to its column
 * name.
 */
#include "cli/output.h"

#include "request/jsonwrite.h"

#include "calculate/number.h"
#include "request/maximumplace.h"
#include "request/units.h"

#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace cli {

namespace {

void appendJsonString(std::string& out, QStringView s)
{
    request::json::appendString(out, s);
}

void appendJsonKey(std::string& out, const char* key)
{
    request::json::appendKey(out, key);
}

// Writes the field straight into the grown buffer and starts again only when a character needs
// more care. For 5"x the first pass stops at index 1, the buffer is cut back to start, and the
// second pass writes "5""x".
void appendCsvField(std::string& out, QStringView s, char delimiter)
{
    // Most fields are plain ASCII with nothing to quote: copied in one pass.
    const std::size_t start = out.size();
    const auto n = static_cast<std::size_t>(s.size());
    out.resize(start + n);
    char* o = out.data() + start;
    const char16_t* u16 = s.utf16();
    std::size_t plain = 0;
    for (; plain < n; ++plain) {
        const char16_t u = u16[plain];
        // Below 0x80 one UTF-16 unit is one UTF-8 byte, which is what lets the buffer be sized by
        // s.size() beforehand; anything higher ends this pass.
        if (u >= 0x80 || u == static_cast<char16_t>(delimiter) || u == u'"' || u == u'\n' || u == u'\r') {
            break;
        }
        o[plain] = static_cast<char>(u);
    }
    if (plain == n) {
        return;
    }
    // Drops the characters already copied along with the unused room; without this the field's
    // beginning would appear twice.
    out.resize(start);
    bool quoted = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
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
            // The slice includes the quote itself, so the one added next doubles it, and from then
            // moves past it. A field that ends in a quote leaves an empty slice for the append
            // after the loop.
            appendUtf8(out, s.sliced(from, i + 1 - from));
            out += '"';
            from = i + 1;
        }
    }
    appendUtf8(out, s.sliced(from));
    out += '"';
}

// name and suffix go out unquoted, so they must hold no delimiter, quote or line end. Names of
// kept columns go through appendCsvField instead.
void appendCsvName(std::string& out, const char* name, const char* suffix, char delimiter)
{
    out += delimiter;
    out += name;
    out += suffix;
}

// The shortest round-trip digits of a finite double are a JSON number.
void appendJsonNumber(std::string& out, const std::optional<double>& v)
{
    // JSON has no literal for infinity or NaN, so these become null just as an absent value does.
    if (v && std::isfinite(*v)) {
        calculate::appendNumberText(out, *v);
    } else {
        out += "null";
    }
}

// The maxima whose places a CSV row gives, in the order of
// request::maximumPlaces.
constexpr std::array<request::Quantity, 3> placedMaxima = { request::Quantity::Smax, request::Quantity::Mmax,
    request::Quantity::dmax };

// 10^e for a whole e >= 0, exact up to 10^22 as std::pow gives it there;
// beyond, std::pow.
double powerOfTen(int e)
{
    static constexpr double exact[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    return e <= 22 ? exact[e] : std::pow(10.0, e);
}

// Appends a place along the beam to the figures the window shows it to,
// four significant figures of the span, in the engine's number layout:
// "3.0", "3.454".
void appendPlace(std::string& out, double v, double span)
{
    // The exponent is the decimal place of the span's first digit: a span of 12.5 gives 1 and so 2
    // decimals, 0.5 gives -1 and 4 decimals. A span that is zero, negative or not finite has no
    // usable logarithm and counts as exponent 0, which gives 3 decimals.
    const int exponent = span > 0 && std::isfinite(span) ? static_cast<int>(std::floor(std::log10(span))) : 0;
    const int decimals = 3 - exponent;
    // Dividing by an exact power of ten gives the double nearest the rounded
    // decimal, whose shortest text is its digits.
    const double scale = powerOfTen(decimals >= 0 ? decimals : -decimals);
    // With span 5 and v 3.45378 the scale is 1000, and 3454 / 1000 gives 3.454. With span 25000
    // decimals is -1 and the scale 10, so 12346 becomes 1235 * 10 = 12350.
    double rounded = decimals >= 0 ? std::round(v * scale) / scale : std::round(v / scale) * scale;
    if (rounded == 0) {
        rounded = 0; // no "-0.0"
    }
    calculate::appendNumberText(out, rounded);
}

} // namespace

void appendUtf8(std::string& out, QStringView s)
{
    request::json::appendUtf8(out, s);
}

void printMessage(std::FILE* err, const QString& text)
{
    // The line is put together first and handed over in a single write, prefix and line end
    // included.
    std::string bytes = "spanlet-cli: ";
    appendUtf8(bytes, text);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), err);
    std::fflush(err);
}

QString systemError(int error)
{
    // The text is converted into a QString at once, because a later strerror call may reuse its
    // buffer.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Commas are placed by hand. line is the one member that can stand before status, so it brings its
// own trailing comma; the optional members after status put theirs in front. A record that is not
// ok must carry a refusal, since the reason and fields are read from it.
void appendJson(std::string& out, const Beam& beam, const request::CalcRecord& record,
    std::optional<long long> line, const std::vector<QString>& keptNames)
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
        appendJsonString(out, beam.texts[c]);
    }
    out += '}';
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
        out += ']';
    } else {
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
            // The comma test relies on R1 being the first entry of request::quantities; if that
            // order changed, the object would open with a comma. The test for c in the auxiliary
            // loop relies on its list in the same way.
            if (q != request::Quantity::R1) {
                out += ',';
            }
            appendJsonKey(out, request::name(q));
            out += '{';
            appendJsonKey(out, "text");
            appendJsonString(out, r.text);
            out += ',';
            appendJsonKey(out, "value");
            appendJsonNumber(out, r.value);
            out += ',';
            appendJsonKey(out, "exact");
            appendJsonNumber(out, r.exact);
            out += ',';
            appendJsonKey(out, "formula");
            appendJsonString(out, r.formula);
            // A quantity without a unit gets no unit member at all, rather than an empty one.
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
        out += '}';
    }
    out += ',';
    appendJsonKey(out, "reading");
    if (const std::optional<bool> fromB = readsFromB(beam, record)) {
        out += '"';
        out += readingText(*fromB);
        out += '"';
    } else {
        out += "null";
    }
    if (!keptNames.empty()) {
        out += ',';
        appendJsonKey(out, "kept");
        out += '{';
        for (std::size_t i = 0; i < keptNames.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            appendJsonString(out, keptNames[i]);
            out += ':';
            // A beam with fewer kept cells than there are names gets empty strings for the rest,
            // so the keys stay the same from beam to beam.
            appendJsonString(out, i < beam.kept.size() ? QStringView(beam.kept[i]) : QStringView());
        }
        out += '}';
    }
    out += '}';
}

void appendCsvHeader(std::string& out, const CsvLayout& layout)
{
    const char delimiter = layout.delimiter;
    // A name with its unit where the units are named: "R1 (kN)".
    const auto name = [&](const QString& n, const QString& unit) {
        out += delimiter;
        appendCsvField(
            out, unit.isEmpty() ? n : n + QStringLiteral(" (") + unit + QLatin1Char(')'), delimiter);
    };
    const request::Units& units = layout.units;
    // The first column is the one written without a delimiter. Each later one puts the delimiter
    // in front of itself, so the header never ends in a stray one.
    out += "line";
    for (const QString& kept : layout.kept) {
        out += delimiter;
        appendCsvField(out, kept, delimiter);
    }
    for (std::size_t c = 0; c < columnCount; ++c) {
        // The first two inputs have no unit and no entry in request::fields, so the index is
        // shifted by two: column 2 takes the unit of fields[0].
        const QString unit = c < 2 ? QString() : request::unitOf(units, request::fields[c - 2]);
        name(QString::fromLatin1(columnName(c)), unit);
    }
    for (const char* fixed : { "status", "reason", "fields", "case" }) {
        appendCsvName(out, fixed, "", delimiter);
    }
    name(QStringLiteral("L"), request::unitOf(units, request::Labelled::L));
    for (request::Quantity q : request::quantities) {
        name(QString::fromLatin1(request::name(q)), request::unitOf(units, q));
        // The formula column stands directly after its result, so appendCsv has to interleave the
        // two in its own loop as well.
        if (layout.formulas) {
            appendCsvName(out, request::name(q), "_fmla", delimiter);
        }
    }
    if (layout.formulas) {
        for (request::Auxiliary a : request::auxiliaries) {
            appendCsvName(out, request::name(a), "_fmla", delimiter);
        }
    }
    appendCsvName(out, "reading", "", delimiter);
    for (request::Quantity q : request::quantities) {
        name(QString::fromLatin1(request::name(q)) + QStringLiteral("_exact"), request::unitOf(units, q));
    }
    for (request::Quantity q : placedMaxima) {
        name(QString::fromLatin1(request::name(q)) + QStringLiteral("_at"),
            request::unitOf(units, request::Labelled::L));
    }
}

// Writes one row without a line end. Whatever the outcome, it must put out as many delimiters as
// the header does, so an empty value still gets its delimiter.
void appendCsv(std::string& out, const Beam& beam, const request::CalcRecord& record, long long line,
    const CsvLayout& layout)
{
    const char delimiter = layout.delimiter;
    out += std::to_string(line);
    for (std::size_t i = 0; i < layout.kept.size(); ++i) {
        out += delimiter;
        if (i < beam.kept.size()) {
            appendCsvField(out, beam.kept[i], delimiter);
        }
    }
    for (const QString& text : beam.texts) {
        out += delimiter;
        appendCsvField(out, text, delimiter);
    }
    out += delimiter;
    // Counts one formula column for each result and one for each auxiliary text, for the padding
    // of a refused row. With twelve results and eight auxiliaries that is 20, or 0 without
    // formulas.
    const std::size_t formulaColumns =
        layout.formulas ? request::quantities.size() + request::auxiliaries.size() : 0;
    if (!record.ok()) {
        out += "refused";
        out += delimiter;
        appendCsvField(out, record.refusal->reason, delimiter);
        out += delimiter;
        appendCsvField(out, record.refusal->fields.join(QLatin1Char(' ')), delimiter);
        // case, L, the results and formulas, the auxiliary texts: all empty.
        out.append(2 + request::quantities.size() + formulaColumns, delimiter);
        // The run of delimiters above opens case, L, the results and the formula columns: 34 with
        // formulas, 14 without. This one opens reading, which a refused beam can still have when
        // both supports are known.
        out += delimiter;
        if (const std::optional<bool> fromB = readsFromB(beam, record)) {
            out += readingText(*fromB);
        }
        // No exact values, no places.
        out.append(request::quantities.size() + placedMaxima.size(), delimiter);
        return;
    }
    out += "ok";
    out += delimiter;
    // The three delimiters in a row end status and leave reason and fields empty, so that the case
    // code lands in its own column.
    out += delimiter;
    out += delimiter;
    appendCsvField(out, record.caseCode, delimiter);
    out += delimiter;
    appendCsvField(out, record.span.value_or(QString()), delimiter);
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        out += delimiter;
        appendCsvField(out, r.text, delimiter);
        if (layout.formulas) {
            out += delimiter;
            appendCsvField(out, r.formula, delimiter);
        }
    }
    if (layout.formulas) {
        for (request::Auxiliary a : request::auxiliaries) {
            out += delimiter;
            appendCsvField(out, record.auxiliary(a), delimiter);
        }
    }
    out += delimiter;
    out += readingText(record.mirrored);
    for (request::Quantity q : request::quantities) {
        out += delimiter;
        const std::optional<double>& exact = record.result(q).exact;
        if (exact && std::isfinite(*exact)) {
            calculate::appendNumberText(out, *exact);
        }
    }
    const std::optional<request::MaximumPlaces> places = request::maximumPlaces(record);
    for (std::size_t i = 0; i < placedMaxima.size(); ++i) {
        out += delimiter;
        // places is indexed by position, so placedMaxima must keep the order of
        // request::maximumPlaces. Without a place the cell stays empty.
        if (places && (*places)[i]) {
            const request::MaximumPlace& p = *(*places)[i];
            appendPlace(out, p.from, p.span);
            if (p.stretch) {
                out += " to ";
                appendPlace(out, p.to, p.span);
            }
        }
    }
}

// Works in two passes: the first builds the cells and measures the widest of each column, the
// second pads and writes them. It is meant for an ok record, as a refusal's reason is not printed.
std::string tableText(const request::CalcRecord& record)
{
    std::string out = "case ";
    appendUtf8(out, record.caseCode);
    out += ", L = ";
    appendUtf8(out, record.span.value_or(QString()));
    out += '\n';
    if (record.mirrored) {
        // The inputs measured from B, as the symbols below read.
        out += "read from B: ";
        for (request::Labelled l : { request::Labelled::L1, request::Labelled::x }) {
            appendUtf8(out, record.labelled(l));
            if (!record.unit(l).isEmpty()) {
                out += ' ';
                appendUtf8(out, record.unit(l));
            }
            out += ", ";
        }
        out += "R1 at B, R2 at A, the couple Mo positive clockwise\n";
    }
    out += '\n';

    std::array<QString, request::quantities.size()> symbols;
    std::array<QString, request::quantities.size()> values;
    std::array<QString, request::quantities.size()> exacts;
    qsizetype symbolWidth = 0;
    qsizetype valueWidth = 0;
    qsizetype exactWidth = 0;
    for (std::size_t i = 0; i < request::quantities.size(); ++i) {
        const request::Quantity q = request::quantities[i];
        const request::Result& r = record.result(q);
        symbols[i] = request::readingLabel(q, record.mirrored);
        // The value with its unit where the units are not consistent.
        values[i] = record.unit(q).isEmpty() ? r.text : r.text + QLatin1Char(' ') + record.unit(q);
        if (!r.exactText.isEmpty()) {
            exacts[i] = QStringLiteral("(exact ") + r.exactText + QLatin1Char(')');
        }
        // Widths are counted in UTF-16 units before conversion, so a character that takes several
        // bytes in UTF-8 does not push the columns apart.
        symbolWidth = std::max(symbolWidth, symbols[i].size());
        valueWidth = std::max(valueWidth, values[i].size());
        exactWidth = std::max(exactWidth, exacts[i].size());
    }
    for (std::size_t i = 0; i < request::quantities.size(); ++i) {
        const request::Result& r = record.result(request::quantities[i]);
        appendUtf8(out, symbols[i]);
        // Two blanks separate the columns after the widest cell: with a width of 8, a symbol of 2
        // characters is followed by 8 blanks.
        out.append(static_cast<std::size_t>(symbolWidth - symbols[i].size() + 2), ' ');
        appendUtf8(out, values[i]);
        out.append(static_cast<std::size_t>(valueWidth - values[i].size() + 2), ' ');
        // When no result has an exact text the whole column is left out; otherwise rows without
        // one are filled with blanks to keep the formulas aligned.
        if (exactWidth > 0) {
            appendUtf8(out, exacts[i]);
            out.append(static_cast<std::size_t>(exactWidth - exacts[i].size() + 2), ' ');
        }
        appendUtf8(out, r.formula);
        out += '\n';
    }
    bool first = true;
    for (request::Auxiliary a : request::auxiliaries) {
        const QString& text = record.auxiliary(a);
        if (text.isEmpty()) {
            continue;
        }
        // The blank line is written before the first text that is not empty, so a case without
        // auxiliary texts ends right after the results.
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
