// Opens reports written through the report module in headless Chromium and
// checks what a reader sees: the stylesheet applies, the model picture loads,
// the formula and value lines stand side by side, the Print block is gone on
// paper, and the printed PDF is one A4 page with nothing past its edges.
//
// Exits with 77 (registered as the skip code) when chromium is not installed.
// With --keep=DIR every report directory and its PDF are copied below DIR.

#include "calculate/calculate.h"
#include "report/report.h"
#include "report/selfcontained.h"
#include "request/calcrequest.h"
#include "userbeam/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

QString chromium;
QString keepDir;

struct Inputs {
    double W = 0, x = 0, w = 0, Mo = 0, L1 = 0, L2 = 0, L3 = 0;
    double Aw = 1, Z = 1, I = 1, E = 1;
};

// The record of one request through the request layer, as the window would
// hand it over, or nothing when the request is refused (a code with no
// complete record).
std::optional<report::ReportData> fromEngine(const std::string& code, const Inputs& in)
{
    const calculate::CaseEntry* entry = calculate::findCase(code);
    if (entry == nullptr) {
        return std::nullopt;
    }
    request::CalcInputs texts;
    texts.A = request::supportChoice(entry->a);
    texts.B = request::supportChoice(entry->b);
    const std::pair<request::Field, double> values[] = { { request::Field::W, in.W },
        { request::Field::x, in.x }, { request::Field::w, in.w }, { request::Field::Mo, in.Mo },
        { request::Field::L1, in.L1 }, { request::Field::L2, in.L2 }, { request::Field::L3, in.L3 },
        { request::Field::Aw, in.Aw }, { request::Field::Z, in.Z }, { request::Field::I, in.I },
        { request::Field::E, in.E } };
    for (const auto& [field, value] : values) {
        texts[field] = QString::fromStdString(calculate::numberText(value));
    }
    const request::CalcRecord record = request::runCalculateRequest(texts, { [](const std::string&) {} });
    if (!record.ok()) {
        return std::nullopt;
    }
    report::ReportData d;
    d.record = record;
    d.modelPicture = record.picture(request::Picture::Model);
    if (const std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(record)) {
        d.diagrams = drawing->svg();
    }
    return d;
}

// The widest report the engine can give: every formula text about as long as
// the longest of the cases, all eight auxiliary texts and long number texts.
report::ReportData longestTexts()
{
    report::ReportData d;
    for (request::Labelled l : request::labelledInputs) {
        d.record.setLabelled(l, QString::fromLatin1(request::name(l)) + " = 1.2345678901234567e+20");
    }
    const QString longest =
        "dmax = 1/EI * {w(R1/w)^4/24 - R1(R1/w+L1)^3/6 + M1(R1/w+L1)^2/2} : [x=(R1/w)+L1]";
    for (request::Quantity q : request::quantities) {
        d.record.setResult(q, { "-1.2345678901234567e-05", longest, -1.2345678901234567e-05, {}, {} });
    }
    for (request::Auxiliary a : request::auxiliaries) {
        d.record.setAuxiliary(
            a, "M2 = wL2/2 * (L2+2L3) - 2w/3L * {(L2+L3)^3-L3^3} + w/4L^2 * {(L2+L3)^4-L3^4} : [x=L]");
    }
    d.modelPicture = "./image/ff10/01.png";
    return d;
}

// A 600 x 300 picture in place of a model picture that is not in the tree.
bool writeStandInPicture(const QString& path)
{
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(60, 150, 540, 150);
    p.setBrush(Qt::gray);
    p.drawPolygon(QPolygon({ QPoint(60, 156), QPoint(40, 190), QPoint(80, 190) }));
    p.drawPolygon(QPolygon({ QPoint(540, 156), QPoint(520, 190), QPoint(560, 190) }));
    p.setPen(QPen(Qt::darkBlue, 4));
    for (int x = 200; x <= 400; x += 40) {
        p.drawLine(x, 70, x, 140);
    }
    p.end();
    return img.save(path, "PNG");
}

struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString failure; // why it did not finish: not started, or past the guard
};

