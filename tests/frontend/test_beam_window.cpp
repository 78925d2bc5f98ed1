// The Beam mode through the real window: the two modes, Open as Beam for
// every single-load case, a long beam kept in a case file and read back,
// versions 1 and 2 opening in their modes, live solving with the last good
// drawing kept when the beam as typed is refused, and Copy results.

#include "beammode/beameditor.h"
#include "beammode/beamresults.h"
#include "calculate/catalogue.h"
#include "frontend/beamdiagram.h"
#include "frontend/beamscreen.h"
#include "frontend/casedocument.h"
#include "frontend/modes.h"
#include "request/casefile.h"
#include "request/units.h"
#include "support/gui_fixture.h"

#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

#include <cmath>

namespace {

// The window of the test with its two modes and a case document.
struct ModesWindow {
    Window win;
    frontend::Modes* modes = nullptr;
    frontend::CaseDocument* doc = nullptr;

    // The form leaves the main window before it goes into the two modes. takeCentralWidget hands
    // it over without deleting it, whereas setCentralWidget deletes the central widget it
    // replaces, which would destroy the form that Modes holds. The document is attached last, once
    // both it and the modes exist.
    ModesWindow()
    {
        QWidget* form = win.main.takeCentralWidget();
        modes = new frontend::Modes(win.screen, &win.main);
        Q_ASSERT(form == win.screen);
        win.main.setCentralWidget(modes);
        doc = new frontend::CaseDocument(&win.main, win.screen);
        doc->attach(modes);
    }
    frontend::BeamScreen* beam() const { return modes->beam(); }
};

// Ten spans with an overhang, fifty loads of every kind.
request::BeamRequest longBeam()
{
    // Supports stand at 0, 4, ... 40, the last one fixed, and the beam ends at 42. That makes ten
    // spans of 4 and an overhang of 2, which the tests count as 11 spans.
    request::BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    b.length = 0;
    for (int i = 0; i <= 10; ++i) {
        request::SupportRequest s;
        s.at = 4.0 * i;
        s.type = i == 10 ? request::SupportType::Fixed : request::SupportType::Pin;
        b.supports.push_back(s);
    }
    b.length = 42;
    b.EI = 50000;
    for (int i = 0; i < 50; ++i) {
        request::LoadRequest l;
        // Load positions run from 0.5 to 39.7. The last load, i = 49, is uniform from 39.7 to
        // 40.2, so it crosses the fixed support at 40 and reaches into the overhang.
        const double at = 0.5 + 0.8 * i;
        switch (i % 4) {
        case 0:
            l.type = request::LoadType::Point;
            l.value = 5 + i;
            l.at = at;
            break;
        case 1:
            l.type = request::LoadType::Uniform;
            l.value = 1.5;
            l.from = at;
            l.to = at + 0.5;
            break;
        case 2:
            l.type = request::LoadType::Linear;
            l.w1 = 0;
            l.w2 = 3;
            l.from = at;
            l.to = at + 0.7;
            break;
        default:
            l.type = request::LoadType::Couple;
            // Couples fall on i = 3, 7, 11, ... and alternate in sign: 3 % 8 is 3 and gives 4, 7 %
            // 8 is 7 and gives -4.
            l.value = i % 8 == 3 ? 4 : -4;
            l.at = at;
        }
        b.loads.push_back(l);
    }
    b.at = { 1.25, 20 };
    // The angle brackets show whether a text is passed on as typed: the copied results must begin
    // with exactly this project name.
    b.project = QStringLiteral("Hall <3>");
    b.title = QStringLiteral("Crane rail");
    return b;
}

// Runs pending events in three passes, so that work queued by one handler gets its turn in the
// next. The tests call it between typing into a table cell and reading the solved beam.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each test builds its own window, but the mode last used outlives a window and is read back by
// restoreMode. A test that depends on the starting mode has to set it itself.
class BeamWindowTest : public QObject {
    Q_OBJECT
private slots:
    void the_form_stays_and_the_beam_mode_is_built_when_shown();
    void open_as_beam_gives_each_cases_results();
    void a_long_beam_is_kept_in_a_case_file_and_read_back();
    void each_version_opens_in_its_mode();
    void edits_solve_at_once_and_a_refused_beam_keeps_its_drawing();
    void copy_results_gives_the_tables();
    void export_pdf_writes_the_mode_on_show();
};

void BeamWindowTest::the_form_stays_and_the_beam_mode_is_built_when_shown()
{
    ModesWindow w;
    QCOMPARE(w.modes->currentWidget(), static_cast<QWidget*>(w.win.screen));
    QVERIFY(w.modes->builtBeam() == nullptr);
    QCOMPARE(w.modes->tabText(0), QString("Formula sheet (one &load)"));
    QCOMPARE(w.modes->tabText(1), QString("&Beam"));
    // Switching the tab is what builds the Beam mode: builtBeam() is null before it and set after
    // it.
    w.modes->setCurrentIndex(1);
    QVERIFY(w.modes->builtBeam() != nullptr);
    QVERIFY(w.modes->beamActive());
    // The next window starts in the mode last used.
    ModesWindow next;
    next.modes->restoreMode();
    QVERIFY(next.modes->beamActive());
    // The earlier windows are still open here, so the mode must be remembered at the moment of the
    // switch and not when a window closes.
    next.modes->showForm();
    ModesWindow third;
    third.modes->restoreMode();
    QVERIFY(!third.modes->beamActive());
}

void BeamWindowTest::open_as_beam_gives_each_cases_results()
{
    ModesWindow w;
    w.win.screen->setUnits(*request::preset("kN-m"));
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        // Entries without pictures or without a load are passed over: the comparison below needs a
        // load of 10 in one of W, w and Mo.
        if (entry.pictureFolder.empty() || entry.load == calculate::LoadField::None) {
            continue;
        }
        const QString code = QString::fromLatin1(entry.code.data(), qsizetype(entry.code.size()));
        Request r { .A = request::supportChoice(entry.a),
            .B = request::supportChoice(entry.b),
            .L1 = "2",
            .L2 = "3",
            .x = "1.5",
            .Aw = "2.4e-3",
            .Z = "5.0e-4",
            .I = "8.0e-5",
            .E = "2.1e8" };
        (entry.load == calculate::LoadField::W          ? r.W
                : entry.load == calculate::LoadField::w ? r.w
                                                        : r.Mo) = "10";
        // The previous case left the window in the Beam mode. Going back to the form first makes
        // the beamActive() check below say something about this case.
        w.modes->showForm();
        setInputs(w.win, r);
        w.doc->openFormAsBeam();
        QVERIFY2(w.modes->beamActive(), qPrintable(code));
        frontend::BeamScreen* beam = w.beam();
        QVERIFY2(beam->current() && beam->shown(), qPrintable(code));
        QVERIFY(beam->isModified());
        const request::CalcRecord& record = *w.win.screen->lastRecord();
        const request::Shown& shown = *beam->shown();
        // R1 stands at A, or at B where the case reads from B.
        for (const request::ShownSupport& s : shown.supports) {
            // The inequality works as an exclusive or. In a case read from A, the support at 0
            // gives true and takes R1. In a mirrored case the same support gives false and takes
            // R2, while the support at the other end takes R1.
            const bool atR1 = (s.at == 0) != record.mirrored;
            const double R = *record.result(atR1 ? request::Quantity::R1 : request::Quantity::R2).exact;
            // The tolerance is relative, with 1e-12 added so that a reaction of zero does not
            // demand exact equality. For R = 6 the allowed difference is about 6e-9. The sign of
            // the force is compared as well.
            QVERIFY2(std::abs(s.force - R) <= 1e-9 * std::abs(R) + 1e-12,
                qPrintable(QStringLiteral("%1: %2 against %3").arg(code).arg(s.force).arg(R)));
        }
        const double Mmax = *record.result(request::Quantity::Mmax).exact;
        // The larger magnitude of the two extremes is taken, because the greatest moment may be
        // the negative one while Mmax is compared as a magnitude.
        const double M = std::max(std::abs(shown.moment.max.value), std::abs(shown.moment.min.value));
        QVERIFY2(std::abs(M - Mmax) <= 1e-9 * Mmax, qPrintable(code));
        QCOMPARE(beam->drawing()->hasBeam(), true);
    }
}

