// One calculate request through the real screen: from the calculate handler
// to the published result fields, on the offscreen platform.
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

namespace {

frontend::SpanletScreen* screen = nullptr;

void calculateRequest(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen->CalBtnClicked());
    }
}
BENCHMARK(calculateRequest);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!frontend::prepareData({ dir.path(), true }, nullptr)) {
        return 1;
    }
    QMainWindow window;
    window.resize(1280, 720);
    screen = new frontend::SpanletScreen(&window);
    window.setCentralWidget(screen);
    window.show();
    screen->support("A")->setCurrentText("Pin");
    screen->support("B")->setCurrentText("Fix");
    const std::pair<const char*, const char*> inputs[] = { { "w", "2" }, { "L1", "2" }, { "L2", "4" },
        { "L3", "2" }, { "x", "3" }, { "Aw", "1" }, { "Z", "1" }, { "I", "1" }, { "E", "1" } };
    for (const auto& [name, text] : inputs) {
        screen->input(name)->setText(text);
    }
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Standard output is gone; the figures go to standard error.
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
