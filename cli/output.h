#pragma once

#include "cli/beam.h"
#include "request/record.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <string>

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
//    "results":{"R1":{"text":"4.32","value":4.32,"formula":"R1 = ..."},...},
//    "auxiliary":{"c":"",...,"d3":""}}
//   {"line":8,"status":"refused","inputs":{...},"reason":"...","fields":["L2"]}
// "value" is null where the text is not a finite number ("---").
void appendJson(std::string& out, const Beam& beam, const request::CalcRecord& record,
    std::optional<long long> line = std::nullopt);

// The CSV header and row: line, the thirteen inputs as given, status,
// reason, fields (the inputs a refusal names, blank-separated), case, L,
// every result with its formula text (R1, R1_fmla, ...) and the eight
// auxiliary texts (c_fmla ... d3_fmla). A field that holds the delimiter, a
// quote or a line end is quoted, its quotes doubled.
void appendCsvHeader(std::string& out, char delimiter);
void appendCsv(
    std::string& out, const Beam& beam, const request::CalcRecord& record, long long line, char delimiter);

// A successful record for a person: the case and span, the twelve results
// as symbol, value and formula in aligned columns, then the auxiliary texts
// that the case has, one a line.
std::string tableText(const request::CalcRecord& record);

} // namespace cli