void BeamWindowTest::a_long_beam_is_kept_in_a_case_file_and_read_back()
{
    const QString path = QDir::temp().filePath(QStringLiteral("spanlet-long-beam.spanlet"));
    // The file has a fixed name in the shared temporary folder. A check that fails returns from
    // the test before the removal further down, so a file left by such a run is cleared here.
    QFile::remove(path);
    const request::BeamRequest b = longBeam();
    {
        // This window is destroyed at the end of the block, so what the second window shows can
        // only have come from the file.
        ModesWindow w;
        w.modes->showBeam();
        w.beam()->setRequest(b);
        QVERIFY(w.beam()->current());
        QCOMPARE(w.doc->saveTo(path), QString());
        QVERIFY(!w.beam()->isModified());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\"version\": 2"));
    ModesWindow w;
    QCOMPARE(w.doc->openPath(path), QString());
    QFile::remove(path);
    QVERIFY(w.modes->beamActive());
    const request::BeamRequest read = w.beam()->request();
    QCOMPARE(read.supports, b.supports);
    QCOMPARE(read.loads, b.loads);
    QCOMPARE(read.length, b.length);
    QCOMPARE(read.at, b.at);
    QCOMPARE(read.project, b.project);
    QVERIFY(w.beam()->current());
    // Ten spans and the overhang beyond the fixed end.
    QCOMPARE(w.beam()->shown()->spans.size(), std::size_t(11));
    QVERIFY(w.beam()->shown()->spans.back().overhang);
}

