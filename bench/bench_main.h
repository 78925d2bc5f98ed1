#pragma once

// Shared by the benchmark programs: their run with standard output sent
// nowhere (the programs' own lines are part of the work being timed) and the
// figures on standard error.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

inline int runBenchmarksQuietly(int argc, char** argv)
{
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
