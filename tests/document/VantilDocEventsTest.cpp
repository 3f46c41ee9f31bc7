// The document's auto-key step, bitmap sub-sampling queue, export sessions and closing.
#include "commands/CommandTestSupport.h"

#include "commands/CmdEmptyContainer.h"
#include "commands/CmdRunForward.h"
#include "document/CmdGroupScope.h"
#include "commands/CmdObjectInsert.h"
#include "document/DocumentChangeWorker.h"
#include "document/VantilCmdStack.h"
#include "objects/AnimationRun.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCThreadMessageEvent.h"
#include "document/BitmapSubSampleThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <thread>

using namespace CommandTest;

namespace {

// ---- Auto-key step ----

class AutoKey : public DocFixture {
protected:
    // Sets the document type before adding the frames; each frame is one spread, so Make(3) gives
    // frames 0, 1 and 2.
    void Make(int frames, bool keyframe = true)
    {
        doc.SetDocType(keyframe ? CVantilDoc::TypeKeyframeAnimation : CVantilDoc::TypeNormal);
        for (int i = 0; i < frames; ++i)
            AddSpread();
    }
    CPtr<CLayer> LayerOf(int frame) const { return doc.GetSpread(frame)->GetLayer(0); }
    // Inserts the object on frame 0 and selects it, as one step.
    void InsertAndSelect(const CPtr<CBaseDo>& object)
    {
        // The outer bracket keeps the step open across the insertion and the selection, so the new
        // object is already selected when EndCommand closes the step. Closing after the insertion
        // alone would leave the auto-key step without the object in the selection.
        doc.BeginCommand();
        CPtr<CCmdObjectInsert> insert = MakePtr<CCmdObjectInsert>(&doc, doc.GetSpread(0).get(), nullptr, nullptr, -1, 0, QStringLiteral("Insert"));
        insert->AddObject(object);
        doc.DoCommand(CPtr<OCCmd>(insert));
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
        doc.EndCommand();
    }
    // Counts objects on the base layer of the frames after the first, so the original on frame 0
    // is left out. One object run forward through three frames gives 2.
    int CopiesAfterFrame0() const
    {
        int copies = 0;
        for (int frame = 1; frame < doc.GetSpreadCount(); ++frame)
            copies += LayerOf(frame)->GetObjectCount();
        return copies;
    }
};

} // namespace

TEST_F(AutoKey, AnInsertedObjectRunsForwardOnlyInKeyframeDocumentsWithAutoKeyInModes0And1)
{
    struct Case {
        bool keyframe;
        bool on;
        int mode;
        bool runs;
    };
    // The first two rows run forward. Each of the others changes one thing that stops it: mode 2,
    // mode 3, auto-key off, or a document that is not a keyframe animation.
    const Case cases[] = {{true, true, 0, true},  {true, true, 1, true},  {true, true, 2, false},
                          {true, true, 3, false}, {true, false, 0, false}, {false, true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyframe << c.on << c.mode);
        // Selection and undo steps are emptied before the spreads go, so neither carries objects
        // of the last case into the next document.
        doc.GetSelection()->RemoveAll();
        doc.ClearUndo();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(3, c.keyframe);
        doc.SetAutoKeyOn(c.on);
        doc.SetAutoKeyMode(c.mode);
        InsertAndSelect(MakeObject());
        EXPECT_EQ(CopiesAfterFrame0(), c.runs ? 2 : 0);
    }
}

TEST_F(AutoKey, TheRunJoinsTheInsertionsUndoStep)
{
    Make(3);
    doc.SetAutoKeyOn(true);
    const CPtr<CBaseDo> object = MakeObject();
    InsertAndSelect(object);
    ASSERT_EQ(CopiesAfterFrame0(), 2);
    // One step for both the insertion and the copies: a single undo must clear the later frames
    // and frame 0 together.
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), 1);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(CopiesAfterFrame0(), 0);
    EXPECT_EQ(LayerOf(0)->GetObjectCount(), 0);
}

