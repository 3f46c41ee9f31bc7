#pragma once
// What every bench program shares: the peak resident size and a main that runs the benchmarks, then prints it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

// Peak resident size of the process so far, in MB (ru_maxrss is in KiB on Linux).
inline double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs the benchmarks named on the command line, then prints the run's peak memory under the given label.
inline int RunBenchmarksAndReportPeak(int argc, char** argv, const char* label = "Peak memory (ru_maxrss)")
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%s: %.1f MB\n", label, PeakResidentMB());
    return 0;
}
