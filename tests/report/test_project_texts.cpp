// The case's project texts in the report: outside text that must stay text.
#include "report/report.h"

#include <gtest/gtest.h>

namespace {

QString reportOf(const QString& project, const QString& note)
{
    report::ReportData data;
    data.project = project;
    data.note = note;
    // The unqualified call is found through the namespace of its argument. Joining adds line feeds
    // of its own, so a row cannot demand that the document lacks them.
    return reportLines(data).join(QLatin1Char('\n'));
}

struct Row {
    const char* tag;
    QString project, note;
    std::vector<QString> holds; // what the document must hold
    std::vector<QString> lacks; // what it must not
};

TEST(ProjectTexts, StayTextInTheirOwnPlace)
{
    // The NUL row passes the length 12 (6 + 1 + 5) because fromUtf8 would otherwise stop at the
    // NUL. Control characters become U+FFFD one for one, so an escape sequence keeps its visible
    // rest "[31m". In the note, "\r\n" gives a single break. The direction override is kept, but
    // inside bdi, which confines its effect to that text.
    const Row rows[] = {
        { "a NUL in the project", QString::fromUtf8("Bridge\0North", 12), {},
            { QStringLiteral("Project: <bdi>Bridge\ufffdNorth</bdi>") }, { QString(QChar(0)) } },
        { "control characters", QStringLiteral("A\x01\x1b[31mB\x7f"), {},
            { QStringLiteral("A\ufffd\ufffd[31mB\ufffd") }, { QStringLiteral("\x1b") } },
        { "the note's line breaks", QStringLiteral("P"), QStringLiteral("first\nsecond\r\nthird"),
            { QStringLiteral("first<br>second<br>third") }, { QStringLiteral("\r") } },
        { "markup", QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<b>x</b>"),
            { QStringLiteral("&lt;img src=/dev/zero&gt;"), QStringLiteral("&lt;b&gt;x&lt;/b&gt;") },
            { QStringLiteral("<img src=/dev") } },
        { "a right-to-left override", QStringLiteral("\u202eevil"), QStringLiteral("\u202enote"),
            { QStringLiteral("Project: <bdi>\u202eevil</bdi>"), QStringLiteral("<bdi>\u202enote</bdi>") },
            {} },
        { "a long word", QString(500, QLatin1Char('W')), QString(500, QLatin1Char('n')),
            { QStringLiteral("<p class=\"case_heading\" style=\"overflow-wrap: anywhere\">"),
                QStringLiteral("<p class=\"case_note\" style=\"overflow-wrap: anywhere\">") },
            {} },
    };
    for (const Row& row : rows) {
        // Names the row in each failure message, needed since all rows share one test.
        SCOPED_TRACE(row.tag);
        const QString html = reportOf(row.project, row.note);
        // EXPECT lets the remaining texts and rows run after a failure.
        for (const QString& h : row.holds) {
            EXPECT_TRUE(html.contains(h)) << qPrintable(h) << "\n" << qPrintable(html);
        }
        for (const QString& l : row.lacks) {
            EXPECT_FALSE(html.contains(l)) << qPrintable(l);
        }
    }
}

} // namespace
