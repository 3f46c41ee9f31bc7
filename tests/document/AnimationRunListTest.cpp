// The document's animation-run list in a project: the runs that written objects use go into the "animation"
// fork, and after reading, the objects find their runs there again.
#include "PageModelTestSupport.h"
#include "objects/FilledDoTestSupport.h"

#include "document/Layer.h"
#include "document/ProjectArchive.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/AnimationRun.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

namespace PA = ProjectArchive;
using PageModelTest::Dump;
using PageModelTest::MakeSession;

constexpr int kSide = 720000;

// The id given here only names a run. No run is attached, so a run that a caller attaches later
// has to carry the same id: 5 goes with `run` and 6 with `aloneRun`.
CPtr<CBaseDo> Box(quint32 id, quint32 animationId)
{
    CPtr<CPolyCurveDo> box = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
    box->SetID(id);
    box->SetAnimationID(animationId);
    return CPtr<CBaseDo>(box.get());
}

// Three frames; one object runs over the first two, another is animated on the third alone. The document's
// run list starts empty: only the objects know their runs.
class AnimatedProject : public ::testing::Test {
protected:
    // Frames 0 and 1 get objects 11 and 12, both naming run 5, and frame 2 gets object 20 naming
    // run 6. The reading test looks the objects up again by these three ids.
    void SetUp() override
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kSide, kSide));
        model.SetPageCount(3);
        doc.InitFromDocModel(model, false);
        ASSERT_EQ(doc.GetSpreadCount(), 3);
        for (int frame = 0; frame < 2; ++frame) {
            moving[frame] = Box(11 + frame, 5);
            doc.AddObject(moving[frame], frame);
            moving[frame]->SetAnimationRun(run);
        }
        alone = Box(20, 6);
        doc.AddObject(alone, 2);
        alone->SetAnimationRun(aloneRun);
        curved.SetCurvedPath(true);
        // The tween options go in by way of object 11, the script on the run itself. The reading
        // test asks object 12 for the tween options and object 11 for the script, so a right
        // answer from 12 can only have come through the shared run.
        run->SetTweenOptions(*moving[0], curved);
        script.SetCode(QStringLiteral("stop();"));
        run->SetScriptOptions(script);
    }
    // A run lists its objects and each object knows its run, so the links are taken apart before
    // the fixture's members are destroyed.
    void TearDown() override
    {
        for (const CPtr<CBaseDo>& object : {moving[0], moving[1], alone})
            object->LeaveAnimationRun();
    }

    // Writes the document the way a save does: its properties, with the runs its objects registered.
    CPtr<OCClassPropertySession> Write(bool writeAll)
    {
        // The second argument is false for a session that is written to; the tests that read pass
        // true.
        CPtr<OCClassPropertySession> session = MakeSession(writeAll, false);
        // Only the document fork is asked for here. The runs land in the animation fork of the
        // same session, where `RunList` looks for them.
        doc.GetProperties(session->GetFork(PA::kDocumentFork, true));
        return session;
    }

    CVantilDoc doc;
    CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(5);
    CPtr<CAnimationRun> aloneRun = MakePtr<CAnimationRun>(6);
    CPtr<CBaseDo> moving[2];
    CPtr<CBaseDo> alone;
    CTweenOptions curved;
    CScriptOptions script;
};

// Passing false asks for the fork without creating it, so looking does not disturb what is tested.
// Null means either that the fork is absent or that it holds no run list.
IClassProperty* RunList(OCClassPropertySession& session)
{
    IClassProperty* fork = session.GetFork(PA::kAnimationFork, false);
    return fork ? fork->GetChild("AnimationRuns") : nullptr;
}

} // namespace

// Three objects use two runs, so the file must hold two items, not three: the run shared by
// objects 11 and 12 counts once.
TEST_F(AnimatedProject, RunsUsedOnlyByObjectsAreWrittenOnceEachAndTheListKept)
{
    // A run that no written object uses any more (an undo copy or a clipboard write registered it) must not
    // reach the file.
    CPtr<CBaseDo> copied = Box(30, 0);
    const CPtr<CAnimationRun> stale = MakePtr<CAnimationRun>(99);
    copied->SetAnimationRun(stale);
    // Run 99 is now in the document's list although no object in the document uses it. If a save
    // merely added to that list, it would write three items instead of two.
    doc.RegisterAnimationRun(*copied);
    CPtr<OCClassPropertySession> session = Write(false);
    IClassProperty* list = RunList(*session);
    ASSERT_TRUE(list);
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 2u);
    QStringList ids;
    for (IClassProperty* item : items) {
        CVariant className;
        CVariant id;
        EXPECT_TRUE(item->GetValue("_class", className) && className.ToString() == QStringLiteral("CAnimationRun"));
        EXPECT_TRUE(item->GetValue("AnimationID", id));
        ids.append(id.ToString());
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("5"), QStringLiteral("6")})) << "in the order the objects were written";
    // Pointer comparison: the save must leave this very run in the list, not an equal copy, and
    // must not empty the list when it is done.
    EXPECT_EQ(doc.FindAnimationRun(5), run) << "objects still find their runs after a save";

    // A second save collects afresh.
    CPtr<OCClassPropertySession> again = Write(false);
    ASSERT_TRUE(RunList(*again));
    std::vector<IClassProperty*> second;
    RunList(*again)->GetItems(IClassProperty::ITEM_TAG, second);
    EXPECT_EQ(second.size(), 2u);
    // `TearDown` knows only the fixture's own objects, so this one has to leave its run here.
    copied->LeaveAnimationRun();
}

