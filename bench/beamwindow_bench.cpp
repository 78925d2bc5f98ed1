// From an edit committed in the Beam mode's loads table (what Enter does to a
// digit typed into a cell) to the end of the next paint of the drawing,
// for ten spans with fifty loads, beside the single-load form's keystroke to
// the next paint of "Your beam", in one run on the offscreen platform at
// 1920 by 1080.
#include "beamreport/beams.h" // tests/beamreport: the beams of its tests
#include "bench_main.h"
#include "frontend/beamdiagram.h"
#include "frontend/beamscreen.h"
#include "frontend/beamview.h"
#include "frontend/modes.h"
#include "window_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QTableWidget>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

BenchWindow* bench = nullptr;
frontend::Modes* modes = nullptr;
PaintCounter* formPaints = nullptr;
PaintCounter* beamPaints = nullptr;

void waitForPaint(const PaintCounter* counter, int before)
{
    while (counter->paints == before) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void formKeyToPaint(benchmark::State& state)
{
    modes->showForm();
    QLineEdit* W = bench->screen->input("W");
    W->setFocus();
    W->end(false);
    QCoreApplication::processEvents();
    static bool typed = false; // across repetitions
    for (auto _ : state) {
        const int before = formPaints->paints;
        QTest::keyClick(W, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        waitForPaint(formPaints, before);
    }
}
BENCHMARK(formKeyToPaint)->Repetitions(50)->Iterations(1)->ReportAggregatesOnly(true)->UseRealTime();

void beamKeyToPaint(benchmark::State& state)
{
    modes->showBeam();
    auto* loads = modes->beam()->findChild<QTableWidget*>(QStringLiteral("loads"));
    QCoreApplication::processEvents();
    static int i = 0; // across repetitions: every edit changes the beam
    for (auto _ : state) {
        const int before = beamPaints->paints;
        // What a cell's editor does when Enter commits a typed digit.
        loads->item(0, 1)->setText(QString::number(10 + (++i % 7)));
        waitForPaint(beamPaints, before);
    }
}
BENCHMARK(beamKeyToPaint)->Repetitions(50)->Iterations(1)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWindow window;
    if (!window.open("Pin", "Fix",
            { { "W", "10" }, { "L1", "2" }, { "L2", "3" }, { "x", "1.5" }, { "Aw", "12.5" }, { "Z", "180" },
                { "I", "2400" }, { "E", "205000" } })) {
        return 1;
    }
    bench = &window;
    QWidget* form = window.window.takeCentralWidget();
    frontend::Modes twoModes(static_cast<frontend::SpanletScreen*>(form), &window.window);
    window.window.setCentralWidget(&twoModes);
    window.window.resize(1920, 1080);
    modes = &twoModes;
    window.screen->CalBtnClicked();
    modes->beam()->setRequest(reporttest::tenSpansFiftyLoads());
    PaintCounter f;
    PaintCounter b;
    formPaints = &f;
    beamPaints = &b;
    window.screen->beamView()->installEventFilter(&f);
    modes->beam()->drawing()->installEventFilter(&b);
    QCoreApplication::processEvents();
    const int status = runBenchmarksQuietly(argc, argv);
    window.window.takeCentralWidget();
    return status;
}