// The guard is reached only by a program that hangs, however busy the machine.
ProcessRun run(const QString& program, const QStringList& args, int timeoutMs = 180000)
{
    QProcess proc;
    proc.start(program, args);
    ProcessRun r;
    if (!proc.waitForStarted(timeoutMs)) {
        r.err = proc.errorString().toUtf8();
        r.failure = program + " did not start: " + proc.errorString();
        return r;
    }
    r.finished = proc.waitForFinished(timeoutMs);
    if (!r.finished) {
        r.failure = QStringLiteral("%1 did not finish within %2 s").arg(program).arg(timeoutMs / 1000);
        proc.kill();
        proc.waitForFinished(5000);
    }
    r.exitCode = proc.exitCode();
    r.out = proc.readAllStandardOutput();
    r.err = proc.readAllStandardError();
    return r;
}

// Headless Chromium with a profile of its own that is thrown away after.
ProcessRun runChromium(const QStringList& args)
{
    QTemporaryDir profile;
    QStringList all = { "--user-data-dir=" + profile.path(), "--headless", "--disable-gpu", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync" };
    if (geteuid() == 0) {
        all << "--no-sandbox"; // the sandbox refuses to start under root
    }
    return run(chromium, all + args);
}

// The page that loads the report in a frame (one origin with
// --allow-file-access-from-files) and writes its findings into its own DOM
// for --dump-dom. Print media is emulated by switching the report's print
// rules on for all media and its screen rules off.
const char* const checkPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body>
<pre id="result">not run</pre>
<iframe id="report" style="width:1200px;height:1800px"></iframe>
<script>
const frame = document.getElementById('report');
frame.onload = () => {
  const out = {};
  try {
    const doc = frame.contentDocument;
    const view = frame.contentWindow;
    const style = (el) => view.getComputedStyle(el);
    const container = doc.querySelector('main > .container');
    out.sheets = doc.styleSheets.length;
    out.gridApplied = !!container && style(container).display === 'grid';
    const img = doc.querySelector('article.model img');
    out.hasImage = !!img;
    out.imageWidth = img ? img.naturalWidth : 0;
    out.imageShownWidth = img ? img.getBoundingClientRect().width : 0;
    out.noModel = !!doc.querySelector('article.model .no_model');
    out.inputSections = doc.querySelectorAll('article.input > section').length;
    const tops = (sel) => Array.from(doc.querySelectorAll(sel), (p) => Math.round(p.getBoundingClientRect().top));
    const f = tops('article.formula > p');
    const v = tops('aside > p');
    out.formulaLines = f.length;
    out.valueLines = v.length;
    out.sideBySide = f.length === v.length && f.every((t, i) => t === v[i]);
    out.valuesRightOfFormulas = f.length > 0
      && doc.querySelector('aside > p').getBoundingClientRect().left
         >= doc.querySelector('article.formula > p').getBoundingClientRect().right - 1;
    const noPrint = doc.querySelector('.no_print');
    out.printShownOnScreen = !!noPrint && style(noPrint).display !== 'none';
    // The user's diagrams: drawn, as wide as the column, every label inside.
    const svg = doc.querySelector('.diagrams svg');
    out.hasDiagrams = !!svg;
    if (svg) {
      const box = svg.getBoundingClientRect();
      const column = doc.querySelector('main').getBoundingClientRect();
      out.diagramWidth = box.width;
      out.diagramHeight = box.height;
      out.columnWidth = column.width;
      out.diagramLabels = Array.from(svg.querySelectorAll('text'), (t) => t.textContent.trim());
      out.labelsInside = Array.from(svg.querySelectorAll('text')).every((t) => {
        const r = t.getBoundingClientRect();
        return r.width > 0 && r.left >= box.left - 1 && r.right <= box.right + 1
          && r.top >= box.top - 1 && r.bottom <= box.bottom + 1;
      });
    }
    for (const sheet of doc.styleSheets) {
      for (const rule of sheet.cssRules) {
        if (rule.media) {
          const m = rule.media.mediaText;
          rule.media.mediaText = /print/.test(m) ? 'all' : (/screen/.test(m) ? 'not all' : m);
        }
      }
    }
    out.printHiddenOnPaper = !!noPrint && style(noPrint).display === 'none';
  } catch (e) {
    out.error = String(e);
  }
  document.getElementById('result').textContent = JSON.stringify(out);
};
frame.src = 'report.html';
</script>
</body></html>
)";

struct Row {
    std::string tag;
    std::string code; // engine case; empty for a row with texts made here
    Inputs in;
    bool withPicture = true;
};

