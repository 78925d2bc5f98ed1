// spanlet-cli's reports: the same documents as the library's, PDF on the
// page asked, Qt Gui loaded for them alone, and the exit statuses.
#include "beams.h"
#include "pdftools.h"

#include "beamreport/anybeamreport.h"
#include "beamreport/formreport.h"
#include "cli/beam.h"
#include "cli/cli_run.h"
#include "report/report.h"
#include "request/casefile.h"
#include "request/formanalysis.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using clitest::runCli;

// Starts the built spanlet-cli as a separate process, lets it write reports into the fixture's
// temporary directory, and holds those files against documents the library builds inside the test
// or against known values. Text documents are compared line by line, and undated is applied to
// both sides where the document is dated. PDFs are looked into only when the Poppler tools are
// there; otherwise little more than their existence is checked. The last two tests look at the
// process itself, through the loader's trace and the exit status. A file that cannot be opened
// reads as empty bytes here, so a report that was not written shows up as a failed comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document's lines with its date (the run's day) written as DATE.
QStringList undated(QStringList lines)
{
    // The word boundaries keep a longer run of digits from being taken for a date.
    static const QRegularExpression date(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"));
    for (QString& line : lines) {
        line.replace(date, QStringLiteral("DATE"));
    }
    return lines;
}

QStringList fileLines(const QString& path)
{
    QStringList lines = QString::fromUtf8(readAll(path)).split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty text after the final newline, which is no
    // line of the document. Only that one is dropped, so a surplus blank line at the end still
    // counts as a difference.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

class CliReports : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with an invalid
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The QFile closes as it goes out of scope, so the bytes are on disk before the program is
    // started on the returned path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // GoogleTest makes a new fixture for each test, so no test sees another's files; the directory
    // is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(CliReports, of_any_beam_are_the_documents_of_the_library_from_a_beam_file_and_a_case_file)
{
    const request::BeamRequest b = reporttest::twoSpans();
    // The date passed here may differ from the program's when the run crosses midnight; undated
    // takes it out on both sides.
    const QStringList expected = undated(beamreport::anyBeamReportLines(
        { reporttest::analysed(b), QDate::currentDate(), QStringLiteral(SPANLET_VERSION_TEXT) }));
    const QString beamFile =
        writeFile(QStringLiteral("two.json"), QJsonDocument(request::toJson(b)).toJson());
    const QString caseFile = writeFile(QStringLiteral("two.spanlet"), request::beamCaseFileBytes(b));
    // A beam file needs the --beam option, while a case file is given as a bare argument.
    const QList<QStringList> invocations = { { QStringLiteral("--beam"), beamFile }, { caseFile } };
    for (const QStringList& given : invocations) {
        const QString html = dir.filePath(QStringLiteral("two.html"));
        // Both rounds write to the same path. Without the removal, the second could pass on the
        // file left by the first.
        QFile::remove(html);
        const clitest::Run run = runCli(given + QStringList { QStringLiteral("--report"), html });
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << "nothing but the command line's own messages on standard error";
        EXPECT_EQ(undated(fileLines(html)), expected) << given.join(' ').toStdString();
    }
}

TEST_F(CliReports, of_the_quick_options_are_written_as_html_and_pdf_at_once)
{
    const QString html = dir.filePath(QStringLiteral("q.html"));
    const QString pdf = dir.filePath(QStringLiteral("q.pdf"));
    // Two equal spans of 5 under w = 10. The middle support takes 1.25 * 10 * 5 = 62.5, and the
    // moment over it is -10 * 5 * 5 / 8 = -31.25; these are the numbers looked for below.
    const clitest::Run run =
        runCli({ "--L", "10", "--EI", "20000", "--support", "pin@0", "--support", "pin@5", "--support",
            "pin@10", "--load", "w=10@0:10", "--units", "kN-m", "--report", html, "--pdf", pdf });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString text = QString::fromUtf8(readAll(html));
    // The ">" is the end of a tag, so the number has to begin an element's text.
    EXPECT_TRUE(text.contains(">62.5")) << "the middle reaction";
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));
    if (pdftest::havePoppler()) {
        // A4 in whole points, the page when no other is asked for.
        EXPECT_EQ(pdftest::info(pdf).size, QLatin1String("595 x 842"));
        EXPECT_TRUE(pdftest::text(pdf).contains("-31.25"));
    }
}

TEST_F(CliReports, of_the_form_is_what_the_window_saves_with_the_drawing)
{
    // The texts follow the column order A, B, W, x, w, Mo, L1, L2, L3, Aw, Z, I, E, as beamOf
    // fills them by index.
    const QStringList texts { "pin", "fix", "10", "1.5", "0", "0", "2", "3", "0", "12.5", "180", "2400",
        "205000" };
    const cli::Beam beam = clitest::beamOf(texts);
    const QString html = dir.filePath(QStringLiteral("form.html"));
    const clitest::Run run = runCli(clitest::options(beam) + QStringList { "--quiet", "--report", html });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    // The same inputs go through the request layer in this process; the empty callback drops the
    // lines it is handed.
    const request::FormAnalysis analysis =
        request::analyseForm(cli::calcInputs(beam), request::RequestOptions([](const std::string&) {}));
    ASSERT_TRUE(analysis.table.ok());
    // The style sheet and model picture are read from the resource folder, the picture by the
    // folder the analysis chose. That is why the table must be ok first.
    report::EmbeddedAssets assets { readAll(SPANLET_RESOURCES "/print.css"),
        readAll(SPANLET_RESOURCES "/image/" + analysis.table.pictureFolder + "/01.png") };
    // readAll gives empty bytes for a missing file, so a wrong path stops here and not in a long
    // comparison of lines.
    ASSERT_FALSE(assets.modelPicture.isEmpty());
    const QStringList expected = beamreport::formReportLines(analysis, {}, assets);
    // Checked on the expected side, since two documents that both lacked the drawing would still
    // be equal.
    EXPECT_TRUE(expected.join('\n').contains("<svg ")) << "the drawing is part of the document";
    EXPECT_EQ(fileLines(html), expected);
}

