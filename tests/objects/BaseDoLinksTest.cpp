// What ties a draw object to the page model around it: the page it lies on most, the animation run the document
// hands it when it is linked to a layer, the tween and script options it reads through that run, and its
// preview cache entry.
#include "BaseDoTestObjects.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCWorkerThread.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"

#include <gtest/gtest.h>

namespace {

// A document with one spread of two pages side by side (72000 wide, 72000 high each) and one layer.
struct OnePageSpread {
    // The member initialisers have already created the spread and the layer when this body runs,
    // so it only has to link them. Page 0 covers x from 0 to 72000 and page 1 from 72000 to
    // 144000.
    OnePageSpread()
    {
        document.InsertSpread(0, spread);
        spread->SetDocument(&document);
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 72000, 72000)));
        spread->InsertPage(1, MakePtr<CPage>(CRect(72000, 0, 144000, 72000)));
        spread->AddLayer(layer, false);
    }
    // The object is linked to the layer, and through it to the spread and the document, before it
    // is returned. Tests that must set an identifier before linking build their object themselves.
    CPtr<CTestRectDo> Add(const CRect& box)
    {
        CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(box);
        layer->AddObject(CPtr<CBaseDo>(object.get()));
        return object;
    }

    // Members are destroyed in reverse order, so the document declared first outlives the
    // fixture's own pointers to the spread and the layer.
    CVantilDoc document;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    CPtr<CLayer> layer = MakePtr<CLayer>();
};

// An empty result is distinct from page 0, hence the optional.
TEST(BaseDoPages, TheBestPageIsTheOneTheObjectCoversMost)
{
    OnePageSpread fixture;
    ASSERT_EQ(fixture.spread->GetPageCount(), 2);
    struct Case {
        const char* what;
        CRect box;
        std::optional<int> page;
    };
    // The second box puts 12000 of its width on page 0 and 8000 on page 1. The third puts 10000 on
    // each, and the tie goes to the lower index. The sliver shares only 100 by 100 units with page
    // 1 out of its own 6100 by 8100, about 0.02 percent, which counts as no page at all.
    const Case cases[] = {
        {"inside the second page", CRect(80000, 1000, 90000, 9000), 1},
        {"more on the first page", CRect(60000, 0, 80000, 10000), 0},
        {"evenly across both: the first wins", CRect(62000, 0, 82000, 10000), 0},
        {"a sliver that rounds to nothing", CRect(143900, 71900, 150000, 80000), std::nullopt},
        {"off every page", CRect(200000, 0, 210000, 10000), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fixture.Add(c.box)->FindBestPage(), c.page);
    }
    const CPtr<CTestRectDo> loose = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    EXPECT_EQ(loose->FindBestPage(), std::nullopt) << "no spread, no page";
}

TEST(BaseDoAnimationRun, LinkingToALayerJoinsTheDocumentsRunOfTheSameAnimationID)
{
    OnePageSpread fixture;
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(7);
    // The run must be in the document's list before the object is added, since linking to the
    // layer is the moment when the object looks for a run with its animation ID.
    fixture.document.GetAnimationRuns().push_back(run);
    EXPECT_EQ(fixture.document.FindAnimationRun(7), run);
    EXPECT_FALSE(fixture.document.FindAnimationRun(8));

    const CPtr<CTestRectDo> member = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    member->SetAnimationID(7);
    member->SetID(40);
    fixture.layer->AddObject(CPtr<CBaseDo>(member.get()));
    EXPECT_EQ(member->GetAnimationRun(), run);
    EXPECT_TRUE(run->Contains(member.get()));
    // Linking also raises the document's highest ID to at least that of the new object, here 40.
    EXPECT_GE(fixture.document.GetMaxID(), 40u);

    const CPtr<CTestRectDo> other = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    other->SetAnimationID(8);
    fixture.layer->AddObject(CPtr<CBaseDo>(other.get()));
    // No run has the ID 8, so linking succeeds but leaves the object without a run; none is
    // created for it.
    EXPECT_FALSE(other->GetAnimationRun());
    member->LeaveAnimationRun();
}

