// Solo mode on a document without a window: entering wraps or isolates, leaving dissolves a group left with one
// child, notifications and the undo stack follow the solo rules, and a level whose group is deleted is left.
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/StencilShape.h"
#include "platform/geom/O2DCurve.h"
#include "document/Selection.h"
#include "view/SelectionDelete.h"
#include "commands/SoloModeManager.h"
#include "view/UndoNothing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives CSoloModeManager with the fixture itself as its host, over a document that has one spread
// and one layer. A test builds objects on that layer, selects one, enters one or two levels and
// leaves them again. It then compares the object tree, the number of level hints and the size of
// the undo stack. The selection passed to the manager is the document's own, so entering a level
// can be seen to empty it.
CPtr<CBaseDo> SoloSquare(int x)
{
    O2DCurve square;
    square.AddRect(CRect(x, 0, x + 1000, 1000));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square).get());
}

// A stencil square.
class CSoloStencil : public CPolyCurveDo, public IStencilShape {
public:
    explicit CSoloStencil(int x) : CPolyCurveDo(SquareCurve(x)) {}
    int GetStencilKind() const override { return Stencil; }
    // Hands out the transformed curves, so the outline follows the object when it is moved or
    // scaled.
    CPtr<O2DPolyCurve> GetStencilOutline() const override { return GetTransformedCurves(); }

private:
    // Static because it supplies the argument of the base constructor, at a moment when the object
    // has no usable members yet.
    static O2DCurve SquareCurve(int x)
    {
        O2DCurve square;
        square.AddRect(CRect(x, 0, x + 1000, 1000));
        return square;
    }
};

// Counts the hints a document sends.
class SoloHintCounter : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        // Repeated codes are kept, so a test can compare the count before and after a single call.
        codes.push_back(code);
        return 0;
    }
    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    std::vector<int> codes;
};

// The fixture is also the manager's host, which lets the tests count the requested redraws and
// supply the document without a window.
class SoloModeTest : public ::testing::Test, public ISoloModeHost {
protected:
    void SetUp() override
    {
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        // The layers must be attached before one can be made current and kept in layer for the
        // tests.
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        layer = spread->GetLayer(0);
        // Added last, so the hints sent while the spread is being built are not counted.
        doc.AddView(&hints);
    }
    // The counter is declared after the document and is destroyed before it, so it has to be
    // unhooked while both still exist.
    void TearDown() override { doc.RemoveView(&hints); }

    CVantilDoc* GetSoloDocument() const override { return const_cast<CVantilDoc*>(&doc); }
    void CrossFadeRedraw() override { ++redraws; }
    void DeselectAll() override { doc.GetSelection()->RemoveAll(); }

    CSelection& Selected(const CPtr<CBaseDo>& object)
    {
        // Replaces whatever was selected, which gives EnterSolo the single object it requires.
        doc.GetSelection()->SelectOnly(object);
        return *doc.GetSelection();
    }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    SoloHintCounter hints;
    int redraws = 0;
    // Declared last: it is built once the document exists and destroyed before the document, the
    // layer and the counter.
    CSoloModeManager solo{*this};
};

constexpr int kSoloHint = 41;

} // namespace