// The whole way round: properties to forks, forks to a compressed archive in memory, and back into
// a second document. The run list has to be read before the document's properties, because the
// objects look their runs up by id while they are being read.
TEST_F(AnimatedProject, AfterReadingTheObjectsShareTheirRunsAgain)
{
    CPtr<OCClassPropertySession> written = Write(false);
    QByteArray bytes;
    {
        // The writing archive has its own scope and is closed before `bytes` is opened again, so
        // the reader sees a finished archive.
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&bytes));
        ASSERT_GE(XMLSaveAllUsedForksToArchive(written.get(), &archive, true, false), 0);
        ASSERT_TRUE(archive.CloseArchive());
    }

    CVantilDoc copy;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(bytes));
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    SetSessionDocument(*session, &copy);
    XMLLoadAllForksFromArchive(session.get(), &archive);
    session->SetPhase(2);
    EXPECT_TRUE(copy.ReadAnimationRuns(*session, true));
    EXPECT_EQ(copy.GetAnimationRuns().size(), 2u);
    copy.SetProperties(session->GetFork(PA::kDocumentFork, false));

    const CPtr<CBaseDo> first = copy.FindDocumentObjectById(11);
    const CPtr<CBaseDo> second = copy.FindDocumentObjectById(12);
    const CPtr<CBaseDo> single = copy.FindDocumentObjectById(20);
    ASSERT_TRUE(first && second && single);
    const CPtr<CAnimationRun> read = first->GetAnimationRun();
    ASSERT_TRUE(read);
    // Both objects must hold the same run object. Two equal runs would pass a comparison of ids
    // but no longer share later changes.
    EXPECT_EQ(second->GetAnimationRun(), read);
    EXPECT_EQ(read->GetAnimationID(), 5u);
    // Each object that finds its run also enters itself there: objects 11 and 12 make two.
    EXPECT_EQ(read->GetObjects().size(), 2u);
    EXPECT_EQ(second->GetTweenOptions(), curved) << "the key object's options, through the run";
    EXPECT_EQ(first->GetScriptOptions(), script);
    ASSERT_TRUE(single->GetAnimationRun());
    EXPECT_NE(single->GetAnimationRun(), read);
    EXPECT_EQ(single->GetAnimationRun()->GetAnimationID(), 6u);
    EXPECT_EQ(copy.FindAnimationRun(5), read) << "after opening, the loaded objects' runs are still found";
    EXPECT_EQ(copy.FindAnimationRun(6), single->GetAnimationRun());
    for (const CPtr<CBaseDo>& object : {first, second, single})
        object->LeaveAnimationRun();
}

// Without the write-all flag an empty list leaves no trace in the session. With it the list is
// there but has no content, hence the empty dump.
TEST(AnimationRunList, AnEmptyListIsWrittenOnlyWhenEveryValueIs)
{
    CVantilDoc doc;
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        CPtr<OCClassPropertySession> session = MakeSession(all, false);
        doc.WriteAnimationRuns(*session, all);
        IClassProperty* list = RunList(*session);
        EXPECT_EQ(list != nullptr, all);
        if (list) {
            EXPECT_EQ(Dump(list), QString());
        }
    }
}

// The four items are a run with id 8, an object of another class, an item without a class, and a
// run without an id. Places 0 and 3 receive runs, 1 and 2 stay null, and the result is false
// although the good items were kept.
TEST(AnimationRunList, AnItemThatIsNoRunLeavesAnEmptyPlace)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* list = session->GetFork(PA::kAnimationFork, true)->PutChild("AnimationRuns");
    IClassProperty* run = list->PutChild(IClassProperty::ITEM_TAG);
    run->PutValue("_class", CVariant("CAnimationRun"));
    run->PutValue("AnimationID", CVariant(quint32(8)));
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("CTweenOptions"));
    list->PutChild(IClassProperty::ITEM_TAG);
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("CAnimationRun"));

    CVantilDoc doc;
    EXPECT_FALSE(doc.ReadAnimationRuns(*session, true));
    // A reference to the document's own list, so the compaction further down shows through it:
    // four places become two.
    std::vector<CPtr<CAnimationRun>>& runs = doc.GetAnimationRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0] && !runs[1] && !runs[2] && runs[3]);
    // The lookup has to cope with null places, since the list is not compacted yet.
    EXPECT_EQ(doc.FindAnimationRun(8), runs[0]);
    EXPECT_EQ(runs[3]->GetAnimationID(), 0u) << "a run without its id reads 0 when missing values reset";

    doc.CompactAnimationRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->GetAnimationID(), 8u) << "compaction keeps the order";
    EXPECT_EQ(runs[1]->GetAnimationID(), 0u);
}

// The list is missing in two ways, with no animation fork at all and with a fork that holds only
// some other value. Both must behave alike.
TEST(AnimationRunList, WithoutTheListTheRunsAreKeptUnlessMissingValuesReset)
{
    for (const bool withFork : {false, true}) {
        SCOPED_TRACE(withFork);
        CPtr<OCClassPropertySession> session = MakeSession(false, true);
        if (withFork)
            session->GetFork(PA::kAnimationFork, true)->PutValue("Other", CVariant(qint32(1)));
        CVantilDoc doc;
        doc.GetAnimationRuns().push_back(MakePtr<CAnimationRun>(4));
        // The keeping call has to come first, because the resetting call after it empties the
        // list. Both return false, as no list was found.
        EXPECT_FALSE(doc.ReadAnimationRuns(*session, false));
        EXPECT_EQ(doc.GetAnimationRuns().size(), 1u);
        EXPECT_FALSE(doc.ReadAnimationRuns(*session, true));
        EXPECT_TRUE(doc.GetAnimationRuns().empty());
    }
}