std::ostream& operator<<(std::ostream& os, const Row& row)
{
    return os << row.tag;
}

class Browser : public testing::TestWithParam<Row> { };

TEST_P(Browser, shows_the_report_and_prints_it_on_a4_with_the_diagrams_on_a_page_of_their_own)
{
    const Row& row = GetParam();
    std::optional<report::ReportData> data = row.code.empty() ? longestTexts() : fromEngine(row.code, row.in);
    if (!data) {
        GTEST_SKIP() << "the engine gives no complete record for " << row.code << " yet";
    }
    if (!row.withPicture) {
        data->modelPicture = QString();
    }

    // A directory name with characters that HTML and URLs treat specially.
    QTemporaryDir base(QDir::tempPath() + "/spanlet report & #1 %-XXXXXX");
    ASSERT_TRUE(base.isValid());
    data->baseDir = base.path();
    const QString source = QStringLiteral(SPANLET_SOURCE_DIR);
    ASSERT_TRUE(QFile::copy(source + "/resources/print.css", base.path() + "/print.css"));
    if (!data->modelPicture.isEmpty()) {
        const QString rel = data->modelPicture.mid(2);
        ASSERT_TRUE(QDir(base.path()).mkpath(QFileInfo(rel).path()));
        const QString shipped = source + "/resources/" + rel;
        ASSERT_TRUE(QFileInfo::exists(shipped) ? QFile::copy(shipped, base.path() + "/" + rel)
                                               : writeStandInPicture(base.path() + "/" + rel));
    }
    const QStringList lines = report::reportLines(*data);
    const report::WriteOutcome written = report::writeReport(report::reportPath(base.path()), lines);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    {
        QFile page(base.path() + "/check.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(checkPage);
    }

    // On screen.
    const QString checkUrl = QUrl::fromLocalFile(base.path() + "/check.html").toString(QUrl::FullyEncoded);
    const ProcessRun dom = runChromium({ "--allow-file-access-from-files", "--dump-dom", checkUrl });
    ASSERT_TRUE(dom.finished) << dom.failure.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(R"(<pre id="result">(.*?)</pre>)").match(QString::fromUtf8(dom.out));
    ASSERT_TRUE(m.hasMatch()) << "no result in the page\n" << dom.out.toStdString() << dom.err.toStdString();
    const QJsonObject seen = QJsonDocument::fromJson(m.captured(1).toUtf8()).object();
    ASSERT_FALSE(seen.isEmpty()) << m.captured(1).toStdString();
    const std::string found = m.captured(1).toStdString();
    EXPECT_FALSE(seen.contains("error")) << found;
    EXPECT_GE(seen["sheets"].toInt(), 1) << found;
    EXPECT_TRUE(seen["gridApplied"].toBool()) << "print.css did not apply: " << found;
    if (row.withPicture) {
        EXPECT_TRUE(seen["hasImage"].toBool()) << found;
        EXPECT_EQ(seen["imageWidth"].toInt(), 600) << "the model picture did not load: " << found;
        EXPECT_GE(seen["imageShownWidth"].toDouble(), 400) << found;
    } else {
        EXPECT_FALSE(seen["hasImage"].toBool()) << found;
        EXPECT_TRUE(seen["noModel"].toBool()) << found;
    }
    EXPECT_EQ(seen["inputSections"].toInt(), 5) << found;
    EXPECT_EQ(seen["formulaLines"].toInt(), 12) << found;
    EXPECT_EQ(seen["valueLines"].toInt(), 12) << found;
    EXPECT_TRUE(seen["sideBySide"].toBool()) << "formula and value lines are not level: " << found;
    EXPECT_TRUE(seen["valuesRightOfFormulas"].toBool()) << found;
    EXPECT_TRUE(seen["printShownOnScreen"].toBool()) << found;
    EXPECT_TRUE(seen["printHiddenOnPaper"].toBool()) << found;
    const bool diagrams = !data->diagrams.isEmpty();
    EXPECT_EQ(seen["hasDiagrams"].toBool(), diagrams) << found;
    if (diagrams) {
        EXPECT_GE(seen["diagramWidth"].toDouble(), 0.9 * seen["columnWidth"].toDouble()) << found;
        EXPECT_GE(seen["diagramHeight"].toDouble(), seen["diagramWidth"].toDouble()) << found;
        EXPECT_TRUE(seen["labelsInside"].toBool()) << found;
        // The labels are the record's numbers: the largest moment with its place.
        QStringList labels;
        for (const QJsonValue& v : seen["diagramLabels"].toArray()) {
            labels << v.toString();
        }
        QString mmax = data->record.result(request::Quantity::Mmax).text;
        mmax.remove('-');
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
            [&](const QString& l) { return l.contains(mmax) && l.contains("at x = "); }))
            << "Mmax " << mmax.toStdString() << " not among " << labels.join(" | ").toStdString();
    }

    // On paper.
    const QString pdf = base.path() + "/report.pdf";
    const QString reportUrl =
        QUrl::fromLocalFile(report::reportPath(base.path())).toString(QUrl::FullyEncoded);
    const ProcessRun printed = runChromium({ "--no-pdf-header-footer", "--print-to-pdf=" + pdf, reportUrl });
    ASSERT_TRUE(printed.finished) << printed.failure.toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << printed.err.toStdString();

    const ProcessRun info = run("pdfinfo", { pdf });
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo failed (is poppler-utils installed?) " << info.err.toStdString();
    const QString infoText = QString::fromUtf8(info.out);
    // The calculation on the first page, the diagrams on the second.
    const QString pages = QStringLiteral(R"(Pages:\s+%1\n)").arg(diagrams ? 2 : 1);
    EXPECT_TRUE(infoText.contains(QRegularExpression(pages))) << infoText.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(infoText);
    ASSERT_TRUE(size.hasMatch()) << infoText.toStdString();
    const double pageW = size.captured(1).toDouble();
    const double pageH = size.captured(2).toDouble();
    EXPECT_NEAR(pageW, 595.3, 1.0) << "not A4";
    EXPECT_NEAR(pageH, 841.9, 1.0) << "not A4";

    // Every word of the page lies inside it, and the printed text has every
    // value line and note but not the Print button.
    const ProcessRun words = run("pdftotext", { "-bbox", pdf, "-" });
    ASSERT_EQ(words.exitCode, 0) << words.err.toStdString();
    const QString wordsText = QString::fromUtf8(words.out);
    const QRegularExpression box(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    QStringList printedWords;
    for (auto it = box.globalMatch(wordsText); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        printedWords << w.captured(5);
        EXPECT_GE(w.captured(1).toDouble(), 0.0) << w.captured(5).toStdString();
        EXPECT_GE(w.captured(2).toDouble(), 0.0) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(3).toDouble(), pageW)
            << "cut at the right edge: " << w.captured(5).toStdString();
        EXPECT_LE(w.captured(4).toDouble(), pageH) << "cut at the bottom: " << w.captured(5).toStdString();
    }
    const QString printedText = printedWords.join(' ');
    EXPECT_FALSE(printedWords.contains("Print")) << "the Print button is on paper";
    EXPECT_TRUE(printedWords.contains("Note"));
    // The first page holds what it held before the diagrams came.
    const ProcessRun first = run("pdftotext", { "-f", "1", "-l", "1", pdf, "-" });
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString firstPage = QString::fromUtf8(first.out).simplified();
    EXPECT_TRUE(firstPage.contains("Note"));
    EXPECT_FALSE(firstPage.contains("Shear force V")) << "a diagram on the first page";
    for (int i = 48; i < 60; ++i) { // the value lines, "<p> R1 = 4.0</p>", never wrapped
        const QString valueLine = lines[i].mid(4, lines[i].size() - 8);
        EXPECT_TRUE(printedText.contains(valueLine)) << "missing on paper: " << valueLine.toStdString();
        EXPECT_TRUE(firstPage.contains(valueLine)) << "not on the first page: " << valueLine.toStdString();
    }
    // The notes have lines of their own; a formula that wraps shares its
    // lines with the value beside it, so only its label is looked for.
    for (request::Quantity q : request::quantities) {
        const QString formula = data->record.result(q).formula;
        EXPECT_TRUE(printedText.contains(formula.section(' ', 0, 1)))
            << "missing on paper: " << formula.toStdString();
    }
    for (request::Auxiliary a : request::auxiliaries) {
        const QString formula = data->record.auxiliary(a);
        EXPECT_TRUE(printedText.contains(formula.simplified()))
            << "missing on paper: " << formula.toStdString();
    }

    if (!keepDir.isEmpty()) {
        const QString dest = keepDir + "/" + QString::fromStdString(row.tag);
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
        for (const QFileInfo& fi : QDir(base.path()).entryInfoList(QDir::Files)) {
            QFile::copy(fi.filePath(), dest + "/" + fi.fileName());
        }
        if (!data->modelPicture.isEmpty()) {
            const QString rel = data->modelPicture.mid(2);
            QDir().mkpath(dest + "/" + QFileInfo(rel).path());
            QFile::copy(base.path() + "/" + rel, dest + "/" + rel);
        }
        // The kept report refers to its picture by the old absolute path; give
        // it the new one.
        data->baseDir = dest;
        report::writeReport(report::reportPath(dest), report::reportLines(*data));
    }
}

