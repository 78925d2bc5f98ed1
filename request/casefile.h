#pragma once

#include "request/beamrequest.h"
#include "request/calcrequest.h"
#include "request/unitset.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace request {

// A beam kept in a file (".spanlet"): JSON, format version 1, at most
// 1 MiB. It holds the supports, the input texts exactly as typed, the units
// and optional project texts that the report's heading shows.
struct CaseFile {
    CalcInputs inputs;
    Units units;
    QString project, title, engineer, note;

    bool operator==(const CaseFile& other) const
    {
        return inputs.A == other.inputs.A && inputs.B == other.inputs.B && inputs.texts == other.inputs.texts
            && units == other.units && project == other.project && title == other.title
            && engineer == other.engineer && note == other.note;
    }
};

inline constexpr qint64 caseFileLimit = 1024 * 1024;

QByteArray caseFileBytes(const CaseFile& file);
// The bytes of a case file of version 2: any beam as typed, with its texts.
QByteArray beamCaseFileBytes(const BeamRequest& beam);

struct CaseFileRead {
    std::optional<CaseFile> file;
    QString error; // when no file: what is wrong with it, in one sentence
    // A file of version 2 holds any beam: its request, and the file for the
    // one-load form where the beam is one of the form's (else error says so).
    std::optional<BeamRequest> beam;
};

// The one-load form's case of a beam: one span between its ends, pinned,
// fixed or free, one EI, one point load, uniform load or couple, read from B
// where A is fixed and B pinned or free; none for any other beam. The form's
// Aw and Z stay empty (a beam of version 2 has no section); EI given as one
// number stands as E with I = 1.
std::optional<CaseFile> formCaseOf(const BeamRequest& beam);

// Reads the bytes of a case file: a damaged, foreign or newer file, one over
// the limit, and one the form cannot hold (two loads, L3 with a point load
// or a couple) give their reason and no file.
CaseFileRead readCaseFile(const QByteArray& bytes);

// Reads a case file from disk: only a regular file, opened without waiting
// (a FIFO is refused), at most the limit.
CaseFileRead readCaseFileAt(const QString& path);
// The same for a path given as the file system's bytes (not always UTF-8).
CaseFileRead readCaseFileAt(const QByteArray& localPath);

} // namespace request
