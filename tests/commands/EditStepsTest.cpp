// Every direct edit on the page is one undo step: deleting the selection, undoing an insertion, editing selected
// objects in place and locking them. After undo the document's property tree is the one before; after redo the
// one after the edit. Objects inside a container that keeps its children are never recorded as removed.
#include "CommandTestSupport.h"

#include "document/VantilCmdStack.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "objects/Rotation3d.h"
#include "platform/geom/O2DCurve.h"
#include "view/ActiveViewLink.h"
#include "view/SelectionEditScope.h"
#include "view/Undo3d.h"
#include "view/SelectionDelete.h"
#include "view/UndoAdd.h"
#include "view/UndoEdit.h"
#include "view/UndoLock.h"

#include <functional>

using namespace CommandTest;

namespace {

// A layer of five objects: three loose ones, a group of three children and a container of two that
// keeps its children. The expected counts in the tests start from these five.
class EditSteps : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        spread = AddSpread();
        layer = spread->GetLayer(0);
        loose = Fill(*layer, 3);
        group = MakeGroup({MakeObject(5000), MakeObject(6000), MakeObject(7000)});
        layer->AddObject(CPtr<CBaseDo>(group.get()));
        // A container of a kind that keeps its children when they are deleted.
        keeper = MakePtr<CContainerDo>();
        keeper->InsertChildAt(MakeObject(9000), 0);
        keeper->InsertChildAt(MakeObject(9500), 1);
        layer->AddObject(CPtr<CBaseDo>(keeper.get()));
    }
    // Hooks outlive the test that installs them and may capture its locals by reference, so they
    // are replaced by empty ones before the next test.
    void TearDown() override
    {
        ActiveViewLink::Install({});
        DocFixture::TearDown();
    }
    CSelection& Current() { return *doc.GetSelection(); }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    std::vector<CPtr<CBaseDo>> loose;
    CPtr<CGroupDo> group;
    CPtr<CContainerDo> keeper;
};

// A 3-D rotation container as far as the editing code sees one.
class CTestRotationGroup : public CGroupDo, public IRotation3d {
public:
    Rotation3dAngles GetRotation() const override { return angles; }
    void SetRotation(const Rotation3dAngles& a) override { angles = a; }
    double GetDepth() const override { return perspective; }
    void SetDepth(double p) override { perspective = p; }
    Rotation3dAngles angles;
    double perspective = 0;
};

// A connector between two objects, enough to follow where its ends are attached.
class CEditStepConnector : public CPolyCurveDo, public IConnector {
public:
    // The two ends get different connection ids, 3 and 4, so that swapped ends would show.
    CEditStepConnector(CBaseDo* a, CBaseDo* b)
    {
        SetConnection(0, a, 3);
        SetConnection(1, b, 4);
    }
    int GetConnectionCount() const override { return 2; }
    void SetConnectionCount(int) override {}
    // Masking with 1 keeps the index inside the two-element arrays: 2 reads end 0 and 3 reads end
    // 1.
    CPtr<CBaseDo> GetEndObject(int end) const override { return ends[end & 1]; }
    int GetConnectionId(int end) const override { return ids[end & 1]; }
    void SetConnection(int end, CBaseDo* object, int connectionId) override
    {
        ends[end & 1] = CPtr<CBaseDo>(object);
        ids[end & 1] = connectionId;
        // The object learns of the connector too, so the link is known from both sides. A null
        // object just empties the end.
        if (object)
            object->AttachConnector(this);
    }
    int GetEndLinkNumber(int) const override { return -1; }
    void SetEndLinkNumber(int, int) override {}
    void ClearRouter() override {}
    bool IsAttachedTo(const CBaseDo* object) const override
    {
        // Without the null check, null would count as attached whenever an end is empty.
        return object && (ends[0].get() == object || ends[1].get() == object);
    }

    CPtr<CBaseDo> ends[2];
    int ids[2] = {0, 0};
};