TEST(BaseDoAnimationRun, WritingObjectsRegistersEachRunOnce)
{
    OnePageSpread fixture;
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(3);
    const CPtr<CTestRectDo> first = fixture.Add(CRect(0, 0, 10, 10));
    const CPtr<CTestRectDo> second = fixture.Add(CRect(0, 0, 10, 10));
    const CPtr<CTestRectDo> still = fixture.Add(CRect(0, 0, 10, 10));
    first->SetAnimationRun(run);
    second->SetAnimationRun(run);

    // The content of the tree is not examined. What matters is the side effect of GetProperties,
    // which enters the object's run in the document's list; the second member finds the run
    // already there.
    PropertyTree tree;
    first->GetProperties(tree.Root());
    second->GetProperties(tree.Root());
    still->GetProperties(tree.Root());

    ASSERT_EQ(fixture.document.GetAnimationRuns().size(), 1u);
    EXPECT_EQ(fixture.document.GetAnimationRuns()[0], run);
    EXPECT_FALSE(fixture.document.RegisterAnimationRun(*still)) << "an object without a run registers nothing";
    first->LeaveAnimationRun();
    second->LeaveAnimationRun();
}

// A member uses its own options if it has them, otherwise those of the nearest member before it,
// then the run-wide options, and finally the shared defaults.
TEST(BaseDoAnimationRun, TweenOptionsComeFromTheNearestEarlierKeyObjectWithOptions)
{
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(1);
    CPtr<CTestRectDo> members[4];
    for (int i = 0; i < 4; ++i) {
        members[i] = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
        members[i]->SetID(static_cast<quint32>(100 + i));
        members[i]->SetAnimationRun(run);
    }
    // The one pass along the run gives every member what a search for it gives.
    const auto expectOnePassAgrees = [&run](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<const CTweenOptions*> options = run->GetMembersTweenOptions();
        ASSERT_EQ(options.size(), run->GetObjects().size());
        for (size_t i = 0; i < options.size(); ++i)
            EXPECT_EQ(options[i], run->GetTweenOptions(run->GetObjects()[i])) << i;
    };
    const CPtr<CTestRectDo> loose = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    EXPECT_EQ(&loose->GetTweenOptions(), &CAnimationRun::DefaultTweenOptions());
    expectOnePassAgrees("nothing set");
    EXPECT_EQ(&members[2]->GetTweenOptions(), &CAnimationRun::DefaultTweenOptions()) << "nothing set anywhere";

    CTweenOptions runWide;
    runWide.SetDurationTiming(true);
    run->SetRunTweenOptions(runWide);
    CTweenOptions curved;
    curved.SetCurvedPath(true);
    run->SetTweenOptions(*members[1], curved);
    CTweenOptions rotating;
    rotating.SetRotateOnPath(true);
    run->SetTweenOptions(*members[3], rotating);

    // Options sit on members 1 and 3. Member 0 has nothing before it and falls back to the run,
    // member 2 inherits from 1, and member 3 uses its own.
    EXPECT_EQ(members[0]->GetTweenOptions(), runWide) << "before the first key object with options";
    EXPECT_EQ(members[1]->GetTweenOptions(), curved);
    EXPECT_EQ(members[2]->GetTweenOptions(), curved);
    EXPECT_EQ(members[3]->GetTweenOptions(), rotating);
    expectOnePassAgrees("options on two key objects and the run");

    members[1]->LeaveAnimationRun();
    // With member 1 gone, member 2 finds only member 0 before it, which has no options, so it
    // drops back to the run-wide ones.
    EXPECT_EQ(members[2]->GetTweenOptions(), runWide) << "a key object's options leave with it";
    expectOnePassAgrees("a key object with options gone");
    // The loop also reaches member 1, which has already left, so LeaveAnimationRun has to accept
    // an object without a run.
    for (const CPtr<CTestRectDo>& member : members)
        member->LeaveAnimationRun();
}

TEST(BaseDoAnimationRun, ScriptOptionsEqualToTheDefaultsAreNotKept)
{
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(1);
    const CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    EXPECT_EQ(&object->GetScriptOptions(), &CAnimationRun::DefaultScriptOptions());
    object->SetAnimationRun(run);
    CScriptOptions script;
    script.SetCode(QStringLiteral("stop();"));
    run->SetScriptOptions(script);
    EXPECT_EQ(object->GetScriptOptions(), script);
    run->SetScriptOptions(CScriptOptions());
    // The address is compared because an equal but separately kept copy would pass a comparison by
    // value. Setting options equal to the defaults must bring back the shared default object
    // itself.
    EXPECT_EQ(&object->GetScriptOptions(), &CAnimationRun::DefaultScriptOptions());
    object->LeaveAnimationRun();
}

