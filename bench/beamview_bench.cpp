// From a key event in an input to the end of the next paint of "Your beam",
// on the offscreen platform at 1280 by 720: the form rules, the coalesced live
// request through a silent sink, the exact solution and the drawing of the
// four views.
#include "bench_main.h"
#include "frontend/beamview.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

namespace {

frontend::SpanletScreen* screen = nullptr;

PaintCounter* counter = nullptr;

void keyToPaint(benchmark::State& state)
{
    QLineEdit* W = screen->input("W");
    bool typed = false;
    for (auto _ : state) {
        const int before = counter->paints;
        // A digit and its removal, in turn: every key changes the beam.
        QTest::keyClick(W, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
        while (counter->paints == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}
BENCHMARK(keyToPaint)->Repetitions(100)->Iterations(1)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWindow bench;
    if (!bench.open("Pin", "Fix",
            { { "W", "10" }, { "L1", "2" }, { "L2", "3" }, { "x", "1.5" }, { "Aw", "12.5" }, { "Z", "180" },
                { "I", "2400" }, { "E", "205000" } })) {
        return 1;
    }
    screen = bench.screen;
    screen->CalBtnClicked();
    PaintCounter paints;
    counter = &paints;
    screen->beamView()->installEventFilter(&paints);
    QCoreApplication::processEvents();
    screen->input("W")->setFocus();
    screen->input("W")->end(false);
    return runBenchmarksQuietly(argc, argv);
}
