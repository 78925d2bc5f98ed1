// One full engine request per case method: construct Results, read the twelve
// accessors and SubFmla. Standard output goes to /dev/null while it runs.
#include "calculate/calculate.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Request {
    const char* code;
    double W, x, w, Mo, L1, L2, L3;
};

constexpr Request requests[] = {
    { "nf1", 10, 4, 0, 0, 2, 4, 0 },
    { "nf10", 0, 2, 2, 0, 1, 2, 1 },
    { "nf100", 0, 4, 0, 10, 2, 4, 0 },
    { "pp1", 10, 1, 0, 0, 2, 3, 0 },
    { "pp10", 0, 3, 2, 0, 2, 4, 2 },
    { "pp100", 0, 1, 0, 12, 2, 4, 0 },
    { "pf1", 10, 1, 0, 0, 2, 3, 0 },
    { "pf10", 0, 3, 2, 0, 2, 4, 2 },
    { "pf100", 0, 1, 0, 10, 2, 4, 0 },
    { "ff1", 10, 1, 0, 0, 2, 3, 0 },
    { "ff10", 0, 3, 2, 0, 2, 4, 2 },
    { "ff100", 0, 1, 0, 10, 2, 4, 0 },
};

void engineRequest(benchmark::State& state)
{
    const Request& rq = requests[state.range(0)];
    state.SetLabel(rq.code);
    const std::string code = rq.code;
    const double L = (rq.L1 + rq.L2) + rq.L3;
    for (auto _ : state) {
        calculate::Results r(rq.W, rq.x, rq.w, rq.Mo, rq.L1, rq.L2, rq.L3, L, 2.0, 3.0, 100.0, 1.0, code);
        benchmark::DoNotOptimize(r.Reaction1());
        benchmark::DoNotOptimize(r.Reaction2());
        benchmark::DoNotOptimize(r.ShearX());
        benchmark::DoNotOptimize(r.MomentX());
        benchmark::DoNotOptimize(r.TauX());
        benchmark::DoNotOptimize(r.SgmX());
        benchmark::DoNotOptimize(r.DeflectionX());
        benchmark::DoNotOptimize(r.ShearMax());
        benchmark::DoNotOptimize(r.MomentMax());
        benchmark::DoNotOptimize(r.TauMax());
        benchmark::DoNotOptimize(r.SgmMax());
        benchmark::DoNotOptimize(r.DeflectionMax());
        benchmark::DoNotOptimize(r.SubFmla());
    }
}
BENCHMARK(engineRequest)->DenseRange(0, std::size(requests) - 1);

} // namespace

int main(int argc, char** argv)
{
    // The completion line of each request is part of the work; send it nowhere.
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