TEST_F(AutoKey, UngroupingPutsTheChildrenInAndRunsThemForward)
{
    Make(3);
    doc.SetAutoKeyOn(true);
    const CPtr<CGroupDo> group = MakeGroup({MakeObject(), MakeObject()});
    LayerOf(0)->AddObject(CPtr<CBaseDo>(group));
    doc.GetSelection()->Add(CPtr<CBaseDo>(group));
    // Copies the list before the command runs, because ungrouping takes the children out of the
    // group and they are still needed for the selection.
    const std::vector<CPtr<CBaseDo>> children = group->GetObjects();
    {
        // The view selects what the ungroup puts in; here the step selects it before it closes.
        const CCmdGroupScope step(&doc);
        ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdEmptyContainer>(&doc, QStringLiteral("Ungroup")))));
        for (const CPtr<CBaseDo>& child : children)
            doc.GetSelection()->Add(child);
    }
    EXPECT_EQ(LayerOf(0)->GetObjectCount(), 2);
    EXPECT_EQ(CopiesAfterFrame0(), 4) << "both children run forward to the two later frames";
}

TEST_F(AutoKey, AnEditWithoutInsertionDoesNotRunForward)
{
    Make(3);
    doc.SetAutoKeyOn(true);
    const CPtr<CBaseDo> object = MakeObject();
    // The object is put on the layer directly, not by a command, so the step that follows holds an
    // edit and no insertion for the auto-key step to act on.
    LayerOf(0)->AddObject(object);
    doc.GetSelection()->Add(object);
    doc.DoCommand(CPtr<OCCmd>(MakePtr<MoveRight>()));
    EXPECT_EQ(CopiesAfterFrame0(), 0);
}

TEST_F(AutoKey, AnEditOfAKeyframedObjectUpdatesForwardAsTheModeSays)
{
    struct Case {
        int mode;
        bool updates;
    };
    // Nothing notes moves yet, so mode 0 (moves only) leaves the key objects alone.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.GetSelection()->RemoveAll();
        doc.ClearUndo();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(3);
        // Auto-key stays off while the key objects are made, so the copies on frames 1 and 2 come
        // from the explicit run-forward command alone.
        doc.SetAutoKeyOn(false);
        const CPtr<CBaseDo> object = MakeObject();
        LayerOf(0)->AddObject(object);
        doc.GetSelection()->Add(object);
        doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)));
        const CPtr<CBaseDo> key = LayerOf(2)->GetObject(0);
        ASSERT_TRUE(key && !key->IsGhost());

        doc.SetAutoKeyOn(true);
        doc.SetAutoKeyMode(c.mode);
        doc.DoCommand(CPtr<OCCmd>(MakePtr<MoveRight>(300)));
        // An update puts a different object in the place of the old one, so comparing the pointers
        // shows whether it happened.
        EXPECT_EQ(LayerOf(2)->GetObject(0) != key, c.updates);
        // The count stays at 2 in all modes: an update replaces the objects on the later frames
        // and adds none beside them.
        EXPECT_EQ(CopiesAfterFrame0(), 2) << "no second run";
        if (!c.updates)
            continue;
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(LayerOf(2)->GetObject(0), key) << "the update is part of the edit's step";
    }
}

// ---- Sub-sampling ----

namespace {

// Stands in for the worker without a thread: it keeps each batch it is given and does no sampling.
// Start leaves executing as it is, so a test that needs a busy worker sets the flag itself.
class FakeSubSampler : public BitmapSubSampleThread {
public:
    bool IsExecuting() const override { return executing; }
    void Start(std::vector<SubSampleJob> jobs) override { batches.push_back(std::move(jobs)); }
    void Abort() override
    {
        ++aborts;
        executing = false;
    }
    void ClearJobs() override { batches.clear(); }
    bool executing = false;
    int aborts = 0;
    std::vector<std::vector<SubSampleJob>> batches;
};

class SubSampling : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        auto worker = std::make_unique<FakeSubSampler>();
        // The raw pointer is taken before the move hands the worker over to the document. It is
        // for looking at the batches and setting the flag, not for deleting.
        sampler = worker.get();
        doc.SetSubSampleThread(std::move(worker));
        spread = AddSpread();
        objects = Fill(*spread->GetLayer(0), 2);
    }
    FakeSubSampler* sampler = nullptr;
    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

TEST_F(SubSampling, AnObjectQueuedTwiceWaitsOnceAtTheSmallerLevel)
{
    // The same two levels in both orders: 3 then 1 and 1 then 3 must each leave one request at
    // level 1, so neither the first nor the last request simply wins.
    const std::pair<quint8, quint8> cases[] = {{3, 1}, {1, 3}};
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(testing::Message() << int(first) << " " << int(second));
        // The batch started in the previous round is still recorded here; without this the size
        // check would find 2.
        sampler->batches.clear();
        doc.QueueSubSample(objects[0], first);
        doc.QueueSubSample(objects[0], second);
        EXPECT_EQ(doc.GetPendingSubSampleCount(), 1);
        doc.StartSubSampling();
        ASSERT_EQ(sampler->batches.size(), 1u);
        ASSERT_EQ(sampler->batches[0].size(), 1u);
        EXPECT_EQ(sampler->batches[0][0].level, 1);
    }
}

