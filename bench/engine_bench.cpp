// One full engine request per case method: construct Results, read the twelve
// accessors and SubFmla. Standard output goes to /dev/null while it runs.
#include "bench_main.h"
#include "calculate/calculate.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One geometry per load field, run for every case of the catalogue that has
// formulas.
struct Request {
    double W, x, w, Mo, L1, L2, L3;
};

Request requestFor(calculate::LoadField load)
{
    switch (load) {
    case calculate::LoadField::W:
        return { 10, 1, 0, 0, 2, 3, 0 };
    case calculate::LoadField::w:
        return { 0, 3, 2, 0, 2, 4, 2 };
    case calculate::LoadField::Mo:
    case calculate::LoadField::None:
        break;
    }
    return { 0, 1, 0, 10, 2, 4, 0 };
}

// The cases with pictures and formulas, in the catalogue's order; the
// mirrored codes run the same methods and are left out.
std::vector<const calculate::CaseEntry*> benchCases()
{
    std::vector<const calculate::CaseEntry*> cases;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (!entry.mirrored && !entry.pictureFolder.empty()) {
            cases.push_back(&entry);
        }
    }
    return cases;
}

const std::vector<const calculate::CaseEntry*> cases = benchCases();

void engineRequest(benchmark::State& state)
{
    const calculate::CaseEntry& entry = *cases[static_cast<std::size_t>(state.range(0))];
    const Request rq = requestFor(entry.load);
    state.SetLabel(std::string(entry.code));
    const std::string code(entry.code);
    const double L = (rq.L1 + rq.L2) + rq.L3;
    for (auto _ : state) {
        calculate::Results r(rq.W, rq.x, rq.w, rq.Mo, rq.L1, rq.L2, rq.L3, L, 2.0, 3.0, 100.0, 1.0, code);
        benchmark::DoNotOptimize(r.all());
        benchmark::DoNotOptimize(r.SubFmla());
    }
}
BENCHMARK(engineRequest)->DenseRange(0, static_cast<int>(cases.size()) - 1);

} // namespace

int main(int argc, char** argv)
{
    // The completion line of each request is part of the work, printed by
    // the default sink.
    return runBenchmarksQuietly(argc, argv);
}
