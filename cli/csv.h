#pragma once

#include "cli/beam.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Reading beams from a spreadsheet's CSV export: a header row that names the
// columns, then one beam a line.
namespace cli {

// The header: the delimiter it uses and where each input stands.
struct CsvHeader {
    char delimiter = ',';
    std::size_t fieldCount = 0;
    // The field of each input column; none for a column that may be left out
    // and was.
    std::array<std::optional<std::size_t>, columnCount> fieldOf;
    // The columns that name no input, passed through unread: their names as
    // the header gives them, blanks around them dropped, and their fields.
    std::vector<QString> keptNames;
    std::vector<std::size_t> keptFields;
};

// Reads the header row. The delimiter is the comma or the semicolon that
// the row holds (a spreadsheet with a decimal comma writes semicolons); the
// names are the inputs', matched exactly, in any order. A name of no input
// (unless keepUnknown: then its column is kept), a name given twice, a
// missing input that may not be left out, or a row that holds both
// delimiters is an error: a sentence for the user.
std::variant<CsvHeader, QString> readHeader(std::string_view row, bool keepUnknown = false);

// Splits one line (without its line end) into fields at the delimiter. A
// field may be quoted as spreadsheets write them ("a;b", "say ""x"""), with
// blanks around the quotes. Gives the reason when the line cannot be read:
// an unclosed quote, or text after a closing quote.
std::optional<QString> splitFields(std::string_view line, char delimiter, std::vector<std::string>& fields);

// Whether a text is empty or only blanks.
bool isBlank(std::string_view text);

// Whether a line holds no beam: empty, only blanks, a comment (its first
// character other than a blank is "#").
bool holdsNoBeam(std::string_view line);

} // namespace cli