TEST_F(SubSampling, RequestsReachTheWorkerOnceAndWaitWhileItIsBusy)
{
    doc.QueueSubSample(objects[0], 2);
    sampler->executing = true;
    doc.StartSubSampling();
    // A busy worker gets no batch, and the request stays pending instead of being lost.
    EXPECT_TRUE(sampler->batches.empty());
    EXPECT_EQ(doc.GetPendingSubSampleCount(), 1);

    sampler->executing = false;
    doc.QueueSubSample(objects[1], 2);
    doc.StartSubSampling();
    // The second call finds nothing pending and must not send an empty batch, so there is still
    // one batch, holding both objects.
    doc.StartSubSampling();
    ASSERT_EQ(sampler->batches.size(), 1u);
    EXPECT_EQ(sampler->batches[0].size(), 2u);
    EXPECT_EQ(doc.GetPendingSubSampleCount(), 0);
}

TEST_F(SubSampling, CompletionRedrawsWhatChangedAndStartsWhatWaits)
{
    std::vector<SubSampleResult> results;
    // Each result pairs an object with a function that tells whether the object changed. The first
    // says yes and the second no, so one area redraw is expected.
    results.push_back({objects[0], [](CBaseDo&) { return true; }});
    results.push_back({objects[1], [](CBaseDo&) { return false; }});
    doc.QueueSubSample(objects[1], 0);
    // Cleared after the queueing, so that what is counted below was sent by the completion itself.
    listener.heard.clear();
    doc.OnSubSampleFinished(std::move(results));

    int redraws = 0;
    int starts = 0;
    for (const Heard& h : listener.heard) {
        if (h.code != 30)
            continue;
        // Two kinds of redraw hint share code 30. The redraw-now flag marks the request to the
        // views that a start makes, and the rest must be area redraws of a changed object.
        if (h.redrawFlags == CViewRedrawHint::kRedrawNow) {
            ++starts;
            continue;
        }
        ++redraws;
        EXPECT_EQ(h.redrawFlags, CViewRedrawHint::kArea);
    }
    EXPECT_EQ(redraws, 1) << "only the object that changed";
    EXPECT_EQ(starts, 1) << "the views draw it at once, not at the next input";
    ASSERT_EQ(sampler->batches.size(), 1u) << "the waiting request went out";
    EXPECT_EQ(sampler->batches[0][0].object, objects[1]);
}

namespace {

// What the worker found of its document when it was told to stop.
struct SeenAtAbort {
    int aborts = 0;
    // Starts at -1, so a worker that was never told to stop cannot be mistaken for one that found
    // no spreads.
    int spreads = -1;
    bool resourceManager = false;
};

class WatchingSubSampler : public BitmapSubSampleThread {
public:
    WatchingSubSampler(const CVantilDoc& doc, SeenAtAbort& seen) : m_doc(doc), m_seen(seen) {}
    bool IsExecuting() const override { return true; }
    void Start(std::vector<SubSampleJob>) override {}
    void Abort() override
    {
        // Records the document's state on the first abort and merely counts later ones, which may
        // come when more of the document has already been taken down.
        if (m_seen.aborts++ > 0)
            return;
        m_seen.spreads = m_doc.GetSpreadCount();
        m_seen.resourceManager = m_doc.GetResourceManager() != nullptr;
    }
    void ClearJobs() override {}

private:
    const CVantilDoc& m_doc;
    SeenAtAbort& m_seen;
};

} // namespace

TEST(SubSamplingAtClose, ADocumentStopsItsWorkerBeforeItLetsGoOfWhatTheWorkerReads)
{
    // Declared outside the block because the worker writes to it while the document is being
    // destroyed at the block's end.
    SeenAtAbort seen;
    {
        CVantilDoc doc;
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        const CPtr<CBaseDo> picture = MakeObject();
        spread->GetLayer(0)->AddObject(picture);
        doc.SetSubSampleThread(std::make_unique<WatchingSubSampler>(doc, seen));
        doc.QueueSubSample(picture, 1);
    }
    ASSERT_GE(seen.aborts, 1);
    EXPECT_EQ(seen.spreads, 1) << "the spreads were gone before the worker stopped";
    EXPECT_TRUE(seen.resourceManager) << "the resource manager was gone before the worker stopped";
}