// The self-contained report, alone in a folder: its stylesheet (the page
// break before the diagrams) and its picture come from inside the file.
TEST(SelfContained, renders_and_prints_from_a_folder_with_nothing_else_in_it)
{
    std::optional<report::ReportData> data =
        fromEngine("pp10", { .x = 3, .w = 2, .L1 = 2, .L2 = 4, .L3 = 2 });
    ASSERT_TRUE(data.has_value());
    const QString source = QStringLiteral(SPANLET_SOURCE_DIR);
    report::EmbeddedAssets assets;
    QFile css(source + "/resources/print.css");
    QFile png(source + "/resources/image/pp10/01.png");
    ASSERT_TRUE(css.open(QIODevice::ReadOnly) && png.open(QIODevice::ReadOnly));
    assets.stylesheet = css.readAll();
    assets.modelPicture = png.readAll();
    QTemporaryDir alone;
    const QString path = alone.filePath("beam.html");
    ASSERT_TRUE(report::writeReport(path, report::selfContainedLines(*data, assets)).ok);
    ASSERT_EQ(QDir(alone.path()).entryList(QDir::Files), QStringList { "beam.html" });

    const QString pdf =
        QDir::temp().filePath("spanlet-selfcontained-%1.pdf").arg(QCoreApplication::applicationPid());
    const ProcessRun printed = runChromium({ "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
        QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) });
    ASSERT_TRUE(printed.finished) << printed.failure.toStdString();
    const ProcessRun info = run("pdfinfo", { pdf });
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression(R"(Pages:\s+2\n)")))
        << info.out.toStdString();
    const ProcessRun text = run("pdftotext", { pdf, "-" });
    const QString words = QString::fromUtf8(text.out);
    EXPECT_TRUE(words.contains("R1 = " + data->record.result(request::Quantity::R1).text));
    EXPECT_TRUE(words.contains("Shear force V"));
    const ProcessRun images = run("pdfimages", { "-list", pdf });
    EXPECT_GE(QString::fromUtf8(images.out).count(QRegularExpression(R"(\n\s*\d+\s+\d+\s+image)")), 1)
        << "the model picture did not load: " << images.out.toStdString();
    QFile::remove(pdf);
}

