// Previews rendered on worker threads: a request never waits, a second request joins the running render,
// another size renders anew, an abort calls nobody back, a command group stops the workers, and closing the
// document with workers running is clean. These tests also run under ThreadSanitizer (scripts/test-tsan).
#include "objects/FilledDoTestSupport.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/PreviewCacheManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/LtBitmap.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace FilledTest;

namespace {

// A document with one spread and a layer of many small rectangles, slow enough to draw that a render runs a while.
class PreviewDocument {
public:
    // Lays the squares out in rows of twenty, 3600 apart and 3000 wide, so that neighbours leave a
    // gap of 600. Object 21 lands at (3600, 3600), and the default 400 fill a 20 by 20 grid.
    // Passing 0 leaves the layer empty for tests that bring their own objects.
    explicit PreviewDocument(int objects = 400)
    {
        m_doc = std::make_unique<CVantilDoc>();
        m_spread = MakePtr<CSpread>();
        m_doc->InsertSpread(0, m_spread);
        m_spread->SetDocument(m_doc.get());
        m_spread->AttachLayers();
        m_spread->SetCurrentLayer(0, false);
        for (int i = 0; i < objects; ++i) {
            const int x = (i % 20) * 3600;
            const int y = (i / 20) * 3600;
            m_objects.push_back(Curve(Rect(CRect(x, y, x + 3000, y + 3000))));
            layer()->AddObject(m_objects.back());
        }
    }

