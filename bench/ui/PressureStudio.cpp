// The Pressure Studio's test pad: 1,000 pen samples drawn one by one, each followed by the paint the pad asked
// for, as the event loop would deliver it before the next pen event (goal: median under 1 ms, slowest 5 % under 4 ms, within 2x of drawing the same dots with QPainter into a picture of
// the pad's size, the floor, same run); one fade tick (goal: under 1 ms); the heap an open Studio holds (goal:
// under 10 MB).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "dialogs/PressureStudioDlg.h"
#include "dialogs/PressureTestWnd.h"
#include "view/ui/TabletHandler.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kSamples = 1000;

// A wavy stroke across the pad, one point per sample.
QPointF StrokePoint(int i, QSize size)
{
    const double t = double(i) / kSamples;
    return {8 + t * (size.width() - 16), size.height() / 2.0 + std::sin(t * 25) * (size.height() / 3.0)};
}

void WithStudio(const std::function<void(CPressureStudioDlg&)>& act)
{
    TabletHandler tablet;
    CPressureStudioDlg studio(nullptr, &tablet);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        if (&dialog == &studio)
            act(studio);
        dialog.OnCancel();
    });
    studio.DoModal();
    CDialog::SetModalHook(previous);
}

struct Times {
    double median = 0, p95 = 0;
};

Times Spread(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return {};
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

// Counts the paint events a widget gets, so that the bench shows its samples were really painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

template <typename F> double Milliseconds(F&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each sample added and the pad's pending paint delivered at once, as a pen's events come.
void BM_PadSamplesWithRepaint(benchmark::State& state)
{
    Times times;
    bool shown = false;
    double paintsPerSample = 0;
    WithStudio([&](CPressureStudioDlg& studio) {
        CPressureTestWnd* pad = studio.GetTestPad();
        if (!pad)
            return;
        // Shown, so that each repaint really paints.
        pad->window()->show();
        QApplication::processEvents();
        shown = pad->isVisible();
        // The fade's timer does not run while the bench holds the loop; its ticks are measured on their own.
        pad->StopFading();
        const QSize size = pad->size();
        std::vector<double> ms;
        PaintCounter counter;
        pad->installEventFilter(&counter);
        for (auto _ : state) {
            ms.clear();
            pad->BeginStroke(StrokePoint(0, size));
            for (int i = 1; i < kSamples; ++i)
                ms.push_back(Milliseconds([&] {
                    pad->AddSample(StrokePoint(i, size));
                    QCoreApplication::sendPostedEvents();
                }));
            pad->EndStroke();
        }
        pad->removeEventFilter(&counter);
        paintsPerSample = double(counter.paints) / std::max<double>(1, double(state.iterations()) * (kSamples - 1));
        times = Spread(ms);
    });
    state.counters["median_ms"] = times.median;
    state.counters["p95_ms"] = times.p95;
    state.counters["shown"] = shown ? 1 : 0;
    state.counters["paints_per_sample"] = paintsPerSample;
}
BENCHMARK(BM_PadSamplesWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

// The floor: the same dots and joins drawn with QPainter into a picture of the pad's size.
void BM_PadSamplesQPainterFloor(benchmark::State& state)
{
    Times times;
    QSize size(300, 200);
    WithStudio([&](CPressureStudioDlg& studio) {
        if (CPressureTestWnd* pad = studio.GetTestPad()) {
            pad->window()->show();
            QApplication::processEvents();
            size = pad->size();
        }
    });
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        picture.fill(Qt::white);
        QPointF last = StrokePoint(0, size);
        for (int i = 1; i < kSamples; ++i)
            ms.push_back(Milliseconds([&] {
                QPainter painter(&picture);
                painter.setPen(QPen(QColor(0, 0, 255), 2 * CPressureTestWnd::kFullRadius, Qt::SolidLine, Qt::RoundCap));
                const QPointF at = StrokePoint(i, size);
                painter.drawLine(last, at);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 255));
                painter.drawEllipse(at, CPressureTestWnd::kFullRadius, CPressureTestWnd::kFullRadius);
                last = at;
            }));
    }
    times = Spread(ms);
    state.counters["median_ms"] = times.median;
    state.counters["p95_ms"] = times.p95;
}
BENCHMARK(BM_PadSamplesQPainterFloor)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

// One fade tick over a pad full of fresh ink: the stroke is drawn again before each tick, outside the timing,
// so that no tick meets ink already faded to white.
void BM_PadFadeTick(benchmark::State& state)
{
    WithStudio([&](CPressureStudioDlg& studio) {
        CPressureTestWnd* pad = studio.GetTestPad();
        if (!pad)
            return;
        const QSize size = pad->size();
        for (auto _ : state) {
            state.PauseTiming();
            pad->BeginStroke(StrokePoint(0, size));
            for (int i = 1; i < kSamples; ++i)
                pad->AddSample(StrokePoint(i, size));
            pad->EndStroke();
            pad->StopFading();
            state.ResumeTiming();
            pad->FadeStep();
        }
    });
}
BENCHMARK(BM_PadFadeTick)->Unit(benchmark::kMicrosecond)->Iterations(BenchIterations(200));

// The heap the open Studio holds with a stroke drawn, against before it was made.
void BM_StudioMemory(benchmark::State& state)
{
    double heldMB = 0;
    for (auto _ : state) {
        const long long start = bench_heap::LiveBytes();
        WithStudio([&](CPressureStudioDlg& studio) {
            if (CPressureTestWnd* pad = studio.GetTestPad()) {
                pad->BeginStroke(StrokePoint(0, pad->size()));
                for (int i = 1; i < 100; ++i)
                    pad->AddSample(StrokePoint(i, pad->size()));
                pad->EndStroke();
                pad->repaint();
            }
            heldMB = double(bench_heap::LiveBytes() - start) / (1024.0 * 1024.0);
        });
    }
    state.counters["studio_MB"] = heldMB;
}
BENCHMARK(BM_StudioMemory)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
