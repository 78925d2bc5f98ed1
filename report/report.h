#pragma once

#include <QString>
#include <QStringList>

// The HTML calculation report: the document's lines, built from the plain
// texts of one calculation, and the writer that puts them on disk. Nothing
// here knows about widgets; the window hands in the texts it shows.
namespace report {

// The texts of one successful calculation, as the screen holds them.
struct ReportData {
    // The twelve labelled input texts in the order W, x, w, Mo, L1, L2, L3,
    // L, Aw, Z, I, E, each carrying its label ("W = 10.0").
    QStringList inputs;
    // The twelve value texts in the order R1, R2, Sx, Mx, Taux, Sgmx, dx,
    // Smax, Mmax, Taumax, Sgmmax, dmax.
    QStringList results;
    // The twenty formula texts: the twelve of the values above, in the same
    // order, then the auxiliary texts c, cdash, M1, M2, M3, d1, d2, d3.
    QStringList formulas;
    // The model picture of the chosen diagram set as the screen holds it,
    // e.g. "./image/pp10/01.png"; null or empty before any set was chosen.
    QString modelPicture;
    // The directory that holds report.html and print.css.
    QString baseDir;
};

inline constexpr int inputCount = 12;
inline constexpr int resultCount = 12;
inline constexpr int formulaCount = 20;

// The report file: "report.html" directly in baseDir, as an absolute path
// in native form. This is also the text the message popup shows.
QString reportPath(const QString& baseDir);

// The value of the picture's src attribute, quotes included: the model
// picture under baseDir as an absolute native path, with the characters
// that would end the attribute or be read as URL syntax escaped. Gives a
// null string when modelPicture is null or empty.
QString pictureReference(const QString& baseDir, const QString& modelPicture);

// The document, one entry per line, without line ends: 72 lines plus one
// per non-empty auxiliary formula text (80 at most). The texts are inserted
// as they stand. A list shorter than its count above reads as empty texts
// in the missing places; entries beyond the count are not used.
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