    CVantilDoc& doc() { return *m_doc; }
    CLayer* layer() { return m_spread->GetLayer(0).get(); }
    CSpread& spread() { return *m_spread; }
    CPreviewCacheManager* manager() { return m_doc->GetPreviewCacheManager(); }
    CPtr<CPolyCurveDo> object(size_t i) { return m_objects[i]; }
    // Destroys the document while this helper still holds the spread and the shapes, so their
    // preview entries outlive the manager. doc() and manager() must not be called afterwards, as
    // both go through the document pointer.
    void close() { m_doc.reset(); }

private:
    std::unique_ptr<CVantilDoc> m_doc;
    CPtr<CSpread> m_spread;
    std::vector<CPtr<CPolyCurveDo>> m_objects;
};

// Serves the user-interface thread's events until done says so or the time runs out.
template <class Done>
bool ServeEventsUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(20000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without serving
    // any event, even with no time left.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        // The short sleep leaves processor time to the render workers instead of spinning on an
        // empty queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lets running workers finish and whatever they posted arrive.
void ServeEventsFor(std::chrono::milliseconds time)
{
    // The condition never holds, so this runs for the full time and its false result means
    // nothing. Tests use it before checking that no callback came, because a late one needs the
    // chance to arrive.
    ServeEventsUntil([] { return false; }, time);
}

// Drawn previews come back through the user-interface thread's own queue, as in the program.
class PreviewCache : public ::testing::Test {
protected:
    void SetUp() override { OCInUIThreadInit(); }
};

// Notes which entries were delivered and whether any call came on a wrong thread. The list has no
// lock, since calls are expected on the interface thread alone; the flag stays set once a call
// breaks that. Recorder() captures this object's address, so the log must stay alive and in place
// as long as a call may still arrive.
struct CallLog {
    std::vector<CPreviewCacheInfo*> entries;
    bool offTheInterfaceThread = false;
    auto Recorder()
    {
        return [this](CPreviewCacheInfo* entry) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                offTheInterfaceThread = true;
            entries.push_back(entry);
        };
    }
};

TEST_F(PreviewCache, ARequestAnswersAtOnceAndDeliversOnTheInterfaceThread)
{
    PreviewDocument project;
    CPreviewCacheInfo& entry = project.layer()->GetPreviewCacheInfo();
    CallLog calls;
    // An empty answer means nothing is cached yet and a render has been started for the callback.
    EXPECT_FALSE(RequestObjectPreview(project.manager(), &entry, calls.Recorder(), std::nullopt));
    // The entry counts as valid from the moment of the request, before any bitmap exists.
    EXPECT_TRUE(entry.IsValid());
    ASSERT_TRUE(ServeEventsUntil([&] { return !calls.entries.empty(); }));
    EXPECT_EQ(calls.entries, std::vector<CPreviewCacheInfo*>{&entry});
    EXPECT_FALSE(calls.offTheInterfaceThread);
    const CPtr<OrvexGDI::CLtBitmap> preview = entry.GetPreview();
    ASSERT_TRUE(preview);
    // A request without a size renders at 128 x 128.
    EXPECT_EQ(preview->GetSize(), CSize(128, 128));

    // Now cached: any size is accepted without a size, the same size with one; nobody is called.
    EXPECT_EQ(RequestObjectPreview(project.manager(), &entry, calls.Recorder(), std::nullopt), preview);
    EXPECT_EQ(RequestObjectPreview(project.manager(), &entry, calls.Recorder(), CSize(128, 128)), preview);
    // A size with a zero side does not force a new render: the cached bitmap comes back as if no
    // size had been given.
    EXPECT_EQ(RequestObjectPreview(project.manager(), &entry, calls.Recorder(), CSize(0, 5)), preview);
    ServeEventsFor(std::chrono::milliseconds(50));
    // The single call is the one from the first render; the three cached answers added none.
    EXPECT_EQ(calls.entries.size(), 1u);
}

TEST_F(PreviewCache, ASecondRequestJoinsTheRunningRender)
{
    PreviewDocument project;
    CPreviewCacheInfo& entry = project.layer()->GetPreviewCacheInfo();
    CallLog first, second;
    RequestObjectPreview(project.manager(), &entry, first.Recorder(), CSize(64, 48));
    // Kept only to compare addresses: the same worker after the second request shows that no new
    // render was started.
    const OCWorkerThread* worker = entry.GetWorker();
    // Nothing can be delivered before the events are served: the render is running or its result on the way.
    EXPECT_FALSE(RequestObjectPreview(project.manager(), &entry, second.Recorder(), CSize(64, 48)));
    EXPECT_EQ(entry.GetWorker(), worker);
    // Both callbacks have to be called although only one render ran, so joining must add to the
    // waiting callers and not replace them.
    ASSERT_TRUE(ServeEventsUntil([&] { return !first.entries.empty() && !second.entries.empty(); }));
    EXPECT_EQ(entry.GetPreview()->GetSize(), CSize(64, 48));
}

TEST_F(PreviewCache, AnotherSizeRendersAnewAndTheAbortedRenderCallsNobody)
{
    PreviewDocument project;
    CPreviewCacheInfo& entry = project.spread().GetPreviewCacheInfo();
    CallLog small, large;
    RequestObjectPreview(project.manager(), &entry, small.Recorder(), CSize(32, 32));
    // The sizes differ, so this request cannot join the 32 x 32 render and takes its place.
    RequestObjectPreview(project.manager(), &entry, large.Recorder(), CSize(90, 60));
    ASSERT_TRUE(ServeEventsUntil([&] { return !large.entries.empty(); }));
    // The large result may arrive first, so the test waits on to catch a late call from the
    // abandoned small render.
    ServeEventsFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(small.entries.empty());
    EXPECT_EQ(entry.GetPreview()->GetSize(), CSize(90, 60));
}

TEST_F(PreviewCache, AbortsAndCommandGroupsCallNobodyBack)
{
    PreviewDocument project;
    CPreviewCacheInfo& layerEntry = project.layer()->GetPreviewCacheInfo();
    CPreviewCacheInfo& spreadEntry = project.spread().GetPreviewCacheInfo();
    CallLog calls;
    RequestObjectPreview(project.manager(), &layerEntry, calls.Recorder(), std::nullopt);
    // An abort also takes back the valid mark set by the request; otherwise the entry would look
    // up to date with no bitmap and no worker.
    project.manager()->AbortEntryWorker(&layerEntry, true);
    EXPECT_FALSE(layerEntry.IsValid());

    RequestObjectPreview(project.manager(), &spreadEntry, calls.Recorder(), std::nullopt);
    // Opening a command group stops the running render in the same way, with no call to the entry
    // itself.
    project.doc().BroadcastHint(Broadcast::GroupOpened);
    EXPECT_FALSE(spreadEntry.IsValid());

    ServeEventsFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(calls.entries.empty());
    EXPECT_FALSE(layerEntry.GetPreview());
    EXPECT_FALSE(spreadEntry.GetPreview());
}

TEST_F(PreviewCache, ANestedChangeMarksEveryPreviewStaleWhenTheGroupCloses)
{
    // The layer starts empty, so the chain under test is just shape, inner group, outer group,
    // layer and spread: five entries.
    PreviewDocument project(0);
    CPtr<CPolyCurveDo> inner = Curve(Rect(CRect(0, 0, 1000, 1000)));
    CPtr<CGroupDo> middle = MakePtr<CGroupDo>(CPtr<CBaseDo>(inner), 0);
    CPtr<CGroupDo> outer = MakePtr<CGroupDo>(CPtr<CBaseDo>(middle), 0);
    project.layer()->AddObject(outer);
    std::vector<CPreviewCacheInfo*> entries{&inner->GetPreviewCacheInfo(), &middle->GetPreviewCacheInfo(),
                                            &outer->GetPreviewCacheInfo(), &project.layer()->GetPreviewCacheInfo(),
                                            &project.spread().GetPreviewCacheInfo()};
    CPreviewCacheManager* manager = project.manager();
    // Marked by hand without rendering, so that the change to stale below can be seen.
    for (CPreviewCacheInfo* entry : entries)
        entry->SetValid(true);

    project.doc().BroadcastHint(Broadcast::GroupOpened);
    // Only the innermost shape is reported, and the manager has to climb through its parents.
    // While the group is open the entries are merely queued and keep their valid mark.
    manager->InvalidateObject(inner);
    for (CPreviewCacheInfo* entry : entries) {
        EXPECT_TRUE(entry->IsValid());
        EXPECT_NE(std::find(manager->GetPending().begin(), manager->GetPending().end(), entry),
                  manager->GetPending().end());
    }
    // Closing the group marks all queued entries stale in one go and empties the queue.
    project.doc().BroadcastHint(Broadcast::GroupClosed);
    for (CPreviewCacheInfo* entry : entries)
        EXPECT_FALSE(entry->IsValid());
    EXPECT_TRUE(manager->GetPending().empty());
}

TEST_F(PreviewCache, AnEntryThatGoesLeavesThePendingList)
{
    PreviewDocument project(0);
    CPreviewCacheManager* manager = project.manager();
    {
        // The shape has no parent, so only its own entry is queued, which gives the exact count of
        // one. It dies at the end of this block, and the manager must then drop its pointer to the
        // entry.
        CPtr<CPolyCurveDo> loose = Curve(Rect(CRect(0, 0, 1000, 1000)));
        manager->InvalidateObject(loose);
        ASSERT_EQ(manager->GetPending().size(), 1u);
        EXPECT_EQ(manager->GetWatchedCount(), 1u);
        // Queued twice, watched once.
        manager->InvalidateObject(loose);
        EXPECT_EQ(manager->GetWatchedCount(), 1u);
    }
    EXPECT_TRUE(manager->GetPending().empty());
    EXPECT_EQ(manager->GetWatchedCount(), 0u);
}

TEST_F(PreviewCache, FlushedEntriesStayWatchedUntilTheyGoOrTooManyAreIdle)
{
    PreviewDocument project(0);
    CPreviewCacheManager* manager = project.manager();
    {
        CPtr<CPolyCurveDo> loose = Curve(Rect(CRect(0, 0, 1000, 1000)));
        manager->InvalidateObject(loose);
        // The closing hint flushes the queue even though no group was opened here.
        project.doc().BroadcastHint(Broadcast::GroupClosed);
        EXPECT_TRUE(manager->GetPending().empty());
        // Kept for the next command on the same object.
        EXPECT_EQ(manager->GetWatchedCount(), 1u);
    }
    // The entry went: its watch went with it.
    EXPECT_EQ(manager->GetWatchedCount(), 0u);

    std::vector<CPtr<CPolyCurveDo>> many;
    // The loop runs to the limit inclusive and so makes one entry more than may stay idle. The
    // vector keeps the shapes alive, so the count can only fall because the manager lets go of
    // them. It drops to zero, not just back to the limit.
    for (size_t i = 0; i <= CPreviewCacheManager::kIdleWatchLimit; ++i) {
        many.push_back(Curve(Rect(CRect(0, 0, 1000, 1000))));
        manager->InvalidateObject(many.back());
    }
    project.doc().BroadcastHint(Broadcast::GroupClosed);
    EXPECT_EQ(manager->GetWatchedCount(), 0u);
}

TEST_F(PreviewCache, EntriesOutlivingTheManagerNeverCallIt)
{
    CPtr<CPolyCurveDo> kept;
    {
        PreviewDocument project;
        kept = project.object(0);
        // This makes the manager watch the entry, and the request below gives it a worker, so both
        // ties exist when the document goes.
        project.manager()->InvalidateObject(kept);
        RequestObjectPreview(project.manager(), &kept->GetPreviewCacheInfo(), [](CPreviewCacheInfo*) {}, std::nullopt);
        // Taken off the layer so that the document is torn down without it; the outer pointer
        // keeps the shape alive past the block.
        project.layer()->RemoveObject(kept);
    }
    // The entry goes after its document and manager; its gone signal reaches nobody.
    kept = nullptr;
    ServeEventsFor(std::chrono::milliseconds(50));
    // A render dropped with its entry may still be finishing, so the test waits up to 20 seconds
    // for such workers to end before it returns.
    EXPECT_TRUE(CPreviewCacheInfo::WaitForRetiredWorkers(20000));
}

TEST_F(PreviewCache, ClosingTheDocumentWithWorkersRunningIsClean)
{
    // Declared outside the block so that the log outlives the document and can still record a call
    // made after closing.
    CallLog calls;
    {
        PreviewDocument project;
        // Twelve shapes, the layer and the spread make fourteen requests, with no events served
        // between them and the closing.
        for (size_t i = 0; i < 12; ++i)
            RequestObjectPreview(project.manager(), &project.object(i)->GetPreviewCacheInfo(), calls.Recorder(),
                                 std::nullopt);
        RequestObjectPreview(project.manager(), &project.layer()->GetPreviewCacheInfo(), calls.Recorder(),
                             std::nullopt);
        RequestObjectPreview(project.manager(), &project.spread().GetPreviewCacheInfo(), calls.Recorder(),
                             std::nullopt);
        // The closing hint goes out while the document and its manager still exist; only then is
        // the document destroyed.
        project.doc().BroadcastHint(Broadcast::DocumentClosing);
        project.close();
    }
    ServeEventsFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(calls.entries.empty());
    EXPECT_TRUE(CPreviewCacheInfo::WaitForRetiredWorkers(20000));
}

} // namespace
