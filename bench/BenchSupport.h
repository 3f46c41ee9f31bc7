#pragma once
// What every bench program shares: the peak resident size and a main that runs the benchmarks, then prints it.
#include "platform/kernel/HeapTuning.h"
#include "platform/win/Point.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <cstring>

// Every bench keeps freed memory as the program does (its main tunes the heap first thing).
inline const bool kBenchHeapTuned = [] {
    Kernel::TuneHeapForDrawing();
    return true;
}();

// A short run (MIVORA_BENCH_SHORT set and not "0", as the sanitizer pass runs every bench): each bench goes through
// its paths once at a hundredth of its sizes. A normal run keeps its sizes, so its figures are unchanged.
inline bool BenchShortRun()
{
    const char* value = std::getenv("MIVORA_BENCH_SHORT");
    return value && *value && std::strcmp(value, "0") != 0;
}

// A bench's size (entries, objects, iterations of its own), shrunk in a short run.
inline std::int64_t BenchSize(std::int64_t full) { return BenchShortRun() ? std::max<std::int64_t>(1, full / 100) : full; }

// A benchmark's fixed number of iterations: one in a short run.
inline benchmark::IterationCount BenchIterations(benchmark::IterationCount full) { return BenchShortRun() ? 1 : full; }

// Peak resident size of the process so far, in MB (ru_maxrss is in KiB on Linux).
inline double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Resident size of the process now, in MB. Unlike a count of operator new, it also sees what libraries allocate with
// malloc themselves (Qt's strings and byte arrays among them).
inline double ResidentMB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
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

// The rounded box the drawing benches use: the top, right, bottom and left mid-points of (x, y, w, h) joined by four
// cubics pulled out to the corners; the start point, then three points per cubic.
inline std::array<CPoint, 13> RoundedBoxCubics(int x, int y, int w, int h)
{
    const int cx = x + w / 2, cy = y + h / 2;
    return {CPoint(cx, y),        CPoint(x + w, y),     CPoint(x + w, y), CPoint(x + w, cy),
            CPoint(x + w, y + h), CPoint(x + w, y + h), CPoint(cx, y + h), CPoint(x, y + h),
            CPoint(x, y + h),     CPoint(x, cy),        CPoint(x, y),      CPoint(x, y),
            CPoint(cx, y)};
}

// A bench program's one fixture of type T, made on first use. DropBenchFixture<T>() ends it before the
// application does: a view or document must not outlive its windowing.
template <class T>
std::unique_ptr<T>& BenchFixtureSlot()
{
    static std::unique_ptr<T> slot;
    return slot;
}

template <class T>
T& BenchFixture()
{
    std::unique_ptr<T>& slot = BenchFixtureSlot<T>();
    if (!slot)
        slot = std::make_unique<T>();
    return *slot;
}

template <class T>
void DropBenchFixture()
{
    BenchFixtureSlot<T>().reset();
}

// Runs work in a child process, so that its memory peak is its own, and reads back the figures it returns (a plain
// struct with a peakMB, which the child's peak resident size fills in); a child that fails gives default figures.
template <class Figures>
Figures BenchInChild(const std::function<Figures()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Figures f = work();
        f.peakMB = PeakResidentMB();
        (void)!write(pipeEnds[1], &f, sizeof f);
        _exit(0);
    }
    close(pipeEnds[1]);
    Figures f;
    if (read(pipeEnds[0], &f, sizeof f) != sizeof f)
        f = Figures();
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return f;
}
