// One calculate request through the real screen: from the calculate handler
// to the published result fields, on the offscreen platform.
#include "bench_main.h"
#include "window_fixture.h"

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
    BenchWindow bench;
    if (!bench.open("Pin", "Fix",
            { { "w", "2" }, { "L1", "2" }, { "L2", "4" }, { "L3", "2" }, { "x", "3" }, { "Aw", "1" },
                { "Z", "1" }, { "I", "1" }, { "E", "1" } })) {
        return 1;
    }
    screen = bench.screen;
    return runBenchmarksQuietly(argc, argv);
}