// Runs the edit, checks it is one step, and that undo and redo give the trees before and after.
void ExpectOneUndoableStep(CVantilDoc& doc, const std::function<void()>& edit, bool changes = true)
{
    const QString before = DocumentText(doc);
    const int steps = doc.GetCmdStack()->UndoSize();
    edit();
    const QString after = DocumentText(doc);
    ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    // Pass false for changes when the edit leaves no trace in the property tree.
    EXPECT_EQ(after != before, changes);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(DocumentText(doc), before);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(DocumentText(doc), after);
    // The closing undo leaves the document as it was found, so a caller can run several edits in a
    // row from the same state. The last edit then waits on the redo side.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(DocumentText(doc), before);
}

} // namespace

TEST_F(EditSteps, DeletingTheSelectionIsOneStepThatUndoPutsBackInPlace)
{
    struct Case {
        const char* name;
        // A function, so the objects are looked up when the edit runs; an undo in an earlier case
        // may have put other objects in their place.
        std::function<std::vector<CPtr<CBaseDo>>()> objects;
        int layerCountAfter;
    };
    // The count is that of the layer alone: one loose object leaves 5 - 1 = 4, two leave 3, and a
    // group's child leaves all 5 because the group itself stays.
    const Case cases[] = {
        {"one loose object", [&] { return std::vector<CPtr<CBaseDo>>{loose[1]}; }, 4},
        {"loose objects chosen out of order", [&] { return std::vector<CPtr<CBaseDo>>{loose[2], loose[0]}; }, 3},
        {"a group's child", [&] { return std::vector<CPtr<CBaseDo>>{group->GetChild(1)}; }, 5},
        {"a group and a loose object", [&] { return std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(group.get()), loose[0]}; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOneUndoableStep(doc, [&] {
            Current().SetObjects(c.objects(), 0);
            DeleteSelected(Current());
            EXPECT_TRUE(Current().IsEmpty());
            EXPECT_EQ(layer->GetObjectCount(), c.layerCountAfter);
        });
    }
    // The helper left the last case undone. Redo makes it the newest undo step again, so its title
    // can be read; this is the title used when DeleteSelected is given none.
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    ASSERT_TRUE(doc.GetCmdStack()->GetUndo(0));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Clear"));
}

TEST_F(EditSteps, AnObjectItsContainerKeepsIsNeitherRemovedNorPutBackTwice)
{
    const CPtr<CBaseDo> kept = keeper->GetChild(0);
    ExpectOneUndoableStep(doc, [&] {
        // The loose object is selected along with the kept one so that the edit has something to
        // remove and does make a step.
        Current().SetObjects({kept, loose[0]}, 0);
        DeleteSelected(Current(), QStringLiteral("Delete"));
        EXPECT_EQ(keeper->GetCount(), 2);
    });
    EXPECT_EQ(keeper->GetCount(), 2) << "undo must not insert a second copy";
    EXPECT_EQ(keeper->IndexOf(kept.get()), 0);
}

TEST_F(EditSteps, DeletingAnEmptySelectionRecordsNoStep)
{
    Current().RemoveAll();
    DeleteSelected(Current());
    EXPECT_EQ(Steps(), 0);
    // Nothing may be announced either, not only nothing recorded.
    EXPECT_FALSE(listener.HasCode(4));
}

TEST_F(EditSteps, TheSelectionFlagDecidesWhetherUndoSelectsTheRestoredObjects)
{
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // The same object is deleted and restored on each pass, so the flag is the only difference
        // between them.
        Current().SetObjects({loose[1]}, 0);
        DeleteSelected(Current(), QString(), flag);
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        // No view shows the spread: only the flag selects.
        EXPECT_EQ(Current().GetCount(), flag ? 1 : 0);
        // Empties the selection, so that objects selected by this pass cannot count in the next.
        Current().RemoveAll();
    }
    // With the spread on show, the restored objects are selected without the flag as well.
    ActiveViewLink::Hooks hooks;
    // Index 0 is the fixture's only spread, so the deletion happens on the spread being shown.
    hooks.shownSpreadIndex = [] { return 0; };
    ActiveViewLink::Install(hooks);
    Current().SetObjects({loose[1]}, 0);
    DeleteSelected(Current());
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(Current().GetObjects(), std::vector<CPtr<CBaseDo>>{loose[1]});
}

