#pragma once

#include "request/record.h"

#include <QString>
#include <QStringList>

// The HTML calculation report: the document's lines, built from the plain
// texts of one calculation, and the writer that puts them on disk. Nothing
// here knows about widgets; the window hands in the texts it shows.
namespace report {

// One successful calculation and where its report lies.
struct ReportData {
    // The labelled inputs ("W = 10.0"), the results with their formula texts
    // and the auxiliary formula texts, read by name.
    request::CalcRecord record;
    // The model picture of the chosen diagram set as the screen holds it,
    // e.g. "./image/pp10/01.png"; null or empty before any set was chosen.
    QString modelPicture;
    // The directory that holds report.html and print.css.
    QString baseDir;
    // The case's project texts, shown under the title when set.
    QString project, title, engineer, note;
    // The drawing of the beam with its numbers, as lines of HTML (an inline
    // SVG block); placed after the notes, where printing starts a new page.
    QStringList diagrams;
};

// The report file: "report.html" directly in baseDir, as an absolute path
// in native form. This is also the text the message popup shows.
QString reportPath(const QString& baseDir);

// The value of the picture's src attribute, quotes included: the model
// picture under baseDir as its absolute path in URL form, in which every
// character that a browser would drop or rewrite is percent-encoded, and "&"
// is written as "&amp;". Gives a null string when modelPicture is null or empty.
QString pictureReference(const QString& baseDir, const QString& modelPicture);

// The document, one entry per line, without line ends: 72 lines plus one
// per non-empty auxiliary formula text (80 at most), then, where a result's
// text keeps fewer than three significant figures of its exact value, a
// heading, a line of why and a line for each such result, then the lines of
// the diagrams. The texts are inserted as they stand.
QStringList reportLines(const ReportData& data);

struct WriteOutcome {
    bool ok = false;
    // When !ok: the file and the system's reason ("/home/u/report.html: No
    // space left on device"), to follow the caller's own sentence.
    QString error;
};

// Replaces the file at path with the lines, each ended by the platform's
// line end, in UTF-8. The new content appears at once or not at all: it is
// written as a new regular file beside path and renamed over it once it is
// on the disk, so a link at path is replaced (its target untouched), a FIFO
// or device there is never opened, and when any step fails whatever was at
// path (a directory, an earlier report) is left as it was.
WriteOutcome writeReport(const QString& path, const QStringList& lines);

// The bytes writeReport writes: each line in UTF-8 with the line end.
QByteArray reportBytes(const QStringList& lines);

} // namespace report
