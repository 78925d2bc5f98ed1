// The report action's own work: building the document's lines from the texts
// of one calculation, and writing report.html atomically (temporary file,
// write, fsync, rename) into a temporary directory.
#include "report/report.h"
#include "support/record_texts.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// A case with two auxiliary texts, as long as the engine's texts get.
report::ReportData sample(const QString& baseDir)
{
    report::ReportData d;
    d.record = testsupport::recordOf({ "W = 0.0", "x = 3.0", "w = 2.0", "Mo = 0.0", "L1 = 2.0", "L2 = 4.0",
                                         "L3 = 2.0", "L = 8.0", "Aw = 1.0", "Z = 1.0", "I = 1.0", "E = 1.0" },
        { "4.0", "4.0", "2.0", "11.0", "2.0", "11.0", "0.7", "4.0", "12.0", "4.0", "12.0", "0.76" },
        { "R1 = w * L2 / 2L * (L2 + 2L3)", "R2 = w * L2 / 2L * (2L1 + L2)", "Sx = abs{w(x-L1)-R1}",
            "Mx = abs{w/2 * (x-L1)^2 - R1 * x}", "Taux = Sx / Aw", "Sgmx = Mx / Z",
            "dx = 1/EI * {w/24*(x-L1)^4 - R1/6*x^3 + cx}", "Smax = abs(max(R1, R2))",
            "Mmax = abs{-R1 * (R1/2w + L1)} : [x=R1/w+L1]", "Taumax = Smax / Aw", "Sgmmax = Mmax / Z",
            "dmax = dx at zero slope : [x=xm]" },
        { "c = wL/12 * {(L2+L3)^2-L3^2} - w/24L * {(L2+L3)^4-L3^4}",
            "cdash = wL/6 * {(L2+L3)^3-L3^3} - w/24 * {(L2+L3)^4-L3^4}" });
    d.modelPicture = "./image/pp10/01.png";
    d.baseDir = baseDir;
    return d;
}

void buildLines(benchmark::State& state)
{
    const report::ReportData d = sample("/opt/spanlet");
    for (auto _ : state) {
        benchmark::DoNotOptimize(report::reportLines(d));
    }
}
BENCHMARK(buildLines);

void writeOneReport(benchmark::State& state)
{
    QTemporaryDir dir;
    const report::ReportData d = sample(dir.path());
    const QString path = report::reportPath(dir.path());
    for (auto _ : state) {
        const report::WriteOutcome outcome = report::writeReport(path, report::reportLines(d));
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(writeOneReport)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
