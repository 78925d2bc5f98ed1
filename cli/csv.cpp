/*
 * Turns raw CSV bytes into fields and works out from the header row which field feeds which input
 * column. readHeader settles the delimiter first, since splitFields needs it, then splits the row
 * and gives each name its position. The delimiter and positions it returns are what the rows below
 * the header must be read with. Bad input comes back as a returned message, and text becomes a
 * QString only for names and messages.
 */
#include "cli/csv.h"

#include <QStringList>

#include <algorithm>

namespace cli {

namespace {

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it must not outlive that text. The empty checks
// come first because front() and back() are undefined on an empty view.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlankChar(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlankChar(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// "A", "A and B", "A, B and C".
QString listed(const QStringList& names)
{
    // value(0) gives an empty string for an empty list, where last() may not be called.
    if (names.size() <= 1) {
        return names.value(0);
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// Whether the line has the character outside quoted fields.
bool holdsUnquoted(std::string_view line, char c)
{
    // A doubled quote inside a quoted field flips the state twice and so leaves it unchanged. In
    // "a;b",c the semicolon is not counted but the comma is.
    bool inQuotes = false;
    for (char ch : line) {
        if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == c && !inQuotes) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isBlank(std::string_view text)
{
    return trimmed(text).empty();
}

bool holdsNoBeam(std::string_view line)
{
    // A line whose first field is quoted, such as "#1", starts with the quote and so is no
    // comment.
    const std::string_view t = trimmed(line);
    return t.empty() || t.front() == '#';
}

std::optional<QString> splitFields(std::string_view line, char delimiter, std::vector<std::string>& fields)
{
    // After an error the list still holds the fields before the bad one. An empty line gives one
    // empty field.
    fields.clear();
    std::size_t i = 0;
    while (true) {
        std::string field;
        // Blanks are skipped on a separate index, so that an unquoted field keeps its leading
        // blanks; readHeader trims names itself.
        std::size_t start = i;
        while (start < line.size() && isBlankChar(line[start])) {
            ++start;
        }
        if (start < line.size() && line[start] == '"') {
            std::size_t j = start + 1;
            while (true) {
                const std::size_t quote = line.find('"', j);
                if (quote == std::string_view::npos) {
                    return QStringLiteral("field %1 has a quote that is not closed").arg(fields.size() + 1);
                }
                field.append(line.substr(j, quote - j));
                // A doubled quote stands for one quote and the field goes on: "say ""x""" becomes
                // say "x".
                if (quote + 1 < line.size() && line[quote + 1] == '"') {
                    field += '"';
                    j = quote + 2;
                    continue;
                }
                j = quote + 1;
                break;
            }
            while (j < line.size() && isBlankChar(line[j])) {
                ++j;
            }
            if (j < line.size() && line[j] != delimiter) {
                return QStringLiteral("field %1 has text after its closing quote").arg(fields.size() + 1);
            }
            i = j;
        } else {
            // find gives npos for the last field, which min cuts to the line's length. A quote
            // inside an unquoted field is kept as an ordinary character.
            const std::size_t end = std::min(line.find(delimiter, i), line.size());
            field.assign(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        // Tested before the delimiter is stepped over, so "a," goes round once more and gives two
        // fields, the second empty.
        if (i >= line.size()) {
            return std::nullopt;
        }
        ++i; // the delimiter
    }
}

std::variant<CsvHeader, QString> readHeader(std::string_view row, bool keepUnknown)
{
    CsvHeader header;
    const bool commas = holdsUnquoted(row, ',');
    const bool semicolons = holdsUnquoted(row, ';');
    if (commas && semicolons) {
        return QStringLiteral(
            "the header row holds both commas and semicolons; separate the columns with one of them");
    }
    // A row with neither delimiter is taken as a single column.
    header.delimiter = semicolons ? ';' : ',';

    std::vector<std::string> names;
    if (const auto error = splitFields(row, header.delimiter, names)) {
        return QStringLiteral("the header row cannot be read: ") + *error;
    }
    header.fieldCount = names.size();
    // A header of many unknown names gets a short message: the first few,
    // each cut to a readable length, and how many more.
    constexpr qsizetype namesShown = 10;
    QStringList unknown;
    qsizetype unknownMore = 0;
    QStringList twice;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromUtf8(trimmed(names[i]));
        const std::optional<std::size_t> column = columnNamed(name);
        if (!column && keepUnknown) {
            // Kept names must differ too, so two unnamed columns count as a repeat. keptNames and
            // keptFields grow together and share their index.
            if (std::find(header.keptNames.begin(), header.keptNames.end(), name) != header.keptNames.end()) {
                twice << (name.isEmpty() ? QStringLiteral("an empty name")
                                         : QLatin1Char('\'') + name + QLatin1Char('\''));
            } else {
                header.keptNames.push_back(name);
                header.keptFields.push_back(i);
            }
        } else if (!column && unknown.size() == namesShown) {
            ++unknownMore;
        } else if (!column) {
            unknown << (name.isEmpty()
                    ? QStringLiteral("an empty name (field %1)").arg(i + 1)
                    : QLatin1Char('\'') + (name.size() > 40 ? name.left(40) + QStringLiteral("…") : name)
                        + QLatin1Char('\''));
        } else if (header.fieldOf[*column]) {
            // The first position stands. The test is whether a position is set, not its value,
            // since field 0 is a valid one.
            twice << name;
        } else {
            header.fieldOf[*column] = i;
        }
    }
    QStringList missing;
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (!header.fieldOf[c] && !columnMayBeLeftOut(c)) {
            missing << QString::fromLatin1(columnName(c));
        }
    }
    // Problems are gathered and reported together, so one run shows the user all that these checks
    // found.
    QStringList problems;
    if (unknownMore > 0) {
        // Added last so that it ends the list: 13 unknown names give ten names "and 3 more".
        unknown << QStringLiteral("%1 more").arg(unknownMore);
    }
    if (!unknown.isEmpty()) {
        problems << QStringLiteral("the header names no input called %1 (--keep-columns passes %2 through)")
                        .arg(listed(unknown),
                            unknown.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"));
    }
    if (!twice.isEmpty()) {
        problems << QStringLiteral("the header names %1 twice").arg(listed(twice));
    }
    if (!missing.isEmpty()) {
        problems << QStringLiteral("the header lacks the column%1 %2")
                        .arg(missing.size() > 1 ? QStringLiteral("s") : QString(), listed(missing));
    }
    if (!problems.isEmpty()) {
        return problems.join(QStringLiteral("; "))
            + QStringLiteral(" (the columns are A, B, W, x, w, Mo, L1, L2, L3, Aw, Z, I and E; W, w, Mo "
                             "and L3 may be left out)");
    }
    return header;
}

} // namespace cli
