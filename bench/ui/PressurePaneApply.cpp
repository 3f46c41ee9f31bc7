// The Pressure pane's apply on 500 selected brush strokes: one "Pressure Edit" step giving each line the pane's
// profile (goal: under 100 ms), beside the line-width command on the same selection (the baseline, same run, old
// and new alternating in each iteration; goal: within 1.5x of it). The stack is emptied between iterations
// outside the timing, so that each step starts from the same stack.
#include "bench/ui/ViewBenchSupport.h"
#include "commands/CmdSetLineStyle.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "panes/PressurePane.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/ui/ProfileWnd.h"

#include <QApplication>
#include <QSpinBox>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPaneStrokes = 500;

// An open wavy curve, brushed.
CPtr<CBaseDo> BrushStroke(int i, const CPtr<OrvexGDI::CStroke_Brush>& brush)
{
    const int x = 2000 + 9000 * (i % 25);
    const int y = 2000 + 6000 * (i / 25);
    O2DCurve curve;
    curve.StartCurve(CPoint(x, y));
    curve.AddCubicSimple(CPoint(x + 2000, y - 1500), CPoint(x + 4000, y + 1500), CPoint(x + 6000, y), O2DCurve::kSmooth,
                         O2DCurve::kSmooth);
    CPtr<CBaseDo> stroke(MakePtr<CPolyCurveDo>(curve));
    OrvexGDI::CLineStyleStroke line(800.0 + i % 5);
    line.GetStroke().SetBrush(brush);
    stroke->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    return stroke;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PressurePaneApplyBesideLineWidth(benchmark::State& state)
{
    CVantilDoc doc;
    CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 240000, 130000));
    doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    const auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    std::vector<CPtr<CBaseDo>> strokes;
    for (int i = 0; i < kPaneStrokes; ++i) {
        strokes.push_back(BrushStroke(i, brush));
        layer->AddObject(strokes.back());
    }
    doc.GetSelection()->SetObjects(strokes, 0);
    const std::unique_ptr<CVantilView> view = OpenBenchView(doc, 800, 600);

    CWnd host;
    host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
    PressurePane pane;
    pane.Create(&host);
    pane.MoveWindow(0, 0, 250, 250);
    pane.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    pane.SetDocumentView(&doc, view.get());
    O2DDblCurve dip;
    dip.StartCurve({0.0, 1.0});
    dip.AddLine({0.5, 0.2});
    dip.AddLine({1.0, 1.0});
    pane.GetEditor()->SetPressure(&dip);

    double paneMs = 0;
    double widthMs = 0;
    int round = 0;
    for (auto _ : state) {
        // Each step changes every line: the width scale and the line width differ from the last round's.
        pane.GetWidthField()->setValue(round % 2 ? 40 : 60);
        auto start = std::chrono::steady_clock::now();
        pane.ApplyProfile();
        paneMs += MsSince(start);
        start = std::chrono::steady_clock::now();
        doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(round % 2 ? 900.0 : 1100.0),
                                                            static_cast<unsigned>(OrvexGDI::CLineStyle::MaskWidth))));
        widthMs += MsSince(start);
        ++round;
        state.PauseTiming();
        doc.GetCmdStack()->Clear();
        state.ResumeTiming();
    }
    pane.SetDocumentView(nullptr, nullptr);
    pane.DestroyWindow();
    host.DestroyWindow();
    const double iterations = double(state.iterations());
    state.counters["pane_apply_ms"] = paneMs / iterations;
    state.counters["line_width_ms"] = widthMs / iterations;
    state.counters["pane_over_width"] = paneMs / widthMs;
    std::printf("Pressure pane apply on %d brush strokes: %.2f ms, line width %.2f ms, ratio %.2f\n", kPaneStrokes,
                paneMs / iterations, widthMs / iterations, paneMs / widthMs);
}
BENCHMARK(BM_PressurePaneApplyBesideLineWidth)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(20));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
