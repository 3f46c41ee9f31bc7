// An object's look as one value. A whole look (line, both fills and their settings, transparency, effects, 3D)
// given to 10,000 selected shapes as one undo step beside a brush fill alone given to the same shapes, in the
// same run, each followed by its undo; and the defaults given to one new quick shape.
#include "bench/BenchSupport.h"
#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "commands/CmdApplyLook.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Measures looks by hand with a steady clock, in two ways. The first benchmark fills a page with
// selected shapes and sends look commands through the document's command stack, undoing each one
// so that the next starts from the same page. Its two looks share one loop but have separate sums,
// from which the ratio comes. The second uses neither page nor stack: it applies the document's
// defaults directly to loose shapes.
constexpr int kLookBenchObjects = 10000;
constexpr int kLookBenchShapes = 2000;

// Lays the shapes out in rows of 100, with squares of 2000 units at a pitch of 3000, so that
// neighbours never overlap. Shape 250 falls in column 50 of row 2, with its left at 150000 and its
// top at 6000.
CPtr<CQShapeDo> LookBenchShape(int i)
{
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->FitShapeToRect(CRect(3000 * (i % 100), 3000 * (i / 100), 3000 * (i % 100) + 2000,
                                3000 * (i / 100) + 2000),
                          O2DLtGeneral());
    return shape;
}

struct LookBenchPage {
    LookBenchPage()
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        doc.GetCmdStack()->SetStackSize(50);
        const int count = static_cast<int>(BenchSize(kLookBenchObjects));
        for (int i = 0; i < count; ++i) {
            CPtr<CQShapeDo> shape = LookBenchShape(i);
            CObjectDefaults::Of(&doc).ApplyTo(shape.get(), true);
            spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(shape));
            // The command is given no list of shapes, only a look and a mask, so the selection
            // made here decides what a step changes.
            doc.GetSelection()->Add(CPtr<CBaseDo>(shape));
        }
    }

    // Declared before the spread handle and so destroyed after it: the spread was given this
    // document's address.
    CVantilDoc doc;
    CPtr<CSpread> spread;
};

CObjectLook WholeBenchLook()
{
    CObjectLook look;
    look.SetLineStyle(std::make_shared<OrvexGDI::CLineStyleSolid>(2500.0));
    look.SetBrushFill(std::make_shared<OrvexGDI::CFillSolid>(RGB(10, 20, 30), QString(), BYTE(128)));
    look.SetPenFill(std::make_shared<OrvexGDI::CFillSolid>(RGB(200, 0, 0), QString(), BYTE(200)));
    look.SetTransparency(std::make_shared<OrvexGDI::CTransparencyFlat>(100));
    look.SetBrushBlendMode(3);
    look.SetPenShade(10);
    auto effects = std::make_shared<CLayerEffects>();
    effects->GetEffect(0)->SetEnabled(true);
    look.SetLayerEffects(effects, 1, true);
    // Held in a local to the end of the function, because node is a bare pointer obtained from it.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("threeD", true);
    node->PutValue("Depth", CVariant(7.0));
    auto parameters = std::make_shared<CPropertySubtree>();
    parameters->ReadFrom(node);
    look.SetThreeD(true, parameters);
    return look;
}

// Seconds for the step and its undo.
double TimeLookStep(LookBenchPage& page, const CObjectLook& look, LookMask mask)
{
    // The clock starts before the command is made, so its construction counts as well as the step
    // and the undo.
    const auto start = std::chrono::steady_clock::now();
    page.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyLook>(look, mask, LookFlags(), QStringLiteral("Look"))));
    page.doc.GetCmdStack()->Undo();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WholeLookBesideBrushFillOnTenThousandShapes(benchmark::State& state)
{
    LookBenchPage page;
    const CObjectLook whole = WholeBenchLook();
    CObjectLook brush;
    // Takes the very fill of the whole look, so that the two steps differ in the parts they apply
    // and not in the brush colour or its opacity.
    brush.SetBrushFill(whole.GetBrushFill() ? CObjectLook::Share(whole.GetBrushFill()) : nullptr);
    double wholeSeconds = 0.0;
    double brushSeconds = 0.0;
    // Each pass times both looks once, since the two opposite tests let exactly one of the
    // whole-look calls run. The order is brush, whole, then whole, brush, and so on; an even
    // number of passes gives each look the same number of first turns.
    bool wholeFirst = false;
    int steps = 0;
    for (auto _ : state) {
        // Taking turns at going first, so that both see the same machine and neither always runs cold.
        if (wholeFirst)
            wholeSeconds += TimeLookStep(page, whole, kWholeLook);
        brushSeconds += TimeLookStep(page, brush, LookPart::BrushFill);
        if (!wholeFirst)
            wholeSeconds += TimeLookStep(page, whole, kWholeLook);
        wholeFirst = !wholeFirst;
        ++steps;
    }
    // Both sums cover the same number of steps, so their ratio is also the ratio of the averages.
    // Zero stands in when nothing was measured.
    const double ratio = brushSeconds > 0.0 ? wholeSeconds / brushSeconds : 0.0;
    state.counters["whole_over_brush"] = ratio;
    state.counters["whole_ms"] = steps ? wholeSeconds * 1000.0 / steps : 0.0;
    std::printf("Whole look on %lld shapes: %.2f ms a step with its undo, brush fill alone: %.2f ms, ratio %.3f\n",
                static_cast<long long>(BenchSize(kLookBenchObjects)), steps ? wholeSeconds * 1000.0 / steps : 0.0,
                steps ? brushSeconds * 1000.0 / steps : 0.0, ratio);
}
// The time Google Benchmark itself reports for an iteration covers both looks together; the
// separate figures are in the counters and the printed line.
BENCHMARK(BM_WholeLookBesideBrushFillOnTenThousandShapes)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(6));

void BM_DefaultsOnANewQuickShape(benchmark::State& state)
{
    CVantilDoc doc;
    const int count = static_cast<int>(BenchSize(kLookBenchShapes));
    std::vector<CPtr<CQShapeDo>> shapes;
    shapes.reserve(count);
    for (int i = 0; i < count; ++i)
        shapes.push_back(LookBenchShape(i));
    double seconds = 0.0;
    long long applied = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Finding the defaults through Of is repeated for each shape and is part of the measured
        // cost.
        for (const CPtr<CQShapeDo>& shape : shapes)
            CObjectDefaults::Of(&doc).ApplyTo(shape.get(), true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        applied += count;
    }
    // An average over all passes: 5 passes over 2000 shapes make 10000 applications, so 0.05 s in
    // total would give 5 us.
    const double micros = applied ? seconds * 1e6 / double(applied) : 0.0;
    state.counters["apply_to_us"] = micros;
    std::printf("The defaults given to a new quick shape: %.2f us\n", micros);
}
BENCHMARK(BM_DefaultsOnANewQuickShape)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(5));

} // namespace

int main(int argc, char** argv) { return RunBenchmarksAndReportPeak(argc, argv); }
