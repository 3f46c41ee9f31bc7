// The studio: switching between two open projects (the panes take the other project, the layout is kept), the
// reset of the workspace, and the memory the dock farm and its panes add to a main window.
#include "bench/ui/StartupScreenOff.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "platform/ui/MDIChildWnd.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// One started program is shared by the benchmarks and the memory report, so each must leave it as
// it found it.
std::unique_ptr<MivoApplication> s_studioApp;
// Not owned: the windows belong to the program. Index 0 is the project open after start-up, index
// 1 the one made by OnFileNew.
CMDIChildWnd* s_projectWindows[2] = {nullptr, nullptr};

// The program started with two projects open, the window shown.
CMainFrame* StudioFrame()
{
    if (s_studioApp)
        return s_studioApp->GetMainFrame();
    s_studioApp = std::make_unique<MivoApplication>();
    // Has to come before InitInstance, which would otherwise wait at the modal start-up screen.
    SwitchStartupScreenOff();
    if (!s_studioApp->InitInstance())
        return nullptr;
    CMainFrame* frame = s_studioApp->GetMainFrame();
    frame->GetWidget()->resize(1400, 900);
    frame->GetWidget()->show();
    // Taken before OnFileNew, because the new project then becomes the active one.
    s_projectWindows[0] = frame->MDIGetActive();
    s_studioApp->OnFileNew();
    s_projectWindows[1] = frame->MDIGetActive();
    QCoreApplication::processEvents();
    return frame;
}

void BM_SwitchBetweenTwoProjects(benchmark::State& state)
{
    CMainFrame* frame = StudioFrame();
    if (!frame || !frame->GetDockFarm() || !s_projectWindows[0] || !s_projectWindows[1]) {
        state.SkipWithError("the program did not start with two projects");
        return;
    }
    // Project 1 is active after start-up, so beginning with 0 makes the first activation a real
    // switch. An even number of iterations ends on project 1 again, ready for the next benchmark.
    int next = 0;
    for (auto _ : state) {
        frame->MDIActivate(s_projectWindows[next]);
        // Inside the timed loop, so that updates the panes put in the event queue count towards
        // the switch.
        QCoreApplication::processEvents();
        next = 1 - next;
    }
}
BENCHMARK(BM_SwitchBetweenTwoProjects)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

// The same switch with the studio hidden: what the switch costs without the panes.
void BM_SwitchBetweenTwoProjectsStudioHidden(benchmark::State& state)
{
    CMainFrame* frame = StudioFrame();
    if (!frame || !frame->GetDockFarm() || !s_projectWindows[0] || !s_projectWindows[1]) {
        state.SkipWithError("the program did not start with two projects");
        return;
    }
    // Hidden before the loop and shown again after it, so that neither is timed and the next
    // benchmark finds the studio visible.
    frame->GetDockFarm()->SetPanesVisible(false);
    int next = 0;
    for (auto _ : state) {
        frame->MDIActivate(s_projectWindows[next]);
        QCoreApplication::processEvents();
        next = 1 - next;
    }
    frame->GetDockFarm()->SetPanesVisible(true);
}
BENCHMARK(BM_SwitchBetweenTwoProjectsStudioHidden)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

void BM_ResetWorkspace(benchmark::State& state)
{
    CMainFrame* frame = StudioFrame();
    if (!frame || !frame->GetDockFarm()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        // The layout is not disturbed between iterations, so from the second one on this times the
        // reset of a workspace that was just reset.
        frame->GetDockFarm()->ResetLayout();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ResetWorkspace)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(40));

long long ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    long long pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, both in pages; the first
    // is read just to get past it. Pages are taken as 4,096 bytes, so 25,600 resident pages give
    // 100 MB. An unreadable file gives 0.
    QTextStream(&statm) >> pages >> resident;
    return resident * 4096;
}

// A second studio made on the same window, shown, measured and taken down again.
void ReportStudioMemory()
{
    CMainFrame* frame = StudioFrame();
    if (!frame)
        return;
    // Both readings come after StudioFrame, so starting the program is not counted, even when no
    // benchmark has started it yet.
    const long long heapBefore = bench_heap::LiveBytes();
    const long long residentBefore = ResidentBytes();
    {
        // The block ends the farm's life before the events below are processed. The figures are
        // read inside it, while the farm and its panes exist.
        MivoDockFarm farm(frame, 0, 0);
        farm.OnFrameCreated();
        QCoreApplication::processEvents();
        std::printf("Farm and panes: %.2f MB on the heap, %.2f MB resident\n",
                    double(bench_heap::LiveBytes() - heapBefore) / (1024.0 * 1024.0),
                    double(ResidentBytes() - residentBefore) / (1024.0 * 1024.0));
    }
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Runs after the peak has been reported, so the second farm cannot raise that figure.
    ReportStudioMemory();
    if (s_studioApp && s_studioApp->IsStarted())
        s_studioApp->ExitInstance();
    // The program is a global that would otherwise outlive app. Resetting it here destroys its
    // windows while the QApplication still exists.
    s_studioApp.reset();
    return result;
}
