#pragma once

// Shared by the benchmark programs: their run with standard output sent
// nowhere (the programs' own lines are part of the work being timed) and the
// figures on standard error; and a run whose repetitions are interleaved,
// followed by the ratios of medians its targets are stated in.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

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

// One ratio after the run: the median of a over the median of b (benchmark
// names with their arguments, "solveContinuous/10"), with the target it must
// stay under, none when limit is 0.
struct MedianRatio {
    const char* what;
    std::string a, b;
    double limit = 0;
    bool besideOnly = false; // printed under "and beside them:"
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<MedianRatio> ratios, int width)
        : m_ratios(std::move(ratios))
        , m_width(width)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.function_name
                    + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool beside = false;
        for (const MedianRatio& r : m_ratios) {
            if (r.besideOnly && !beside) {
                std::printf("and beside them:\n");
                beside = true;
            }
            if (m_medians.count(r.a) == 0 || m_medians.count(r.b) == 0) {
                continue;
            }
            const double ratio = m_medians[r.a] / m_medians[r.b];
            if (r.limit > 0) {
                std::printf("%-*s %8.3f  (at most %g)\n", m_width, r.what, ratio, r.limit);
            } else {
                std::printf("%-*s %8.3f\n", m_width, r.what, ratio);
            }
        }
    }

private:
    std::vector<MedianRatio> m_ratios;
    int m_width;
    std::map<std::string, double> m_medians;
};

// Runs the benchmarks with their repetitions interleaved, so that a slow
// moment of a shared machine falls on each alike, and then the ratios.
inline int runInterleaved(int argc, char** argv, std::vector<MedianRatio> ratios, int width)
{
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter(std::move(ratios), width);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