// A worker that renders nothing and runs until it is told to stop.
class IdleWorker : public OCWorkerThread {
public:
    // The wait has to happen in this destructor. Once it has finished, the derived part is gone,
    // and a thread still inside Go would be running on a destroyed object.
    ~IdleWorker() override { AbortAndWait(); }

protected:
    void Go() override { WaitForAbort(-1); }
};

TEST(BaseDoPreviewEntry, EveryObjectOwnsAnEntryThatKnowsItsLayerAndSpread)
{
    OnePageSpread fixture;
    const CPtr<CTestRectDo> object = fixture.Add(CRect(0, 0, 10, 10));
    CPreviewCacheInfo& entry = object->GetPreviewCacheInfo();
    EXPECT_EQ(entry.GetKind(), CPreviewCacheInfo::KindObject);
    EXPECT_EQ(entry.GetObject(), object.get());
    EXPECT_EQ(entry.GetLayer(), fixture.layer.get());
    EXPECT_EQ(entry.GetSpread(), fixture.spread.get());
    EXPECT_FALSE(entry.IsValid());

    CPreviewCacheInfo layerEntry(fixture.layer.get());
    EXPECT_EQ(layerEntry.GetSpread(), fixture.spread.get());
    // An entry made for a layer has no object and reaches the spread through the layer.
    EXPECT_FALSE(layerEntry.GetObject());
}

TEST(BaseDoPreviewEntry, DestroyingAnObjectTellsWhoeverQueuedItsEntry)
{
    CPreviewCacheInfo* gone = nullptr;
    CPreviewCacheInfo* entry = nullptr;
    {
        const CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
        entry = &object->GetPreviewCacheInfo();
        entry->Gone().connect([&gone](CPreviewCacheInfo* e) { gone = e; });
    }
    // The object dies at the end of the inner scope and its entry announces this through Gone. By
    // now the pointers are only compared; neither may be dereferenced.
    EXPECT_EQ(gone, entry);
}

// TakeRunningWorker hands ownership to the caller only while the worker is executing. The flag
// decides whether the entry also becomes invalid when there is nothing to take.
TEST(BaseDoPreviewEntry, OnlyAnExecutingWorkerIsTakenAndTakingItMakesTheEntryStale)
{
    const CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    CPreviewCacheInfo& entry = object->GetPreviewCacheInfo();
    entry.SetValid(true);
    EXPECT_FALSE(entry.TakeRunningWorker(false)) << "no worker";
    EXPECT_TRUE(entry.IsValid());

    auto worker = std::make_unique<IdleWorker>();
    ASSERT_TRUE(worker->Start());
    entry.SetWorker(std::move(worker));
    std::unique_ptr<OCWorkerThread> taken = entry.TakeRunningWorker(false);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(entry.GetWorker());
    EXPECT_FALSE(entry.IsValid());
    // Stopping the worker here turns it into a finished one, which is then given back to the entry
    // for the second half of the test.
    taken->AbortAndWait();

    entry.SetValid(true);
    entry.SetWorker(std::move(taken));
    EXPECT_FALSE(entry.TakeRunningWorker(false)) << "a finished worker stays with the entry";
    EXPECT_TRUE(entry.GetWorker());
    EXPECT_TRUE(entry.IsValid());
    EXPECT_FALSE(entry.TakeRunningWorker(true));
    EXPECT_FALSE(entry.IsValid()) << "asked to invalidate, the entry is stale in any case";

    entry.SetPreview(MakePtr<OrvexGDI::CLtBitmap>());
    entry.DropPreview();
    EXPECT_FALSE(entry.GetPreview());
}

// The check is that the destruction of the entry returns at all while its worker is still running;
// a failure would show as a hang and not as a failed expectation.
TEST(BaseDoPreviewEntry, AnEntryGoingAwayStopsItsRunningWorker)
{
    const CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    auto entry = std::make_unique<CPreviewCacheInfo>(object.get());
    auto worker = std::make_unique<IdleWorker>();
    ASSERT_TRUE(worker->Start());
    entry->SetWorker(std::move(worker));
    entry.reset();   // would wait for ever if the worker were not told to stop
    SUCCEED();
}

} // namespace