void BeamWindowTest::each_version_opens_in_its_mode()
{
    ModesWindow w;
    const QString one = w.win.dir.filePath(QStringLiteral("one.spanlet"));
    request::CaseFile form;
    form.inputs.A = QStringLiteral("Pin");
    form.inputs.B = QStringLiteral("Pin");
    // Every input is set to 1 and then w, Mo and L3 go back to 0. That leaves W = 1 as the one
    // load, since a case with more than one load is refused.
    for (request::Field f : request::fields) {
        form.inputs[f] = QStringLiteral("1");
    }
    form.inputs[request::Field::w] = QStringLiteral("0");
    form.inputs[request::Field::Mo] = QStringLiteral("0");
    form.inputs[request::Field::L3] = QStringLiteral("0");
    QFile f1(one);
    QVERIFY(f1.open(QIODevice::WriteOnly));
    f1.write(request::caseFileBytes(form));
    // Closing writes out what QFile still buffers. Without it openPath could read a file that is
    // cut short.
    f1.close();
    const QString two = w.win.dir.filePath(QStringLiteral("two.spanlet"));
    QFile f2(two);
    QVERIFY(f2.open(QIODevice::WriteOnly));
    f2.write(request::beamCaseFileBytes(longBeam()));
    f2.close();

    // The Beam case is opened first because a new window shows the form. In this order each of the
    // two openings has to change the mode.
    QCOMPARE(w.doc->openPath(two), QString());
    QVERIFY(w.modes->beamActive());
    QCOMPARE(w.doc->openPath(one), QString());
    QVERIFY(!w.modes->beamActive());
    QCOMPARE(w.win.screen->field("R1").isEmpty(), false);
}

