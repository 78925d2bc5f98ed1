#pragma once

#include "cli/batch.h"
#include "request/beamrequest.h"
#include "request/precision.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <string>
#include <variant>

// Any straight beam on the command line: from a beam file (the JSON of the
// case files, version 2), from the quick options, or one beam a line of a
// JSON-lines batch.
namespace cli {

// The quick options of one beam, as given (repeated options add items).
struct QuickBeam {
    QString L, EI, E, I;
    QStringList supports; // TYPE@X[:k=K][:kr=KR][:settlement=D]
    QStringList hinges; // X
    QStringList segments; // EI@A:B
    QStringList loads; // W=10@3, w=2@0:6, w=0..12@0:6, Mo=5@2
    QStringList at; // 1.5,3
};

// The beam of the quick options in the units named; a sentence for a usage
// error (an option that does not read as its form says).
std::variant<request::BeamRequest, QString> quickBeamRequest(const QuickBeam& quick, const QString& units);

// The beam object of a beam file's bytes; a sentence where the bytes are not
// one JSON object. The object's own units hold; units applies where it names
// none. Refusals of the object's content come back as a BeamRefusal.
struct BeamFileRead {
    std::optional<request::BeamRequest> request;
    std::optional<request::BeamRefusal> refusal;
    QString error; // not a JSON object at all
};
BeamFileRead readBeamBytes(const QByteArray& bytes, const QString& units, bool caseFile);

// The outcome of one beam: its results, or the refusal.
using BeamOutcome = std::variant<request::Shown, request::BeamRefusal>;
BeamOutcome computeBeam(const request::BeamRequest& request);

// The results for a person: the supports with force, moment and slope, the
// extremes of each span with their places, the values at the asked points;
// numbers to the figures given.
std::string beamTable(const request::BeamRequest& request, const request::Shown& shown, int digits);

// How one beam of the command line is written.
struct AnyBeamRun {
    QString units; // --units: for a beam that names none
    bool json = false;
    int digits = request::defaultDigits; // for the table
    // The reports of a computed beam, as the names' bytes; empty for none.
    QByteArray reportPath, pdfPath;
    bool letter = false; // the PDF on Letter pages, else A4
};

// Writes the HTML report and the PDF a run asks for of an analysis, with
// the report module (Qt Gui) main() loaded: 0, or 2 with the failure on
// standard error (a failed write names the file).
int writeAnyBeamReports(const request::Analysis& analysis, const AnyBeamRun& run);

// Computes one beam and writes its table or JSON to standard output; the
// exit status (a refusal is 1, its reason on standard error for the table).
int runAnyBeam(const request::BeamRequest& request, const AnyBeamRun& run);
// The same for a beam file given by its name's bytes ("-" for standard
// input): a file that cannot be read or is not a JSON object is 2.
int runBeamFile(const QByteArray& localPath, const AnyBeamRun& run);

// One beam a line of JSON objects: one output line per input line, each
// with "line" (the input's line number, from 1; blank lines give none). A
// line's own units hold; units applies to lines without one. Memory stays
// flat in the number of lines.
ExitStatus runBeamLines(
    std::FILE* in, const char* name, std::FILE* out, std::FILE* err, const QString& units);

} // namespace cli
