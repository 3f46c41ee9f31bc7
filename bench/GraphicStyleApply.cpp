// Graphic styles: a fill, line, drop shadow and bevel style applied to 1,000 selected shapes as one step, beside
// the same look set object by object in the same run, each followed by its undo; and the size of a style
// without a preview.
#include "bench/BenchSupport.h"
#include "attributes/ObjectLook.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "styles/CmdApplyGraphicStyle.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleLineComponent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStyleBenchShapes = 1000;

// A document with one spread whose shapes are all selected. The shapes vector keeps them in
// creation order, which the benchmark relies on to pair each shape with its saved look.
struct StyleBenchPage {
    StyleBenchPage()
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        // The spread gets its document and layers before a current layer is chosen, and the loop
        // below adds every shape to that current layer.
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        doc.GetCmdStack()->SetStackSize(50);
        const int count = int(BenchSize(kStyleBenchShapes));
        // Squares of 2000 on a grid of 40 columns with a pitch of 3000, so neighbours are 1000
        // apart: i = 41 gives column 1, row 1 and the rectangle (3000, 3000, 5000, 5000).
        for (int i = 0; i < count; ++i) {
            CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
            shape->FitShapeToRect(CRect(3000 * (i % 40), 3000 * (i / 40), 3000 * (i % 40) + 2000,
                                        3000 * (i / 40) + 2000),
                                  O2DLtGeneral());
            spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(shape));
            // The style command is given only the style, not the shapes, so what it works on has
            // to be selected here.
            doc.GetSelection()->Add(CPtr<CBaseDo>(shape));
            shapes.push_back(CPtr<CBaseDo>(shape));
        }
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> shapes;
};

// Fills in components found in the style by type and number. The pointers from Find are used
// without a null check, so a new style must already contain each of these components.
CGraphicStyle BenchStyle()
{
    CGraphicStyle style;
    const CRect control = OrvexGDI::CFill::GetDefaultControlRect();
    style.Find<CGraphicStyleFillComponent>(1)->SetFill(OrvexGDI::CFillSolid(RGB(10, 120, 30), QString()), control);
    auto* line = style.Find<CGraphicStyleLineComponent>(2);
    line->SetLineStyle(OrvexGDI::CLineStyleSolid(2500.0));
    line->SetLineFill(OrvexGDI::CFillSolid(RGB(0, 0, 0), QString()), control);
    auto* shadow = style.Find<CGraphicStyleEffectComponent>(5);
    shadow->SetValue(26, 1.0);
    shadow->SetValue(33, RGB(40, 40, 40));
    shadow->SetValue(30, 4000.0);
    auto* bevel = style.Find<CGraphicStyleEffectComponent>(10);
    bevel->SetValue(79, 1.0);
    bevel->SetValue(86, 3000.0);
    return style;
}

void BM_StyleBesideTheSameLookObjectByObject(benchmark::State& state)
{
    StyleBenchPage page;
    // Made once, so building the style is in neither the command's time nor the baseline's.
    const CGraphicStyle style = BenchStyle();
    // The baseline: the look the style gives, set on each shape by hand and given back after.
    std::vector<CObjectLook> before;
    // Must run before the style touches a shape: these looks are what the baseline puts back, and
    // the first one also resets the trial shape below.
    for (const CPtr<CBaseDo>& shape : page.shapes)
        before.push_back(shape->GetLook(style.GetLookParts()));
    // The first shape is styled as a trial, its look is read as the target for the baseline, and
    // its old look is put back, so that the loop starts with every shape unstyled. This needs at
    // least one shape on the page.
    style.ApplyTo(*page.shapes.front());
    const CObjectLook styled = page.shapes.front()->GetLook(style.GetLookParts());
    page.shapes.front()->ApplyLook(before.front(), style.GetLookParts());

    double styleSeconds = 0.0;
    double undoSeconds = 0.0;
    double baseSeconds = 0.0;
    double baseUndoSeconds = 0.0;
    int steps = 0;
    // Each pass measures four phases with its own clock, because the benchmark's own time covers
    // them all together. Both halves end by taking the look off again, so the next pass starts
    // from the same state.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        page.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(style)));
        auto mid = std::chrono::steady_clock::now();
        // The undo has to come before the baseline, which would otherwise set the look on shapes
        // that already have it.
        page.doc.GetCmdStack()->Undo();
        auto end = std::chrono::steady_clock::now();
        styleSeconds += std::chrono::duration<double>(mid - start).count();
        undoSeconds += std::chrono::duration<double>(end - mid).count();

        start = std::chrono::steady_clock::now();
        for (const CPtr<CBaseDo>& shape : page.shapes)
            shape->ApplyLook(styled, style.GetLookParts());
        mid = std::chrono::steady_clock::now();
        // Each shape gets its own saved look back by index, so before and page.shapes must keep
        // the same order and length.
        for (size_t i = 0; i < page.shapes.size(); ++i)
            page.shapes[i]->ApplyLook(before[i], style.GetLookParts());
        end = std::chrono::steady_clock::now();
        baseSeconds += std::chrono::duration<double>(mid - start).count();
        baseUndoSeconds += std::chrono::duration<double>(end - mid).count();
        ++steps;
    }
    // Turns a total in seconds into the mean milliseconds for one pass: 0.05 s over 10 passes
    // gives 5 ms. The lambda copies steps, so it has to be made after the loop; with no passes it
    // gives 0 instead of dividing by zero.
    const auto ms = [steps](double seconds) { return steps ? seconds * 1000.0 / steps : 0.0; };
    state.counters["apply_ms"] = ms(styleSeconds);
    state.counters["undo_ms"] = ms(undoSeconds);
    // A ratio of totals, which needs no division by steps because both sides ran equally often:
    // 0.06 s against 0.03 s gives 2, meaning that the command took twice as long as setting the
    // looks directly. A baseline of zero gives 0.
    state.counters["apply_over_baseline"] = baseSeconds > 0.0 ? styleSeconds / baseSeconds : 0.0;
    state.counters["undo_over_baseline"] = baseUndoSeconds > 0.0 ? undoSeconds / baseUndoSeconds : 0.0;
    std::printf("Style on %zu shapes: %.2f ms, undo %.2f ms; the same look object by object: %.2f ms, back %.2f ms\n",
                page.shapes.size(), ms(styleSeconds), ms(undoSeconds), ms(baseSeconds), ms(baseUndoSeconds));
}
BENCHMARK(BM_StyleBesideTheSameLookObjectByObject)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