void BeamWindowTest::edits_solve_at_once_and_a_refused_beam_keeps_its_drawing()
{
    ModesWindow w;
    w.modes->showBeam();
    request::BeamRequest b = longBeam();
    w.beam()->setRequest(b);
    // Read while the first load is still 5 at 0.5. That load lies between the supports at 0 and 4,
    // so raising it to 105 must change the first reaction.
    const double before = w.beam()->shown()->supports.front().force;
    auto* loads = w.beam()->findChild<QTableWidget*>(QStringLiteral("loads"));
    QVERIFY(loads != nullptr);
    // The first load is a point load: its value is the second column.
    loads->item(0, 1)->setText(QStringLiteral("105"));
    settle();
    QVERIFY(w.beam()->current());
    QVERIFY(w.beam()->isModified());
    QVERIFY(w.beam()->shown()->supports.front().force != before);
    const double solved = w.beam()->shown()->supports.front().force;
    // A text that is not a number makes the beam refused. The drawing and the results stay but are
    // no longer current, and shown() still gives the force solved for 105.
    loads->item(0, 1)->setText(QStringLiteral("ten"));
    settle();
    QVERIFY(!w.beam()->current());
    QVERIFY(w.beam()->drawing()->hasBeam());
    QVERIFY(!w.beam()->drawing()->current());
    QVERIFY(!w.beam()->results()->isCurrent());
    QCOMPARE(w.beam()->shown()->supports.front().force, solved);
    // A valid number after the refusal must make the beam and its drawing current again, without
    // setting the request anew.
    loads->item(0, 1)->setText(QStringLiteral("10"));
    settle();
    QVERIFY(w.beam()->current());
    QVERIFY(w.beam()->drawing()->current());
}

void BeamWindowTest::copy_results_gives_the_tables()
{
    ModesWindow w;
    w.modes->showBeam();
    w.beam()->setRequest(longBeam());
    w.beam()->copyResults();
    const QString text = QApplication::clipboard()->text();
    // The project and the title share the first line with a tab between them, which spreadsheets
    // read as two cells.
    QVERIFY(text.startsWith(QStringLiteral("Hall <3>\tCrane rail\n")));
    QVERIFY(text.contains(QStringLiteral("(kN)")));
    QVERIFY(text.contains(QLatin1Char('\t')));
}

void BeamWindowTest::export_pdf_writes_the_mode_on_show()
{
    ModesWindow w;
    const QString beamPdf = w.win.dir.filePath(QStringLiteral("beam.pdf"));
    const QString formPdf = w.win.dir.filePath(QStringLiteral("form.pdf"));
    w.modes->showBeam();
    w.beam()->setRequest(longBeam());
    // exportPdfTo is given only a path. Which report it writes depends on the mode on show, so
    // showBeam and showForm come before the two exports.
    QCOMPARE(w.doc->exportPdfTo(beamPdf).kind, frontend::CaseDocument::ReportSaved::Kind::Saved);
    w.modes->showForm();
    setInputs(w.win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    w.doc->setLetterPaper(true);
    QCOMPARE(w.doc->exportPdfTo(formPdf).kind, frontend::CaseDocument::ReportSaved::Kind::Saved);
    w.doc->setLetterPaper(false);
    for (const QString& path : { beamPdf, formPdf }) {
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so the check needs no PDF reader.
        QVERIFY(pdf.read(5) == "%PDF-");
    }
    // The pages' text, where poppler is there to read it.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        // QSKIP returns from the test function, so the checks below, the refused export included,
        // run only where pdftotext is installed.
        QSKIP("pdftotext is not installed");
    }
    QProcess read;
    // The "-" makes pdftotext write to standard output instead of to a file beside the PDF.
    read.start(pdftotext, { beamPdf, QStringLiteral("-") });
    QVERIFY(read.waitForFinished(30000));
    const QString text = QString::fromUtf8(read.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Crane rail")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("page 1 of")));
    // A beam that does not stand has nothing to report.
    w.modes->showBeam();
    auto* loads = w.beam()->findChild<QTableWidget*>(QStringLiteral("loads"));
    loads->item(0, 1)->setText(QStringLiteral("ten"));
    settle();
    QCOMPARE(w.doc->exportPdfTo(beamPdf).kind, frontend::CaseDocument::ReportSaved::Kind::Refused);
    // This class has no cleanup slot, so popups still open after the refusal are closed by hand.
    Window::closeAllPopups();
}

// The class is declared in a .cpp file, so the moc output included below is needed for its
// meta-object. Without it the slots could not be found and the program would not link.
SPANLET_GUI_TEST_MAIN(BeamWindowTest)
#include "test_beam_window.moc"
