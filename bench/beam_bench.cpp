// The beam solve at four sizes, interleaved in one run, and the ratios between their medians:
// - baselineSolveOnly and baselineOneLoad: the two-end solve as it stood before any beam was
//   solved, on the beam of diagram_bench's solveOnly (a propped cantilever under a point load, a
//   partial uniform load and a couple) and on one simple span under one point load;
// - twoEndSolve: the solveOnly beam through today's two-end API;
// - twoEndOneLoad and generalOneSpanOneLoad: one simple span under one point load, through the
//   two-end API and through solve() of the model;
// - tenSpans: 10 spans with 50 loads of every kind, solved with the extremes of the whole beam
//   and of each span;
// - hundredSpans: 100 spans with 500 loads, the same mix.
#include "baseline_two_end.h"
#include "beam/beam.h"
#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

beam::Solution twoEnd()
{
    const std::vector<beam::Load> loads = { beam::Load::point(12, 2.5), beam::Load::uniform(3, 4, 9),
        beam::Load::couple(-8, 6) };
    return beam::Solution(beam::Beam { beam::Support::Pin, beam::Support::Fixed, 10, 2e4 }, loads);
}

// A continuous beam of the given number of spans of uneven lengths, with an overhang at B, a
// fixed end at A, a spring, a settlement, a hinge on a span (the span beyond it held by two
// pins), an EI change, and five loads a span: a point load, a uniform load, a triangle, a
// trapezoid and a couple, of both signs.
beam::BeamModel continuous(int spans)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    beam::BeamModel m;
    double x = 0;
    std::vector<double> places { 0 };
    for (int i = 0; i < spans; ++i) {
        x += 4 + 4 * unit(random);
        places.push_back(x);
    }
    const double overhang = 1.5;
    m.length = x + overhang;
    m.supports.push_back(beam::BeamSupport::fixed(0));
    for (int i = 1; i <= spans; ++i) {
        if (i == 2) {
            m.supports.push_back(beam::BeamSupport::spring(places[i], 5e3));
        } else if (i == 3) {
            m.supports.push_back(beam::BeamSupport::pinned(places[i], 0.002));
        } else {
            m.supports.push_back(beam::BeamSupport::pinned(places[i]));
        }
    }
    if (spans >= 5) {
        m.hinges.push_back(places[4] + 0.3 * (places[5] - places[4]));
    }
    const double change = places[spans / 2];
    m.segments = { { 0, change, 2e4 }, { change, m.length, 3e4 } };
    for (int i = 0; i < spans; ++i) {
        const double a = places[i], l = places[i + 1] - a;
        const double sign = i % 2 == 0 ? 1 : -1;
        m.loads.push_back(beam::Load::point(10 * sign, a + 0.37 * l));
        m.loads.push_back(beam::Load::uniform(2, a + 0.1 * l, a + 0.6 * l));
        m.loads.push_back(beam::Load::linear(0, a + 0.2 * l, 3 * sign, a + 0.9 * l));
        m.loads.push_back(beam::Load::linear(1, a + 0.5 * l, 4, a + l));
        m.loads.push_back(beam::Load::couple(5 * sign, a + 0.8 * l));
    }
    return m;
}

void baselineSolveOnly(benchmark::State& state)
{
    const std::vector<beam::Load> loads = { beam::Load::point(12, 2.5), beam::Load::uniform(3, 4, 9),
        beam::Load::couple(-8, 6) };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            baseline::Solution(beam::Beam { beam::Support::Pin, beam::Support::Fixed, 10, 2e4 }, loads));
    }
}

void baselineOneLoad(benchmark::State& state)
{
    const beam::Load load = beam::Load::point(12, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            baseline::Solution(beam::Beam { beam::Support::Pin, beam::Support::Pin, 10, 2e4 }, load));
    }
}

void twoEndSolve(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(twoEnd());
    }
}

void twoEndOneLoad(benchmark::State& state)
{
    const beam::Load load = beam::Load::point(12, 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            beam::Solution(beam::Beam { beam::Support::Pin, beam::Support::Pin, 10, 2e4 }, load));
    }
}

void generalOneSpanOneLoad(benchmark::State& state)
{
    beam::BeamModel m;
    m.length = 10;
    m.EI = 2e4;
    m.supports = { beam::BeamSupport::pinned(0), beam::BeamSupport::pinned(10) };
    m.loads = { beam::Load::point(12, 4) };
    for (auto _ : state) {
        benchmark::DoNotOptimize(beam::solve(m));
    }
}

void solveContinuous(benchmark::State& state)
{
    const beam::BeamModel m = continuous(static_cast<int>(state.range(0)));
    if (!beam::solve(m)) {
        state.SkipWithError(beam::solve(m).refusal.sentence.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(beam::solve(m));
    }
}

} // namespace

BENCHMARK(baselineSolveOnly)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(baselineOneLoad)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(twoEndSolve)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(twoEndOneLoad)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(generalOneSpanOneLoad)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(solveContinuous)->Arg(10)->Arg(100)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return runInterleaved(argc, argv,
        { { "one span one load: solve() over the earlier two-end solve", "generalOneSpanOneLoad",
              "baselineOneLoad", 1.05 },
            { "10 spans 50 loads over the earlier solveOnly", "solveContinuous/10", "baselineSolveOnly", 17 },
            { "100 spans 500 loads over 10 spans 50 loads", "solveContinuous/100", "solveContinuous/10", 15 },
            { "one span one load: solve() over today's two-end API", "generalOneSpanOneLoad", "twoEndOneLoad",
                0, true },
            { "solveOnly: today's two-end API over the earlier solve", "twoEndSolve", "baselineSolveOnly", 0,
                true },
            { "10 spans 50 loads over today's solveOnly", "solveContinuous/10", "twoEndSolve", 0, true } },
        58);
}
