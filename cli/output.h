#pragma once

#include "cli/beam.h"
#include "request/record.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// What the command line prints for a beam: an aligned table for a person,
// a JSON object or a CSV row for a program. Everything is UTF-8, appended to
// a byte buffer that the caller writes out, so that a batch builds each line
// without temporary strings.
namespace cli {

// s as UTF-8; a lone surrogate becomes U+FFFD, so the bytes are always
// valid UTF-8.
void appendUtf8(std::string& out, QStringView s);

// A message of the program on err, "spanlet-cli: " and the text, flushed.
void printMessage(std::FILE* err, const QString& text);

// The system's words for an errno value.
QString systemError(int error);

// One beam and its record as a JSON object on one line, without the line
// end. The line number is the batch file's; none for a single beam.
//   {"line":7,"status":"ok","inputs":{"A":"pin",...},"case":"pf1","L":"5.0",
//    "results":{"R1":{"text":"4.32","value":4.32,"exact":4.32,"formula":"R1 = ..."},...},
//    "auxiliary":{"c":"",...,"d3":""},"reading":"from A"}
//   {"line":8,"status":"refused","inputs":{...},"reason":"...","fields":["L2"],"reading":"from A"}
// "value" is null where the text is not a finite number ("---"); "exact",
// the exact value of the beam solution in the shown unit, is null where
// there is none. "reading" is "from B" where A is fixed and B pinned or free,
// "from A" otherwise, null where a support is not known. With kept names, a
// last member "kept" holds the passed-through columns: {"mark":"B1",...}.
void appendJson(std::string& out, const Beam& beam, const request::CalcRecord& record,
    std::optional<long long> line = std::nullopt, const std::vector<QString>& keptNames = {});

// What a CSV batch writes besides the fixed columns.
struct CsvLayout {
    char delimiter = ',';
    bool formulas = true; // the _fmla columns
    // The names of the columns passed through, in the file's order.
    std::vector<QString> kept;
    // Where the units are named, the headers of the numbers carry them:
    // "W (kN)", "R1 (kN)", "R1_exact (kN)", "Smax_at (m)".
    request::Units units;
};

// The CSV header and row: line, the kept columns, the thirteen inputs as
// given, status, reason, fields (the inputs a refusal names,
// blank-separated), case, L, every result with its formula text (R1,
// R1_fmla, ...), the eight auxiliary texts (c_fmla ... d3_fmla), then
// reading ("from A", "from B"), the exact values (R1_exact ... dmax_exact,
// shortest round-trip digits) and where the largest shear, moment and
// deflection lie (Smax_at, Mmax_at, dmax_at: "3.0", or "0.0 to 3.0" along a
// stretch, in the length unit to four significant figures of the span,
// empty where the quantity is zero). Without formulas the _fmla columns are
// left out. A field that holds the delimiter, a quote or a line end is
// quoted, its quotes doubled.
void appendCsvHeader(std::string& out, const CsvLayout& layout);
void appendCsv(std::string& out, const Beam& beam, const request::CalcRecord& record, long long line,
    const CsvLayout& layout);

// A successful record for a person: the case and span, for a beam that
// reads from B a line that says so, the twelve results as symbol (R1 at B,
// R2 at A where the beam reads from B), value, the exact value where the
// text keeps fewer than three of its figures ("(exact 0.002679)"), and
// formula in aligned columns, then the auxiliary texts that the case has,
// one a line.
std::string tableText(const request::CalcRecord& record);

} // namespace cli
