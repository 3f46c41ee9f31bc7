// The command flow of a long editing session: 10,000 move commands on a selection of 1,000 objects through the
// document's stack (raised to 1000 steps), then every kept step undone and redone, on one core. Prints the
// peak memory of the run at the end. A second run pastes 10,000 objects into the middle of a layer of 1,000 and
// deletes every other object of the layer, each with undo and redo.
#include "bench/BenchSupport.h"
#include "commands/CmdDelete.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdSelection.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DLtTranslate.h"
#include "document/Selection.h"

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>


#include <chrono>
#include <memory>
#include <vector>

namespace {

// Times a document's command stack under two loads, moving a fixed selection many times and
// inserting then deleting many objects, and checks that the layer ends up as expected. Each
// benchmark iteration builds its own Session while the timer is paused, sends commands through the
// document, and drives undo and redo on the stack. The phases are timed separately with a steady
// clock and reported as counters beside the benchmark's own total. A run whose positions or object
// counts come out wrong is marked as an error.
constexpr int kObjects = 1000;
constexpr int kCommands = 10000;
constexpr int kStackSteps = 1000;

// Moves its objects right; undo moves them back.
class CCmdBenchMove : public CCmdSelection {
public:
    explicit CCmdBenchMove(int dx) : m_dx(dx) {}
    // Do and undo shift by equal and opposite amounts relative to where the objects stand, so no
    // old positions are stored. Undo is right only if the selection holds the same objects as it
    // did for the do.
    void InnerDo(CSelection& selection) override { moveBy(selection, m_dx); }
    void InnerUndo(CSelection& selection) override { moveBy(selection, -m_dx); }

private:
    static void moveBy(CSelection& selection, int dx)
    {
        const O2DLtGeneral t = O2DLtTranslate(dx, 0);
        for (const CPtr<CBaseDo>& object : selection.GetObjects())
            object->Transform(t);
    }
    int m_dx;
};

struct Session {
    Session()
    {
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        // The current layer has to be chosen before it is fetched below, as all the objects go
        // into it.
        spread->SetCurrentLayer(0, false);
        CLayer* layer = spread->GetCurrentLayer();
        std::vector<CPtr<CBaseDo>> objects;
        for (int i = 0; i < kObjects; ++i) {
            CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>();
            // Objects stand 100 units apart, the first at x = 0, so FirstX() reads directly as the
            // net number of one-unit moves.
            object->Transform(O2DLtTranslate(100 * i, 0));
            layer->AddObject(object);
            objects.push_back(object);
        }
        doc.GetSelection()->SetObjects(objects, 0);
        doc.GetCmdStack()->SetStackSize(kStackSteps);
    }
    double FirstX() const { return spread->GetCurrentLayer()->GetObject(0)->GetTransform().GetM13(); }

    CVantilDoc doc;
    CPtr<CSpread> spread;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MoveUndoRedo(benchmark::State& state)
{
    // The limit lasts as long as this object lives, so it must stay in scope for the whole loop.
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the session can be destroyed at a chosen point, while the timer
        // is paused, and not at the end of the scope.
        auto owned = std::make_unique<Session>();
        Session& session = *owned;
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCommands; ++i)
            session.doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdBenchMove>(1)), session.doc.GetSelection());
        const double doSeconds = secondsSince(start);
        const double afterDo = session.FirstX();

        start = std::chrono::steady_clock::now();
        int undone = 0;
        // Undo runs until the stack reports nothing left. The steps are counted, not assumed,
        // because the stack keeps fewer steps than there were commands.
        while (session.doc.GetCmdStack()->Undo())
            ++undone;
        const double undoSeconds = secondsSince(start);
        const double afterUndo = session.FirstX();

        start = std::chrono::steady_clock::now();
        int redone = 0;
        while (session.doc.GetCmdStack()->Redo())
            ++redone;
        const double redoSeconds = secondsSince(start);

        // With 1,000 steps kept, x is 10,000 after the moves, 10,000 - 1,000 = 9,000 after the
        // undos and 10,000 again after the redos. The comparison has no tolerance, so the move
        // distance should stay a whole number.
        if (afterDo != kCommands || afterUndo != kCommands - undone || session.FirstX() != afterDo)
            state.SkipWithError("undo and redo did not give the positions back");
        state.counters["do_s"] = doSeconds;
        state.counters["undo_s"] = undoSeconds;
        state.counters["redo_s"] = redoSeconds;
        state.counters["steps_undone"] = undone;
        state.counters["steps_redone"] = redone;

        // The session with its stack of kept steps goes outside the measured time.
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
}
// The counters are assigned, not summed, so with a single iteration they describe the whole run.
BENCHMARK(BM_MoveUndoRedo)->Iterations(1)->Unit(benchmark::kMillisecond);

// The count goes through BenchSize and may differ from 10,000, so the checks below are written in
// terms of kPasted.
const int kPasted = int(BenchSize(10000));

// Runs one step of the stack (do, undo or redo) and returns its seconds.
template <typename Step>
double timed(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return secondsSince(start);
}

void BM_InsertDeleteMany(benchmark::State& state)
{
    const tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<Session>();
        Session& session = *owned;
        CVantilDoc& doc = session.doc;
        CLayer* layer = session.spread->GetCurrentLayer();
        auto insert = MakePtr<CCmdObjectInsert>(&doc, session.spread.get(), layer, nullptr, kObjects / 2, 0,
                                                QStringLiteral("Paste"));
        // The objects are made before timing resumes, so insert_s covers the command alone.
        for (int i = 0; i < kPasted; ++i)
            insert->AddObject(MakePtr<CPolyCurveDo>());
        state.ResumeTiming();

        const double insertSeconds = timed([&] { doc.DoCommand(CPtr<OCCmd>(insert)); });
        const double insertUndoSeconds = timed([&] { doc.GetCmdStack()->Undo(); });
        const double insertRedoSeconds = timed([&] { doc.GetCmdStack()->Redo(); });
        const bool inserted = layer->GetObjectCount() == kObjects + kPasted;

        CSelection scattered(&doc);
        // Takes indices 0, 2, 4 and so on. This loop lies outside timed(), so it counts in the
        // benchmark's total but not in delete_s.
        for (int i = 0; i < layer->GetObjectCount(); i += 2)
            scattered.AddObject(layer->GetObject(i), session.spread.get());
        const double deleteSeconds = timed([&] { doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDelete>()), &scattered); });
        // Of 11,000 objects 5,500 remain. An odd total works too: from 1,101, 551 are deleted and
        // 550 stay, which is what the integer division gives.
        const bool deleted = layer->GetObjectCount() == (kObjects + kPasted) / 2;
        const double deleteUndoSeconds = timed([&] { doc.GetCmdStack()->Undo(); });
        // Must be read before the redo, which removes the objects again.
        const bool restored = layer->GetObjectCount() == kObjects + kPasted;
        const double deleteRedoSeconds = timed([&] { doc.GetCmdStack()->Redo(); });

        if (!inserted || !deleted || !restored || layer->GetObjectCount() != (kObjects + kPasted) / 2)
            state.SkipWithError("the layer did not hold the objects expected");
        state.counters["insert_s"] = insertSeconds;
        state.counters["insert_undo_s"] = insertUndoSeconds;
        state.counters["insert_redo_s"] = insertRedoSeconds;
        state.counters["delete_s"] = deleteSeconds;
        state.counters["delete_undo_s"] = deleteUndoSeconds;
        state.counters["delete_redo_s"] = deleteRedoSeconds;

        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertDeleteMany)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksAndReportPeak(argc, argv);
}
