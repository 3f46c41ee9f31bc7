// A punch with a scissor edge over 300 overlapping curve objects on one layer, punched with Ctrl (every object of
// the layer it covers) through the shape tools' subtraction, then undone, as one step each. Aim: the punch takes
// under 300 ms.
#include "bench/BenchSupport.h"
#include "decor/stencil/PunchCommand.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/VectorManipulationToolHelper.h"

#include <QApplication>

#include <cstdio>

namespace {

// Times a punch command on a scene that main builds once, before any timing starts. Each iteration
// runs the command through the document's command stack, then undoes it and selects the punch
// again with the clock paused, so that the next iteration cuts whole objects once more. The
// benchmark function reaches the scene through a file-level pointer, which is valid only while
// main runs the benchmarks.
const int kPunchTargets = int(BenchSize(300));

struct PunchScene {
    CVantilDoc doc;
    // Kept beside the layer's own entry, because the command and the selection after each undo
    // need this same object.
    CPtr<StencilDrawObject> punch;

    PunchScene()
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        CLayer& layer = *spread->GetCurrentLayer();
        for (int i = 0; i < kPunchTargets; ++i) {
            O2DPolyCurve curve;
            // Twenty objects to a row, 9000 apart, each 120000 wide and 90000 high, so that
            // neighbours overlap heavily.
            const int x = 200000 + (i % 20) * 9000;
            const int y = 200000 + (i / 20) * 9000;
            curve.AddRect(CRect(x - 60000, y - 45000, x + 60000, y + 45000));
            layer.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
        }
        O2DPolyCurve hole;
        // Does not reach every target. Of 300, the first two rows end at y = 254000 or above, and
        // the first column ends at x = 260000, just on the edge. The other 13 rows of 19 objects
        // overlap it, 247 in all.
        hole.AddRect(CRect(260000, 260000, 360000, 340000));
        punch = MakePtr<StencilDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(hole)));
        punch->SetType(StencilDrawObject::KindPunch);
        punch->SetScissorProfile(1);
        punch->BuildAppearance();
        layer.AddObject(CPtr<CBaseDo>(punch));
        doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(punch), 0);
    }

    bool Punch()
    {
        auto subtraction = [](const CPtr<CBaseDo>& target, const O2DPolyCurve& outline,
                              const O2DPolyPolygon& polygons, PunchCommand::ObjectList& pieces) {
            VectorManipulationToolHelper::ApplyOptions options;
            // True only for a group target; the targets here are single curves, so it stays false.
            options.regroup = static_cast<bool>(target->AsGroup());
            return VectorManipulationToolHelper::ApplyStrokeToObject(target, {&outline, &polygons}, options, pieces);
        };
        return doc.DoCommand(CPtr<OCCmd>(MakePtr<PunchCommand>(doc.GetSpread(0), CPtr<CBaseDo>(punch),
                                                               int(PunchCommand::CurrentLayer), false, nullptr,
                                                               subtraction)));
    }
};

PunchScene* gPunchScene = nullptr;

void PunchThroughLayer(benchmark::State& state)
{
    for (auto _ : state) {
        if (!gPunchScene->Punch()) {
            state.SkipWithError("the punch did not run");
            return;
        }
        state.PauseTiming();
        gPunchScene->doc.GetCmdStack()->Undo();
        // Puts back the selection the constructor made, so that every round starts alike.
        gPunchScene->doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(gPunchScene->punch), 0);
        state.ResumeTiming();
    }
}
BENCHMARK(PunchThroughLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchIterations(5));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PunchScene scene;
    // The scene is a local made after the application object, so it is also destroyed before it.
    gPunchScene = &scene;
    const int code = RunBenchmarksAndReportPeak(argc, argv);
    gPunchScene = nullptr;
    return code;
}
