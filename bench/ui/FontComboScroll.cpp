// The text bar's font combo with every installed family: one scroll frame of its open list (a page down, the
// list drawn, each family in its own face) over the whole list (goal: under 16 ms a frame, the slowest 5 % too).
#include "bench/BenchSupport.h"
#include "controls/XtpFontFaceComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double s_meanMs = 0;
double s_slowMs = 0;
int s_families = 0;

void BM_FontComboScrollFrame(benchmark::State& state)
{
    XtpFontFaceComboBox combo;
    combo.GetAction();
    QComboBox* widget = combo.GetComboWidget();
    if (!widget || widget->count() == 0) {
        state.SkipWithError("no font combo or no fonts");
        return;
    }
    widget->resize(200, 24);
    widget->showPopup();
    QAbstractItemView* list = widget->view();
    QScrollBar* bar = list->verticalScrollBar();
    QImage frame(list->viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        list->viewport()->render(&frame);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    widget->hidePopup();
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (const double ms : frames)
        total += ms;
    s_meanMs = frames.empty() ? 0 : total / double(frames.size());
    s_slowMs = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    s_families = combo.GetCount();
    state.counters["lines"] = double(s_families);
    state.counters["slowest_5pc_ms"] = s_slowMs;
}
// Enough frames to pass the whole list of a machine with many fonts once.
BENCHMARK(BM_FontComboScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(400));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int result = RunBenchmarksAndReportPeak(argc, argv, "Peak memory with the font combo open (ru_maxrss)");
    std::printf("Font combo scroll frame over %d lines: mean %.2f ms, slowest 5 %% %.2f ms\n", s_families, s_meanMs,
                s_slowMs);
    return result;
}
