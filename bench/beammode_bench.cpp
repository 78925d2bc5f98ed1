// The Beam mode's editor and results with a beam of ten spans and fifty
// loads, on the offscreen platform: a beam set into the tables, one typed
// cell (the editor reads every cell again and builds the beam to mark what
// the request layer refuses), the beam read back, and the results tables
// filled. The figure to watch is the median of the repetitions.

#include "beammode/beameditor.h"
#include "beammode/beamresults.h"
#include "beamreport/beams.h" // tests/beamreport: the beams of its tests
#include "request/numberparse.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

request::BeamRequest tenSpans()
{
    return reporttest::tenSpansFiftyLoads();
}

void setBeam(benchmark::State& state)
{
    const request::BeamRequest beam = tenSpans();
    beammode::BeamEditor editor;
    for (auto _ : state) {
        editor.setRequest(beam);
    }
}
BENCHMARK(setBeam)->Repetitions(9)->ReportAggregatesOnly(true);

void typeOneCell(benchmark::State& state)
{
    beammode::BeamEditor editor;
    editor.setRequest(tenSpans());
    if (!editor.problem().isEmpty()) {
        state.SkipWithError(qPrintable(editor.problem()));
        return;
    }
    auto* loads = editor.findChild<QTableWidget*>(QStringLiteral("loads"));
    int i = 0;
    for (auto _ : state) {
        loads->item(20, 1)->setText(QString::number(10 + (++i % 7)));
    }
}
BENCHMARK(typeOneCell)->Repetitions(9)->ReportAggregatesOnly(true);

void readBeam(benchmark::State& state)
{
    beammode::BeamEditor editor;
    editor.setRequest(tenSpans());
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.request());
    }
}
BENCHMARK(readBeam)->Repetitions(9)->ReportAggregatesOnly(true);

void fillResults(benchmark::State& state)
{
    const auto model = request::build(tenSpans());
    if (!std::holds_alternative<request::Model>(model)) {
        state.SkipWithError(qPrintable(std::get<request::BeamRefusal>(model).reason));
        return;
    }
    const auto analysis = request::analyse(std::get<request::Model>(model));
    const request::Shown shown = request::present(std::get<request::Analysis>(analysis));
    beammode::BeamResults results;
    for (auto _ : state) {
        results.setShown(shown);
    }
}
BENCHMARK(fillResults)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
