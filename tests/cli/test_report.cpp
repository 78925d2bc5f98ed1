// The report of one beam as one self-contained file: written only for a
// computed beam, with the stylesheet and the model picture inside it.
#include "cli_run.h"
#include "report/selfcontained.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using clitest::runCli;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A mirrored case, which has a model picture of its own.
const QStringList mirrored = { "--A", "fix", "--B", "pin", "--w", "2", "--L1", "2", "--L2", "4", "--L3", "2",
    "--x", "3", "--Aw", "2", "--Z", "3", "--I", "100", "--E", "1", "--quiet" };

// Holds the file against the lines that report::reportLines gives for the same beam: the parts
// that stand only in the file are checked and cut out first, and the rest must be equal line for
// line.
TEST(Report, is_one_file_with_the_stylesheet_and_the_model_picture_inside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("beam.html");
    const clitest::Run run = runCli(mirrored + QStringList { "--report", path });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("case fp10, L = 8.0\n"));
    const QString html = QString::fromUtf8(readAll(path));

    // Nothing outside the file is referred to.
    EXPECT_FALSE(html.contains("href=")) << html.toStdString();
    const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    const QRegularExpressionMatch m = src.match(html);
    ASSERT_TRUE(m.hasMatch());
    // match finds only the first src, so it takes this count to show that the picture is the only
    // one.
    EXPECT_EQ(html.count("src="), 1);
    const QString prefix = "data:image/png;base64,";
    ASSERT_TRUE(m.captured(1).startsWith(prefix));
    EXPECT_EQ(QByteArray::fromBase64(m.captured(1).mid(prefix.size()).toLatin1()),
        readAll(SPANLET_RESOURCES "/image/fp10/01.png"));

    const QString css = QString::fromUtf8(readAll(SPANLET_RESOURCES "/print.css"));
    ASSERT_FALSE(css.isEmpty());
    EXPECT_TRUE(html.contains("<style>\n" + css + "</style>\n")) << html.left(400).toStdString();

    // The rest is the linked report of the same record, line for line.
    const request::CalcRecord record = request::runCalculateRequest(
        cli::calcInputs(
            clitest::beamOf({ "fix", "pin", "0", "3", "2", "0", "2", "4", "2", "2", "3", "100", "1" })),
        { [](auto&) {} });
    // The record above is of the same beam as mirrored, its texts in the order A, B, W, x, w, Mo,
    // L1, L2, L3, Aw, Z, I, E, with 0 for W and Mo, which the options leave out.
    report::ReportData data;
    data.record = record;
    data.modelPicture = record.picture(request::Picture::Model);
    QStringList linked = report::reportLines(data);
    QStringList lines = html.split('\n');
    ASSERT_EQ(lines.takeLast(), "");
    // indexOf finds whole lines, so the stylesheet has to end in a line end for the closing tag to
    // stand on a line alone.
    const qsizetype styleEnd = lines.indexOf("</style>");
    ASSERT_GT(styleEnd, 0);
    lines.remove(lines.indexOf("<style>"), styleEnd - lines.indexOf("<style>") + 1);
    // The drawing of the beam (an inline SVG in its block, drawn with Qt
    // Gui, which this test does not link) stands where the linked report
    // holds its diagrams.
    const qsizetype drawingStart = lines.indexOf("<div class=\"diagrams\">");
    // The first closing div line after the start ends the block, so the drawing may hold no such
    // line of its own; the check of the line before it confirms the cut.
    const qsizetype drawingEnd = lines.indexOf("</div>", drawingStart);
    ASSERT_GT(drawingStart, 0);
    ASSERT_GT(drawingEnd, drawingStart);
    EXPECT_TRUE(lines[drawingEnd - 1] == "</svg>");
    lines.remove(drawingStart, drawingEnd - drawingStart + 1);
    // One less, because linked still holds its link to the stylesheet. The next statement removes
    // that, after which both lists are equally long, as the loop's index needs.
    ASSERT_EQ(lines.size(), linked.size() - 1);
    linked.removeAll("<link rel=\"stylesheet\" href=\"print.css\">");
    for (qsizetype i = 0; i < linked.size(); ++i) {
        // Image lines differ, as this file holds the picture's data and the linked report a
        // reference.
        if (!linked[i].startsWith("<img ")) {
            EXPECT_EQ(lines[i], linked[i]);
        }
    }
}

TEST(Report, a_refused_beam_writes_none_and_the_earlier_file_stays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("beam.html");
    ASSERT_TRUE(writeText(path, "earlier"));
    QStringList refused = mirrored;
    // The value stands right behind its option; a length L2 of 0 makes the beam a refused one.
    refused[refused.indexOf("--L2") + 1] = "0";
    const clitest::Run run = runCli(refused + QStringList { "--report", path });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readAll(path), "earlier");
    // Hidden files are listed too, so a temporary one left beside the report would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "beam.html" });
}

TEST(Report, a_report_that_cannot_be_written_is_a_file_error_after_the_results)
{
    QTemporaryDir dir;
    const clitest::Run run =
        runCli(mirrored + QStringList { "--report", dir.filePath("no/such/folder/r.html") });
    // 2 for the file, although the beam was computed and its results are already out.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.startsWith("case fp10"));
    EXPECT_TRUE(run.err.startsWith("spanlet-cli: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no/such/folder/r.html")) << run.err.toStdString();
}

TEST(Report, a_link_in_the_place_of_the_report_is_replaced_and_its_target_left_alone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.txt");
    const QString link = dir.filePath("beam.html");
    ASSERT_TRUE(writeText(target, "not a report"));
    // The first argument is what the link points to, the second the link's own name. A program
    // that opened the path and wrote would go through it into target.
    ASSERT_TRUE(QFile::link(target, link));
    const clitest::Run run = runCli(mirrored + QStringList { "--report", link });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readAll(target), "not a report");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(readAll(link).startsWith("<!DOCTYPE html>"));
}

} // namespace