TEST_F(SoloModeTest, ACurveIsWrappedInAGroupAndUnwrappedOnLeaving)
{
    const CPtr<CBaseDo> curve = SoloSquare(0);
    layer->AddObject(curve);
    // Whatever was on the stack before goes with the change of level.
    doc.AddUndoEvent(std::make_unique<CUndoNothing>(), QStringLiteral("Earlier"));
    ASSERT_EQ(Steps(), 1);
    // The second argument chooses quiet entry: with false the level hint is sent, with true the
    // hint count stays as it was.
    solo.EnterSolo(Selected(curve), false);

    ASSERT_TRUE(solo.IsActive());
    const CPtr<CContainerDo> group = solo.GetSoloContainer();
    ASSERT_TRUE(group && group->AsGroup());
    // The curve itself moves into the new group, not a copy, and the group takes over its slot 0
    // in the layer.
    EXPECT_EQ(curve->GetParentLink(), group.get());
    EXPECT_EQ(layer->GetObject(0), CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(solo.GetSoloScope(), static_cast<CNodeScope*>(group.get()));
    EXPECT_TRUE(doc.GetSelection()->IsEmpty());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(hints.Count(kSoloHint), 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(solo.IsBusy());

    solo.ExitSolo(false);
    EXPECT_FALSE(solo.IsActive());
    EXPECT_EQ(layer->GetObjectCount(), 1);
    EXPECT_EQ(layer->GetObject(0), curve) << "the group with one child is dissolved";
    // Dissolving the group is not recorded, so leaving a level adds nothing that undo could take
    // back.
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(hints.Count(kSoloHint), 2);
}

TEST_F(SoloModeTest, AGroupIsIsolatedItselfAndKeptWhenItStillHoldsTwoChildren)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->InsertChildAt(SoloSquare(0), 0);
    group->InsertChildAt(SoloSquare(2000), 1);
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    solo.EnterSolo(Selected(CPtr<CBaseDo>(group.get())), true);
    EXPECT_EQ(solo.GetSoloContainer(), CPtr<CContainerDo>(group.get()));
    EXPECT_EQ(hints.Count(kSoloHint), 0) << "quiet";

    // Starts at a value that is not the expected answer, so the check for -1 proves that the call
    // wrote to it.
    int position = 7;
    CPtr<CBaseDo> parent;
    CPtr<CLayer> target;
    solo.GetInsertionTarget(position, parent, target);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(parent, CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(target, layer);

    solo.LeaveLevel();
    EXPECT_FALSE(solo.IsActive());
    EXPECT_EQ(group->GetCount(), 2);
    EXPECT_EQ(layer->GetObject(0), CPtr<CBaseDo>(group.get()));
}

TEST_F(SoloModeTest, TwoLevelsAreLeftTogetherWithOneHint)
{
    const CPtr<CBaseDo> inner = SoloSquare(0);
    const CPtr<CGroupDo> innerGroup = MakePtr<CGroupDo>();
    innerGroup->InsertChildAt(inner, 0);
    innerGroup->InsertChildAt(SoloSquare(2000), 1);
    const CPtr<CGroupDo> outer = MakePtr<CGroupDo>();
    outer->InsertChildAt(CPtr<CBaseDo>(innerGroup.get()), 0);
    outer->InsertChildAt(SoloSquare(5000), 1);
    layer->AddObject(CPtr<CBaseDo>(outer.get()));

    solo.EnterSolo(Selected(CPtr<CBaseDo>(outer.get())), false);
    // The inner group is a child of the group already isolated, so this adds a second level on top
    // of the first.
    solo.EnterSolo(Selected(CPtr<CBaseDo>(innerGroup.get())), false);
    ASSERT_EQ(solo.GetLevelCount(), 2);
    EXPECT_EQ(solo.GetSoloContainer(), CPtr<CContainerDo>(innerGroup.get()));
    // Both entries sent hints of their own, so the checks below count from here.
    const int before = hints.Count(kSoloHint);

    solo.LeaveLevels(2);
    EXPECT_EQ(solo.GetLevelCount(), 0);
    EXPECT_EQ(hints.Count(kSoloHint), before + 1);
    solo.LeaveLevels(0);
    EXPECT_EQ(hints.Count(kSoloHint), before + 1) << "no count, no change";
}

TEST_F(SoloModeTest, NothingHappensWithoutExactlyOneSelectedObject)
{
    layer->AddObject(SoloSquare(0));
    layer->AddObject(SoloSquare(3000));
    doc.GetSelection()->RemoveAll();
    solo.EnterSolo(*doc.GetSelection(), false);
    doc.GetSelection()->SetObjects(layer->GetObjects(), 0);
    // Two objects are selected this time; like the empty selection before it, that must leave solo
    // mode off.
    solo.EnterSolo(*doc.GetSelection(), false);
    EXPECT_FALSE(solo.IsActive());
    EXPECT_EQ(hints.Count(kSoloHint), 0);
    // Leaving with no level open has to be harmless and must not touch the two squares.
    solo.LeaveLevel();
    solo.ExitSolo(false);
    EXPECT_EQ(layer->GetObjectCount(), 2);
}

TEST_F(SoloModeTest, ALevelWhoseGroupWasDeletedIsLeft)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->InsertChildAt(SoloSquare(0), 0);
    group->InsertChildAt(SoloSquare(2000), 1);
    const CPtr<CGroupDo> inner = MakePtr<CGroupDo>();
    inner->InsertChildAt(SoloSquare(4000), 0);
    inner->InsertChildAt(SoloSquare(6000), 1);
    group->InsertChildAt(CPtr<CBaseDo>(inner.get()), 2);
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    solo.EnterSolo(Selected(CPtr<CBaseDo>(group.get())), true);
    solo.EnterSolo(Selected(CPtr<CBaseDo>(inner.get())), true);
    ASSERT_EQ(solo.GetLevelCount(), 2);

    // Deleting the outer group takes the inner level with it; the manager holds both safely meanwhile.
    DeleteSelected(Selected(CPtr<CBaseDo>(group.get())));
    // Both levels end with the deletion alone; no call to leave them has been made.
    EXPECT_EQ(solo.GetLevelCount(), 0);
    EXPECT_EQ(solo.GetSoloScope(), nullptr);
    solo.ExitSolo(false);
    EXPECT_EQ(layer->GetObjectCount(), 0);
    // The test's own pointer keeps the group alive after it has left the layer, so its three
    // children can still be counted.
    EXPECT_EQ(group->GetCount(), 3) << "the deleted group is not dissolved";
}

TEST_F(SoloModeTest, LeavingTheLastLevelMovesTheGroupsStencilsToTheTopOfTheLayer)
{
    const CPtr<CBaseDo> first = CPtr<CBaseDo>(MakePtr<CSoloStencil>(0).get());
    const CPtr<CBaseDo> second = CPtr<CBaseDo>(MakePtr<CSoloStencil>(500).get());
    const CPtr<CBaseDo> plain = SoloSquare(3000);
    const CPtr<CBaseDo> nestedStencil = CPtr<CBaseDo>(MakePtr<CSoloStencil>(8000).get());
    const CPtr<CGroupDo> nested = MakePtr<CGroupDo>();
    nested->InsertChildAt(nestedStencil, 0);
    nested->InsertChildAt(SoloSquare(9000), 1);
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // Two adjacent stencils, a plain shape, and a group holding another stencil.
    group->InsertChildAt(first, 0);
    // Neighbouring stencils matter: when the first is taken out, the second slides into its index,
    // and a walk that simply stepped on would miss it.
    group->InsertChildAt(second, 1);
    group->InsertChildAt(plain, 2);
    group->InsertChildAt(CPtr<CBaseDo>(nested.get()), 3);
    const CPtr<CBaseDo> above = SoloSquare(20000);
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    layer->AddObject(above);

    solo.EnterSolo(Selected(CPtr<CBaseDo>(group.get())), true);
    solo.LeaveLevel();

    // Four children less the two direct stencils leave the plain shape and the nested group.
    EXPECT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetChild(0), plain);
    // The nested group is down to one child but stays a group, although an isolated group in that
    // state is dissolved.
    EXPECT_EQ(nested->GetCount(), 1);
    // The group, the square above it and three stencils make five. The square keeps index 1, so
    // the stencils take 2 to 4; their order among themselves is not checked.
    ASSERT_EQ(layer->GetObjectCount(), 5);
    EXPECT_EQ(layer->GetObject(1), above);
    for (const CPtr<CBaseDo>& stencil : {first, second, nestedStencil}) {
        // No parent together with a link to the layer shows that each stencil now lies directly on
        // the layer and in no group.
        EXPECT_EQ(stencil->GetParentLink(), nullptr);
        EXPECT_EQ(stencil->GetLayerLink(), layer.get());
    }
}
