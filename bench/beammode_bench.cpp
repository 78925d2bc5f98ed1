// The Beam mode's editor and results with a beam of ten spans and fifty
// loads, on the offscreen platform: a beam set into the tables, one typed
// cell (the editor reads every cell again and builds the beam to mark what
// the request layer refuses), the beam read back, and the results tables
// filled. The figure to watch is the median of the repetitions.

#include "beammode/beameditor.h"
#include "beammode/beamresults.h"
#include "request/numberparse.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

request::BeamRequest tenSpans()
{
    request::BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    for (int i = 0; i <= 10; ++i) {
        request::SupportRequest s;
        s.at = 2.5 * i + (i > 0 ? 0.35 : 0);
        s.type = i % 3 == 2 ? request::SupportType::Spring : request::SupportType::Pin;
        if (s.type == request::SupportType::Spring) {
            s.k = 2e4;
        }
        b.supports.push_back(s);
    }
    b.length = b.supports.back().at;
    b.EI = 4.2e4;
    for (int i = 0; i < 50; ++i) {
        request::LoadRequest l;
        l.type = static_cast<request::LoadType>(i % 4);
        const double x = 0.5 * i + 0.1;
        l.value = 10 + i;
        l.at = x;
        l.from = x;
        l.to = std::min(x + 1.2, b.length);
        l.w1 = 1;
        l.w2 = 4;
        b.loads.push_back(l);
    }
    b.at = { 1, 12.5 };
    return b;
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
