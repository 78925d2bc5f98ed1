#pragma once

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

struct CaseFileRead {
    std::optional<CaseFile> file;
    QString error; // when no file: what is wrong with it, in one sentence
};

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