TEST_F(SubSampling, RenderingThreadsQueueAtTheSameTime)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    // The objects are made before the threads start, so the document's queue is what the threads
    // share. All of them are different, since a repeated object would wait once and lower the
    // expected 4 * 50 = 200.
    std::vector<std::vector<CPtr<CBaseDo>>> made(kThreads);
    for (auto& list : made) {
        for (int i = 0; i < kEach; ++i)
            list.push_back(MakeObject());
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The
        // references stay valid because all threads are joined before the test ends.
        threads.emplace_back([&, t] {
            for (const CPtr<CBaseDo>& object : made[static_cast<size_t>(t)])
                doc.QueueSubSample(object, 1);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(doc.GetPendingSubSampleCount(), kThreads * kEach);
}

// ---- Export sessions and closing ----

namespace {

class MainWindow : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The type is checked before the cast; other events just go on to the base class.
        if (e->type() == OCThreadMessageEvent::EventType())
            messages.push_back(static_cast<OCThreadMessageEvent*>(e)->Message());
        return QObject::event(e);
    }
    std::vector<UINT> messages;
};

class Closing : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        CVantilDoc::SetMainWindow(&window);
    }
    void TearDown() override
    {
        // The main window is set for the whole class, not for one document, so it must be unset
        // before this window is destroyed or later tests would reach a dead object.
        CVantilDoc::SetMainWindow(nullptr);
        DocFixture::TearDown();
    }
    MainWindow window;
    // Its address alone identifies an export session; the value is not used.
    int session = 0;
};

} // namespace

TEST_F(Closing, IsRefusedWhileAnExportSessionRunsAndGoesOnAfterItEnds)
{
    doc.AddExportSession(&session);
    {
        OCScopedResponder responder({IDOK});
        EXPECT_FALSE(doc.OnCloseDocument());
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, LoadResString(2303));
    }
    EXPECT_FALSE(doc.IsClosing());
    EXPECT_FALSE(listener.HasCode(42));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].code, 30);
    EXPECT_EQ(listener.heard[0].redrawFlags, CViewRedrawHint::kStopRender) << "views stop rendering all the same";

    doc.EndExportSession(&session);
    // Runs the event queue, so that a message posted to the main window has arrived before the
    // list is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.messages, std::vector<UINT>{874});
    EXPECT_FALSE(doc.HasRunningExportSession());

    // Given no answers, because the close that follows must ask nothing.
    OCScopedResponder none;
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_TRUE(none->Asked().empty());
    EXPECT_TRUE(listener.HasCode(42));
}

TEST_F(Closing, EndingASessionEndsEveryEntryOfIt)
{
    int other = 0;
    doc.AddExportSession(&session);
    doc.AddExportSession(&session);
    doc.AddExportSession(&other);
    // The session was entered twice and is ended once. Both entries must go, while the other
    // session still counts as running.
    doc.EndExportSession(&session);
    EXPECT_TRUE(doc.HasRunningExportSession());
    doc.EndExportSession(&other);
    EXPECT_FALSE(doc.HasRunningExportSession());
}

TEST_F(Closing, TheChangeWorkerDropsItsWorkForTheDocument)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CBaseDo> object = MakeObject();
    spread->GetLayer(0)->AddObject(object);
    doc.GetSelection()->Add(object);
    doc.DoCommand(CPtr<OCCmd>(MakePtr<MoveRight>()));
    // Makes sure work is waiting before the close; otherwise an empty list afterwards would prove
    // nothing.
    ASSERT_FALSE(doc.GetChangeWorker()->GetDueCodes().empty());
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_TRUE(doc.GetChangeWorker()->GetDueCodes().empty());
}

TEST_F(SubSampling, DeletingTheContentsStopsTheWorkerAndEmptiesItsBatch)
{
    doc.QueueSubSample(objects[0], 2);
    doc.StartSubSampling();
    ASSERT_EQ(sampler->batches.size(), 1u);
    // Set by hand after the start, as the fake worker does not do it. Abort clears the flag and
    // ClearJobs the batches, so the checks below show that both were called.
    sampler->executing = true;

    doc.DeleteContents();
    EXPECT_EQ(sampler->aborts, 1);
    EXPECT_TRUE(sampler->batches.empty());
    EXPECT_FALSE(sampler->executing);
}