const Inputs distributed { .x = 3, .w = 2, .L1 = 2, .L2 = 4, .L3 = 2 };

INSTANTIATE_TEST_SUITE_P(Cases, Browser,
    testing::Values(Row { "cantilever_distributed", "nf10", { .x = 2, .w = 2, .L1 = 1, .L2 = 2, .L3 = 1 } },
        Row { "cantilever_point_load", "nf1", { .W = 10, .x = 4, .L1 = 2, .L2 = 4 } },
        Row { "simply_supported_distributed", "pp10", distributed },
        Row { "propped_distributed", "pf10", distributed },
        Row { "fixed_fixed_distributed", "ff10", distributed }, Row { "longest_texts_all_notes", "", {} },
        Row { "no_diagram_set_chosen", "nf1", { .W = 10, .x = 4, .L1 = 2, .L2 = 4 }, false }),
    [](const testing::TestParamInfo<Row>& info) { return info.param.tag; });

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The diagrams are drawn with fonts: a GUI application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--keep=", 7) == 0) {
            keepDir = QDir(QString::fromLocal8Bit(argv[i] + 7)).absolutePath();
        }
    }
    chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty()) {
        std::puts("chromium is not on PATH: the browser test is skipped");
        return 77;
    }
    // The engine prints one line per calculation; it has no place here.
    std::fflush(stdout);
    return RUN_ALL_TESTS();
}
