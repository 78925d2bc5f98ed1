#include "report.h"

#include "report/safefile.h"

#include <QDir>
#include <QUrl>

namespace report {

namespace {

const QString fileName = QStringLiteral("report.html");

#ifdef Q_OS_WIN
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
#else
const QByteArray lineEnd = QByteArrayLiteral("\n");
#endif

// baseDir as a clean absolute path with "/" separators.
QString absoluteBase(const QString& baseDir)
{
    return QDir(baseDir).absolutePath();
}

// Appends a relative path to a directory with exactly one "/" between them.
QString joined(const QString& dir, QString relative)
{
    while (relative.startsWith(QLatin1Char('/'))) {
        relative.remove(0, 1);
    }
    return dir.endsWith(QLatin1Char('/')) ? dir + relative : dir + QLatin1Char('/') + relative;
}

// A project text of the case as HTML: escaped, each control character
// (a NUL among them) shown as U+FFFD rather than written raw, the note's
// line breaks kept as <br>, and the whole in a <bdi> so that a right-to-left
// override inside it cannot turn the text around it. A long word may wrap
// anywhere.
QString projectHtml(const QString& text, bool multiLine)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            plain += multiLine ? QChar(u'\n') : QChar(u' ');
        } else if (c == QLatin1Char('\t')) {
            plain += QLatin1Char(' ');
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            plain += QChar(0xfffd);
        } else {
            plain += c;
        }
    }
    QString html = plain.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<bdi>") + html + QStringLiteral("</bdi>");
}

} // namespace

QString reportPath(const QString& baseDir)
{
    return QDir::toNativeSeparators(joined(absoluteBase(baseDir), fileName));
}

QString pictureReference(const QString& baseDir, const QString& modelPicture)
{
    if (modelPicture.isEmpty()) {
        return {};
    }
    // The screen's paths are relative to the resource directory ("./image/..").
    // Every leading dot goes, so "../x" cannot climb out of the base directory.
    qsizetype dots = 0;
    while (dots < modelPicture.size() && modelPicture.at(dots) == QLatin1Char('.')) {
        ++dots;
    }
    const QString path = joined(absoluteBase(baseDir), modelPicture.mid(dots));

    // The path of the local file's URL in Qt's encoding: the browser would
    // drop a tab or a line break, turn a backslash into a slash and read "%",
    // "#" or "?" as URL syntax, so every such character is percent-encoded
    // (non-ASCII as its UTF-8 bytes), and so are the quote and the angle
    // brackets. "&" is the one character left that HTML reads in a quoted
    // attribute. The path is clean and absolute, so it never starts with "//"
    // (which would name a host).
    QString url = QUrl::fromLocalFile(path).path(QUrl::FullyEncoded);
    return QLatin1Char('"') + url.replace(QLatin1Char('&'), QLatin1String("&amp;")) + QLatin1Char('"');
}

namespace {

// Where a result's text keeps fewer than three significant figures of its
// exact value, the exact value: a heading, a line that says why, a line each.
QStringList exactValueLines(const request::CalcRecord& record)
{
    QStringList rows;
    for (request::Quantity q : request::quantities) {
        const request::Result& r = record.result(q);
        if (!r.exactText.isEmpty()) {
            rows << QStringLiteral("<p class=\"short_txt2\">") + request::readingLabel(q, record.mirrored)
                    + QStringLiteral(" = ") + r.text + QStringLiteral(", exact value ") + r.exactText
                    + QStringLiteral("</p>");
        }
    }
    if (rows.isEmpty()) {
        return {};
    }
    rows.prepend(
        QStringLiteral("<p class=\"short_txt2\">The formulas round to two or three decimal places in "
                       "the units as typed; these results keep fewer than three significant figures "
                       "of their exact values:</p>"));
    rows.prepend(QStringLiteral("<p class=\"short_txt1\"><span>&nbsp;Exact values&nbsp;</span></p>"));
    return rows;
}

} // namespace