TEST_F(CliReports, of_a_case_file_of_the_form_carry_its_project_texts_in_html_and_pdf)
{
    request::CaseFile file;
    file.inputs = cli::calcInputs(clitest::beamOf(
        { "pin", "pin", "10", "2", "0", "0", "2", "3", "0", "12.5", "180", "2400", "205000" }));
    // The texts hold markup characters on purpose: HTML must carry them escaped, while the PDF
    // must print them as typed.
    file.project = QStringLiteral("Mill <b>roof</b>");
    file.title = QStringLiteral("Purlin & rail");
    file.engineer = QStringLiteral("B. Smith");
    const QString path = writeFile(QStringLiteral("form.spanlet"), request::caseFileBytes(file));
    const QString html = dir.filePath(QStringLiteral("case.html"));
    const QString pdf = dir.filePath(QStringLiteral("case.pdf"));
    const clitest::Run run = runCli({ path, "--quiet", "--report", html, "--pdf", pdf, "--letter" });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString text = QString::fromUtf8(readAll(html));
    EXPECT_TRUE(text.contains("Mill &lt;b&gt;roof&lt;/b&gt;")) << text.left(2000).toStdString();
    // The check above is met by one escaped occurrence; this one fails if the text stands
    // unescaped anywhere in the document.
    EXPECT_FALSE(text.contains("<b>roof"));
    if (pdftest::havePoppler()) {
        // Letter in points: 8.5 * 72 = 612 and 11 * 72 = 792.
        EXPECT_EQ(pdftest::info(pdf).size, QLatin1String("612 x 792"));
        const QString printed = pdftest::text(pdf);
        EXPECT_TRUE(printed.contains("Mill <b>roof</b>"));
        EXPECT_TRUE(printed.contains("Purlin & rail"));
        EXPECT_EQ(pdftest::fontsNotEmbedded(pdf), QStringList());
    }
}

// The program's libraries as the dynamic loader reports them loading.
QString loadedLibraries(const QStringList& args, const QString& dir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this setting the glibc loader writes the files it handles to standard error, including
    // those opened while the program runs. It is added to a copy of the system environment because
    // setProcessEnvironment replaces the whole environment.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(SPANLET_CLI), args);
    p.waitForFinished(120000);
    return QString::fromLocal8Bit(p.readAllStandardError());
}

TEST_F(CliReports, load_qt_gui_only_when_a_report_is_asked_for)
{
    const QStringList beam { "--L", "6", "--EI", "1000", "--support", "pin@0", "--support", "pin@6", "--load",
        "W=5@3" };
    const QString plain = loadedLibraries(beam, dir.path());
    // Guards the two checks that follow, which would pass on empty output if the program did not
    // start or the loader ignored LD_DEBUG.
    ASSERT_TRUE(plain.contains("libQt6Core")) << "LD_DEBUG gave no list of libraries";
    EXPECT_FALSE(plain.contains("libQt6Gui"));
    EXPECT_FALSE(plain.contains("spanlet-cli-report"));
    const QString reported = loadedLibraries(beam + QStringList { "--report", "r.html" }, dir.path());
    EXPECT_TRUE(reported.contains("libQt6Gui"));
    EXPECT_TRUE(reported.contains("spanlet-cli-report.so"));
    // The module comes from beside the program, never from the working folder.
    EXPECT_FALSE(reported.contains(dir.path() + "/spanlet-cli-report.so"));
}

TEST_F(CliReports, keep_the_exit_statuses)
{
    const QStringList beam { "--L", "6", "--EI", "1000", "--support", "pin@0", "--support", "pin@6", "--load",
        "W=5@3" };
    // Its parent folders are never created, so the file cannot be opened for writing.
    const QString missing = dir.filePath(QStringLiteral("no/folder/r.pdf"));
    // In these rows status 2 goes with a command line or output file the program cannot serve, and
    // 1 with a beam it refuses. An err left as {} asks nothing of standard error.
    const struct {
        const char* name;
        QStringList args;
        int status;
        QString err; // a part of standard error
        QString noFile; // a file that must not be there afterwards
    } cases[] = {
        { "--letter alone", beam + QStringList { "--letter" }, 2, "--letter", {} },
        { "a PDF that cannot be written", beam + QStringList { "--pdf", missing }, 2, missing, missing },
        { "a report that cannot be written", beam + QStringList { "--report", missing }, 2, missing,
            missing },
        { "a refused beam",
            { "--L", "6", "--EI", "1000", "--support", "pin@0", "--load", "W=5@3", "--pdf",
                dir.filePath("refused.pdf") },
            1, {}, dir.filePath("refused.pdf") },
        { "a batch", { "--batch", "-", "--pdf", dir.filePath("batch.pdf") }, 2, "--pdf",
            dir.filePath("batch.pdf") },
        { "a refused form",
            { "--A", "none", "--B", "none", "--W", "1", "--x", "1", "--L1", "1", "--L2", "1", "--Aw", "1",
                "--Z", "1", "--I", "1", "--E", "1", "--pdf", dir.filePath("form.pdf") },
            1, {}, dir.filePath("form.pdf") },
    };
    for (const auto& c : cases) {
        const clitest::Run run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << c.name << ": " << run.err.toStdString();
        // The row with --letter alone names no output file, so there is none to look for.
        if (!c.noFile.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.noFile)) << c.name;
        }
    }
}

} // namespace
