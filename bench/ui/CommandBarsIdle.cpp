// The main window's command bars: the start of the program with its bars and icons, the idle update pass over
// every control of every visible bar through the command routing, the same controls' states set directly on
// their actions, and the bytes the loaded icons hold.
#include "bench/ui/StartupScreenOff.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "bench/BenchSupport.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageManager.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both benchmarks run against one program instance, which the first call of StartedFrame starts
// and later calls reuse. VisibleControls picks the controls: one benchmark only counts them and
// times the frame's own update pass, the other sets their actions in a plain loop. After the runs,
// main prints the start time and icon figures, then ends the instance while the QApplication still
// exists.
std::unique_ptr<MivoApplication> s_benchApp;
double s_startMs = 0;

CMainFrame* StartedFrame()
{
    // A second call neither starts nor times again, so s_startMs keeps the figure of the one
    // start.
    if (s_benchApp)
        return s_benchApp->GetMainFrame();
    QElapsedTimer timer;
    timer.start();
    s_benchApp = std::make_unique<MivoApplication>();
    SwitchStartupScreenOff();
    if (!s_benchApp->InitInstance())
        return nullptr;
    // Events queued during InitInstance are handled before the clock is read, so their work counts
    // as start time.
    QCoreApplication::processEvents();
    s_startMs = double(timer.nsecsElapsed()) / 1e6;
    return s_benchApp->GetMainFrame();
}

std::vector<CXTPControl*> VisibleControls(CXTPCommandBars& bars)
{
    std::vector<CXTPControl*> controls;
    for (int b = 0; b < bars.GetCount(); ++b) {
        CXTPToolBar* bar = bars.GetAt(b);
        if (!bar || !bar->IsVisible())
            continue;
        for (int i = 0; i < bar->GetControls()->GetCount(); ++i) {
            // Entries without a positive id are left out; a command shown on two visible bars
            // counts twice.
            if (CXTPControl* control = bar->GetControls()->GetAt(i); control && control->GetID() > 0)
                controls.push_back(control);
        }
    }
    return controls;
}

void BM_IdlePassThroughRouting(benchmark::State& state)
{
    CMainFrame* frame = StartedFrame();
    if (!frame || !frame->GetCommandBars()) {
        state.SkipWithError("the program did not start");
        return;
    }
    state.counters["controls"] = double(VisibleControls(*frame->GetCommandBars()).size());
    for (auto _ : state)
        frame->GetCommandBars()->UpdateCommandBars(frame);
}
BENCHMARK(BM_IdlePassThroughRouting)->Unit(benchmark::kMillisecond);

void BM_SameStatesSetDirectly(benchmark::State& state)
{
    CMainFrame* frame = StartedFrame();
    if (!frame || !frame->GetCommandBars()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::vector<CXTPControl*> controls = VisibleControls(*frame->GetCommandBars());
    bool flip = false;
    for (auto _ : state) {
        // Flipping makes every pass a real change, since QAction does nothing when the enabled
        // state stays the same.
        flip = !flip;
        for (CXTPControl* control : controls) {
            control->GetAction()->setEnabled(flip);
            control->GetAction()->setChecked(false);
        }
    }
}
BENCHMARK(BM_SameStatesSetDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    // Starts the program here if a filter left out both benchmarks, so the start time is still
    // measured.
    if (CMainFrame* frame = StartedFrame(); frame && frame->GetCommandBars()) {
        const CXTPImageManager* images = frame->GetCommandBars()->GetImageManager();
        std::printf("Start with bars and icons: %.1f ms\n", s_startMs);
        std::printf("Icons loaded: %d sets, %.2f MB\n", images ? images->GetIconSetCount() : 0,
                    images ? double(images->GetBytes()) / (1024.0 * 1024.0) : 0.0);
    }
    if (s_benchApp && s_benchApp->IsStarted())
        s_benchApp->ExitInstance();
    // Must go before main returns, because a static would otherwise outlive the local
    // QApplication.
    s_benchApp.reset();
    return result;
}