QStringList reportLines(const ReportData& data)
{
    using request::Labelled;
    const request::CalcRecord& record = data.record;

    QStringList lines;
    lines.reserve(80);
    lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"en\">")
          << QStringLiteral("<head>") << QStringLiteral("<meta charset=\"utf-8\">")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"print.css\">")
          << QStringLiteral("<title>Cal.Report (Ver.0.1) </title>") << QStringLiteral("</head>")
          << QStringLiteral("<body>") << QStringLiteral("<main>") << QStringLiteral("<h1></h1>");
    // The case's own heading, when it has one; outside texts, escaped.
    QStringList heading;
    const std::pair<const char*, const QString*> parts[] = { { "Project", &data.project },
        { "Title", &data.title }, { "Engineer", &data.engineer } };
    for (const auto& [label, text] : parts) {
        if (!text->isEmpty()) {
            heading << QString::fromLatin1(label) + QStringLiteral(": ") + projectHtml(*text, false);
        }
    }
    if (!heading.isEmpty()) {
        lines << QStringLiteral("<p class=\"case_heading\" style=\"overflow-wrap: anywhere\">")
                + heading.join(QStringLiteral(" &middot; ")) + QStringLiteral("</p>");
    }
    if (!data.note.isEmpty()) {
        lines << QStringLiteral("<p class=\"case_note\" style=\"overflow-wrap: anywhere\">")
                + projectHtml(data.note, true) + QStringLiteral("</p>");
    }
    lines << QStringLiteral("<div class=\"container\">") << QStringLiteral("<article class=\"model\">");

    const QString picture = pictureReference(data.baseDir, data.modelPicture);
    // An img needs a non-empty src to be valid HTML; before any diagram set
    // was chosen the line says so in words instead.
    lines << (picture.isNull() ? QStringLiteral("<p class=\"no_model\">No beam model chosen</p>")
                               : QStringLiteral("<img src=") + picture + QStringLiteral(" />"));

    lines << QStringLiteral("</article>") << QStringLiteral("<h2></h2>")
          << QStringLiteral("<article class=\"input\">");
    // Four columns of three inputs each: load, geometry, section.
    const Labelled columns[4][3] = { { Labelled::W, Labelled::L1, Labelled::Aw },
        { Labelled::x, Labelled::L2, Labelled::Z }, { Labelled::w, Labelled::L3, Labelled::I },
        { Labelled::Mo, Labelled::L, Labelled::E } };
    // Each input with its unit where the units are not consistent.
    const auto input = [&record](request::Labelled l) {
        const QString& unit = record.unit(l);
        return unit.isEmpty() ? record.labelled(l) : record.labelled(l) + QLatin1Char(' ') + unit;
    };
    for (const auto& column : columns) {
        lines << QStringLiteral("<section>")
              << QStringLiteral("<p>") + input(column[0]) + QStringLiteral("<br>") + input(column[1])
                + QStringLiteral("<br>") + input(column[2]) + QStringLiteral("<br>") + QStringLiteral("</p>")
              << QStringLiteral("</section>");
    }
    lines << QStringLiteral("<section>")
          << QStringLiteral("<p><br>---Unit---<br><span>&nbsp;") + record.unitSystem
            + QStringLiteral("&nbsp;</span><br></p>")
          << QStringLiteral("</section>") << QStringLiteral("</article>") << QStringLiteral("<h2></h2>")
          << QStringLiteral("<article class = \"formula\">");
    for (request::Quantity q : request::quantities) {
        lines << QStringLiteral("<p>") + record.result(q).formula + QStringLiteral("</p>");
    }
    lines << QStringLiteral("</article>") << QStringLiteral("<aside>");

    for (request::Quantity q : request::quantities) {
        const QString& unit = record.unit(q);
        lines << QStringLiteral("<p> ") + request::readingLabel(q, record.mirrored) + QStringLiteral(" = ")
                + record.result(q).text + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit)
                + QStringLiteral("</p>");
    }
    lines << QStringLiteral("</aside>") << QStringLiteral("</div>") << QStringLiteral("</main>")
          << QStringLiteral("<h1></h1>")
          << QStringLiteral("<p class=\"short_txt1\"><span>&nbsp;Note&nbsp;</span></p>");
    for (request::Auxiliary a : request::auxiliaries) {
        const QString& text = record.auxiliary(a);
        if (!text.isEmpty()) {
            lines << QStringLiteral("<p class=\"short_txt2\">") + text + QStringLiteral("</p>");
        }
    }
    lines << exactValueLines(record);
    lines << data.diagrams;
    lines << QStringLiteral("<div class=\"no_print\">") << QStringLiteral("<form>")
          << QStringLiteral("<input type=\"button\" value=\"Print\" onclick=\"window.print();\">")
          << QStringLiteral("</form>") << QStringLiteral("</div>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return lines;
}

QByteArray reportBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += lineEnd;
    }
    return bytes;
}

WriteOutcome writeReport(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = reportBytes(lines);

    // A new file beside the report, renamed over it once complete and on
    // the disk: a reader never sees half a report, a failure at any step
    // leaves the earlier file as it was, and a link at the path is replaced
    // rather than followed.
    if (const auto failed = safefile::replaceFile(path, bytes)) {
        return { false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), failed->reason) };
    }
    return { true, {} };
}

} // namespace report
