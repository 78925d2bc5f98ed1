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
// picture under baseDir as an absolute native path, with the characters
// that would end the attribute or be read as URL syntax escaped. Gives a
// null string when modelPicture is null or empty.
QString pictureReference(const QString& baseDir, const QString& modelPicture);

// The document, one entry per line, without line ends: 72 lines plus one
// per non-empty auxiliary formula text (80 at most), plus the lines of the
// diagrams. The texts are inserted as they stand.
QStringList reportLines(const ReportData& data);

struct WriteOutcome {
    bool ok = false;
    QString error; // when !ok: a sentence that names the file and the reason
};

// Replaces the file at path with the lines, each ended by the platform's
// line end, in UTF-8. The new content appears at once or not at all: when
// any step fails, a file that was there before is left as it was.
WriteOutcome writeReport(const QString& path, const QStringList& lines);

} // namespace report