TEST_F(EditSteps, UndoingAnInsertionRecordsOnlyWhatItTookOut)
{
    // The objects were inserted already; the event recorded for undo takes them out again.
    const CPtr<CBaseDo> kept = keeper->GetChild(1);
    const auto inserted = Select({loose[2], kept});
    const QString withObjects = DocumentText(doc);
    // The event is recorded on its own, with no group opened around it, and makes one step.
    doc.AddUndoEvent(std::make_unique<CUndoAdd>(*inserted), QStringLiteral("Insert"));
    ASSERT_EQ(Steps(), 1);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    const QString withoutObjects = DocumentText(doc);
    // Of the five objects only the loose one leaves the layer. The other stays in its container,
    // and so redo has nothing to insert for it.
    EXPECT_EQ(layer->GetObjectCount(), 4);
    EXPECT_EQ(keeper->GetCount(), 2) << "its container keeps it";
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(DocumentText(doc), withObjects);
    EXPECT_EQ(keeper->GetCount(), 2) << "redo must not insert a second copy";
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // A second undo must reach the same tree as the first, which it would not if redo had added an
    // object.
    EXPECT_EQ(DocumentText(doc), withoutObjects);
}

TEST_F(EditSteps, AnEditInsideAnEditScopeIsOneStepAndKeepsTheObjects)
{
    const CPtr<CBaseDo> child = group->GetChild(0);
    ExpectOneUndoableStep(doc, [&] {
        Current().SetObjects({loose[0], CPtr<CBaseDo>(group.get())}, 0);
        // The scope opens once the objects are selected and before they move. It closes at the end
        // of the lambda, before the helper counts the steps.
        const CSelectionEditScope scope(&doc, QStringLiteral("Nudge"));
        Current().Transform(O2DLtTranslate(250, 40));
        Current().MarkChanged(true);
    });
    EXPECT_EQ(layer->GetObject(0), loose[0]) << "the live objects keep their identity";
}

TEST_F(EditSteps, AnEditScopeWithoutDescriptionOrSelectionRecordsNothing)
{
    // Each block lacks one of the two things a step needs: the first has objects but no title, the
    // second a title but no objects.
    Current().SetObjects({loose[0]}, 0);
    {
        const CSelectionEditScope scope(&doc, QString());
    }
    Current().RemoveAll();
    {
        const CSelectionEditScope scope(&doc, QStringLiteral("Nudge"));
    }
    EXPECT_EQ(Steps(), 0);
}

TEST_F(EditSteps, LockingIsOneStep)
{
    ExpectOneUndoableStep(doc, [&] {
        auto event = std::make_unique<CUndoLock>(&doc, 0);
        // The objects are recorded while still unlocked, since undo has to return to that state.
        for (const CPtr<CBaseDo>& object : {loose[0], loose[2]})
            event->RecordObject(object);
        // The event and both flag changes fall inside one open command, so they make a single
        // step. The scan in CommandGroupsTest.cpp skips the tests, so the direct calls are allowed
        // here.
        doc.BeginCommand();
        doc.AddUndoEvent(std::move(event), QStringLiteral("Lock"));
        loose[0]->SetFlag(CBaseDo::kFlagLockedPosition, true);
        loose[2]->SetFlag(CBaseDo::kFlagLockedPosition, true);
        doc.EndCommand();
    });
    // The helper ends on an undo, so the object must be unlocked again.
    EXPECT_FALSE(loose[0]->HasFlag(CBaseDo::kFlagLockedPosition));
}

TEST_F(EditSteps, UndoOfAnEditPutsTheCurveNodeReferenceBackWithinTheCurve)
{
    ActiveViewLink::Hooks hooks;
    hooks.shownSpreadIndex = [] { return 0; };
    int busy = 0;
    // Opening the busy state counts up and the function handed back counts down, so zero after the
    // undo means that every opening was closed.
    hooks.beginBusy = [&busy]() -> std::function<void()> {
        ++busy;
        return [&busy] { --busy; };
    };
    ActiveViewLink::Install(hooks);
    // The curve has 4 points in its one sub-curve when the edit is undone.
    O2DCurve square;
    square.AddRect(CRect(0, 0, 100, 100));
    const CPtr<CBaseDo> curve = MakePtr<CPolyCurveDo>(square);
    layer->AddObject(curve);
    const int points = dynamic_cast<CPolyCurveDo&>(*curve).GetCurvesInCurveSpace().GetAt(0).GetPointCount();

    struct Case {
        int subPath;
        int node;
        int expectedNode;   // -1: dropped
    };
    // With 4 points the valid nodes are 0 to 3: node 1 stays, 4 and 9 both become 3, and sub-path
    // 1 does not exist, so its reference is dropped.
    const Case cases[] = {{0, 1, 1}, {0, points, points - 1}, {0, points + 5, points - 1}, {1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Current().SetObjects({curve}, 0);
        doc.AddUndoEvent(std::make_unique<CUndoEdit>(Current()), QStringLiteral("Edit"));
        // The reference is set after the event was recorded, so undo finds one that may not fit
        // the curve it puts back.
        Current().GetNodeSelection() = {CurveSelectionItem{0, c.subPath, c.node}};
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(busy, 0) << "the busy bracket is closed again";
        const auto& nodes = Current().GetNodeSelection();
        if (c.expectedNode < 0) {
            EXPECT_TRUE(nodes.empty());
        } else {
            ASSERT_EQ(nodes.size(), 1u);
            EXPECT_EQ(nodes[0].nSelectionIndex, 0);
            EXPECT_EQ(nodes[0].nNodeIndex, c.expectedNode);
        }
        // The objects and the node references are cleared separately, so the next case starts with
        // neither.
        Current().RemoveAll();
        Current().ClearNodeSelection();
    }
}

TEST_F(EditSteps, ATurnInThreeDimensionsIsOneStepThatFlipsBackAndForth)
{
    const CPtr<CTestRotationGroup> turned = MakePtr<CTestRotationGroup>();
    turned->angles = {10, 20, 30};
    turned->perspective = 0.5;
    layer->AddObject(CPtr<CBaseDo>(turned.get()));
    // An ordinary object is selected first, so the event has to look past it for the rotation
    // container.
    Current().SetObjects({loose[0], CPtr<CBaseDo>(turned.get())}, 0);
    auto event = std::make_unique<CUndo3d>(Current());
    // Has to be read before the event is moved into the document, which leaves this pointer empty.
    EXPECT_EQ(event->GetObject(), CPtr<CBaseDo>(turned.get())) << "only the rotation container is kept";
    doc.AddUndoEvent(std::move(event), QStringLiteral("Rotate"));
    // The new angles and depth are set after the event took the old ones. Undo must therefore pick
    // these up itself for redo to bring them back.
    turned->angles = {45, 0, 90};
    turned->perspective = 2;
    ASSERT_EQ(Steps(), 1);
    // The second round shows that a flip does not use up the saved values.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(turned->angles, (Rotation3dAngles{10, 20, 30}));
        EXPECT_EQ(turned->perspective, 0.5);
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        EXPECT_EQ(turned->angles, (Rotation3dAngles{45, 0, 90}));
        EXPECT_EQ(turned->perspective, 2);
    }
}

TEST_F(EditSteps, ConnectorsAttachedInsideAnEditedGroupStayAttachedAfterUndo)
{
    // One end is on a child inside the group and the other on an object outside it, so the edit
    // touches only the first.
    const CPtr<CEditStepConnector> connector = MakePtr<CEditStepConnector>(group->GetChild(1).get(), loose[0].get());
    layer->AddObject(CPtr<CBaseDo>(connector.get()));
    Current().SetObjects({CPtr<CBaseDo>(group.get())}, 0);
    // Only the group is selected, so the connector is not part of the recorded edit and its end
    // has to be carried over to whatever child undo puts back.
    doc.AddUndoEvent(std::make_unique<CUndoEdit>(Current()), QStringLiteral("Move"));
    group->Transform(O2DLtTranslate(500, 0));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        // Putting the group's saved state back may replace its children by copies.
        EXPECT_EQ(connector->ends[0], group->GetChild(1));
        // The attachment point must survive too, not just the object.
        EXPECT_EQ(connector->ids[0], 3);
        EXPECT_EQ(connector->ends[1], loose[0]);
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        // The child is looked up afresh after each step, because a pointer kept from before could
        // name one that is no longer in the group.
        EXPECT_EQ(connector->ends[0], group->GetChild(1));
    }
}
