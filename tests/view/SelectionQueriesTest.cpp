/*
 * Puts a CSelection through its questions and its changes on a small test document. The fixture
 * places two plain boxes on the first spread and leaves the selection empty, so each test selects
 * what it asks about. Special kinds of object are mostly plain test boxes given another class
 * name, which lets the kind checks run without building the real objects. The tests of the look
 * counts come last and compare the numbers the selection keeps with a fresh walk of its objects;
 * the final one works on the document's own selection, so that deletion, undo and redo take part.
 */
#include "SelectionTestSupport.h"

#include "document/DocListener.h"
#include "objects/AnimationRun.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "render/ObjectKinds.h"
#include "view/SelectionDelete.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The result points to the same box as the argument, so a flag or kind set through one is seen
// through the other.
CPtr<CBaseDo> SelectionQueriesAsObject(const CPtr<CSelTestBox>& box)
{
    return CPtr<CBaseDo>(box.get());
}

// The box is not put on a layer here, which is why the callers mostly pass a spread along when
// they select it.
CPtr<CBaseDo> Kind(const char* className)
{
    CPtr<CSelTestBox> box = MakeBox(0, 0, 10, 10);
    box->SetKind(QString::fromLatin1(className));
    return SelectionQueriesAsObject(box);
}

// Keeps just the update codes, in order of arrival; an empty list means that the document sent
// nothing.
class RecordingListener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        codes.push_back(code);
        return 0;
    }
    std::vector<int> codes;
};

// The order of the members matters: the boxes and the selection are initialized from fixture, so
// it has to be declared first, and it is then destroyed last.
class SelectionQueriesTest : public ::testing::Test {
protected:
    SelectionDoc fixture;
    CPtr<CBaseDo> a = SelectionQueriesAsObject(fixture.AddBox(CRect(0, 0, 100, 100)));
    CPtr<CBaseDo> b = SelectionQueriesAsObject(fixture.AddBox(CRect(200, 0, 300, 100)));
    CSelection selection{&fixture.doc};
};

TEST_F(SelectionQueriesTest, AllPredicatesHoldForAnEmptySelectionAndAnyPredicatesDoNot)
{
    // With nothing selected, nothing forbids turning or resizing, so both are allowed. The "all"
    // questions below still answer false, so a caller must not read them as true for an empty
    // selection.
    EXPECT_TRUE(selection.CanRotate());
    EXPECT_TRUE(selection.CanResize());
    EXPECT_FALSE(selection.IsAllOverlay());
    EXPECT_FALSE(selection.IsAllLines());
    EXPECT_FALSE(selection.AreAllConnectors());
    EXPECT_FALSE(selection.HasLockedObject());
    EXPECT_FALSE(selection.HasFrozenObject());
    EXPECT_FALSE(selection.CanGroupObjects());
}

TEST_F(SelectionQueriesTest, KindPredicatesFindTheirKindAmongOtherObjects)
{
    const struct {
        const char* kind;
        bool (CSelection::*predicate)() const;
    } cases[] = {
        {"CStateDo", &CSelection::HasStateObject},
        {"CMovieClipDo", &CSelection::HasMovieClip},
        {"StencilDrawObject", &CSelection::HasStencil},
        {"CPortholeDo", &CSelection::HasPictureFrame},
        {"CDivineDo", &CSelection::HasAspectLockedObject},
    };
    for (const auto& rc : cases) {
        SCOPED_TRACE(rc.kind);
        CSelection s(&fixture.doc);
        // The plain box goes in first and must not satisfy the predicate. The special one comes
        // second, so a predicate that looked at the first object alone would fail.
        s.Add(a);
        EXPECT_FALSE((s.*rc.predicate)());
        s.AddObject(Kind(rc.kind), &fixture.Spread(0));
        EXPECT_TRUE((s.*rc.predicate)());
    }
}

// A box without a status prompt of its own.
class CNoPromptBox : public CSelTestBox {
public:
    using CSelTestBox::CSelTestBox;
    // Zero means no prompt, which makes the selection fall back on its general one for a single
    // object.
    unsigned GetPromptStringId() const override { return 0; }
};

TEST_F(SelectionQueriesTest, ThePromptNamesNoneMultipleOrTheSingleObject)
{
    // Three ids belong to the selection itself: 32962 for nothing selected, 32963 for several
    // objects and 32967 for a single object without a prompt. Otherwise the single object's own id
    // is passed on, as with the group.
    EXPECT_EQ(selection.GetPromptStringId(), 32962u);
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    selection.AddObject(CPtr<CBaseDo>(group.get()), &fixture.Spread(0));
    EXPECT_EQ(selection.GetPromptStringId(), group->GetPromptStringId());
    selection.Add(a);
    EXPECT_EQ(selection.GetPromptStringId(), 32963u);
    selection.RemoveAll();
    selection.AddObject(CPtr<CBaseDo>(MakePtr<CNoPromptBox>(CRect(0, 0, 10, 10))), &fixture.Spread(0));
    EXPECT_EQ(selection.GetPromptStringId(), 32967u);
}

TEST_F(SelectionQueriesTest, ASelectionWithTheThirdsGuideOrAnExportOverlayCannotBeRotated)
{
    const struct {
        const char* kind;
        bool rotates;
    } cases[] = {{"CThirdsDo", false}, {"CExportOverlayDo", false}, {"CDivineDo", true}};
    selection.Add(a);
    EXPECT_TRUE(selection.CanRotate());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // An export overlay is only ever selected alone.
        CSelection s(&fixture.doc);
        s.AddObject(Kind(c.kind), &fixture.Spread(0));
        ASSERT_EQ(s.GetCount(), 1);
        EXPECT_EQ(s.CanRotate(), c.rotates);
    }
    // One object that cannot turn is enough to forbid it for the whole selection, even beside a
    // box that can.
    selection.AddObject(Kind("CThirdsDo"), &fixture.Spread(0));
    EXPECT_FALSE(selection.CanRotate());
}

TEST_F(SelectionQueriesTest, LockedFrozenAndResizableStatesOfTheObjects)
{
    selection.AddObjects({a, b});
    EXPECT_FALSE(selection.HasLockedObject());
    // The flag goes on the second object, so the check has to look beyond the first.
    b->SetFlag(CBaseDo::kFlagLockedPosition, true);
    EXPECT_TRUE(selection.HasLockedObject());
    b->Freeze();
    EXPECT_TRUE(selection.HasFrozenObject());

    // A locked and frozen box does not stand in the way of resizing; the key camera added next
    // does.
    EXPECT_TRUE(selection.CanResize());
    selection.AddObject(Kind("CKeyCameraDo"), &fixture.Spread(0));
    EXPECT_FALSE(selection.CanResize());
}

TEST_F(SelectionQueriesTest, CommonParentAndGrouping)
{
    CPtr<CGroupDo> first = MakePtr<CGroupDo>();
    CPtr<CGroupDo> second = MakePtr<CGroupDo>();
    CPtr<CBaseDo> x = SelectionQueriesAsObject(MakeBox(0, 0, 5, 5));
    CPtr<CBaseDo> y = SelectionQueriesAsObject(MakeBox(0, 0, 5, 5));
    CPtr<CBaseDo> z = SelectionQueriesAsObject(MakeBox(0, 0, 5, 5));
    first->Add(x);
    first->Add(y);
    second->Add(z);
    fixture.CurrentLayer().AddObject(CPtr<CBaseDo>(first.get()));
    fixture.CurrentLayer().AddObject(CPtr<CBaseDo>(second.get()));

    // The first object sets the standard for the others, so order matters: {a, x} passes both
    // questions while {x, a} fails both. For {x, a} the count also decides, as two objects equal
    // the two children of x's group. With {x} alone, one is fewer than two and grouping is
    // allowed.
    const struct {
        const char* what;
        std::vector<CPtr<CBaseDo>> objects;
        bool common;
        bool canGroup;
    } cases[] = {
        {"two of one group, all its children", {x, y}, true, false},
        {"one of a group", {x}, true, true},
        // Grouping compares counts only: two objects against the first one's group of two.
        {"children of two groups", {x, z}, false, false},
        {"top level before a contained one", {a, x}, true, true},
        {"a contained one before a top-level one", {x, a}, false, false},
        {"top level only", {a, b}, true, true},
    };
    for (const auto& rc : cases) {
        SCOPED_TRACE(rc.what);
        CSelection s(&fixture.doc);
        s.AddObjects(rc.objects);
        EXPECT_EQ(s.HaveCommonParent(), rc.common);
        EXPECT_EQ(s.CanGroupObjects(), rc.canGroup);
    }
}

TEST_F(SelectionQueriesTest, OverTheWireBoxLimitTheOutlineIsTheBoundsRectangle)
{
    // The two boxes stay within the limit of 3 and give one outline entry apiece. Adding the group
    // brings in its two children, at least 4 in total, and the outline shrinks to a single entry.
    CBaseDo::SetWireBoxLimit(3);
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(SelectionQueriesAsObject(MakeBox(0, 0, 5, 5)));
    group->Add(SelectionQueriesAsObject(MakeBox(10, 0, 15, 5)));
    fixture.CurrentLayer().AddObject(CPtr<CBaseDo>(group.get()));

    selection.AddObjects({a, b});
    EXPECT_FALSE(selection.IsOverWireBoxLimit());
    O2DPolyPolyCurve outline;
    selection.GetOutline(outline);
    EXPECT_EQ(outline.GetSize(), 2);

    selection.Add(CPtr<CBaseDo>(group.get()));
    EXPECT_TRUE(selection.IsOverWireBoxLimit()) << "a group counts its children";
    selection.GetOutline(outline);
    EXPECT_EQ(outline.GetSize(), 1);
    // The limit is static and would carry over into later tests. The checks above are EXPECTs,
    // which do not leave the test early, so this line is reached even when one fails.
    CBaseDo::SetWireBoxLimit(-1);
}

TEST_F(SelectionQueriesTest, ContextCommandsOfferGroupingOnlyForPlainObjects)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(SelectionQueriesAsObject(MakeBox(0, 0, 5, 5)));
    fixture.CurrentLayer().AddObject(CPtr<CBaseDo>(group.get()));

    std::vector<int> commands;
    std::vector<int> extra;
    selection.GetContextCommands(commands, extra);
    EXPECT_TRUE(commands.empty());

    selection.AddObjects({CPtr<CBaseDo>(group.get()), a});
    selection.GetContextCommands(commands, extra);
    EXPECT_EQ(commands, std::vector<int>{32804});

    // Emptied first, so that the command from the previous call cannot be mistaken for a new
    // answer. One stencil among the objects is enough to withdraw grouping.
    commands.clear();
    selection.AddObject(Kind("StencilDrawObject"), &fixture.Spread(0));
    selection.GetContextCommands(commands, extra);
    EXPECT_TRUE(commands.empty());
}

TEST_F(SelectionQueriesTest, FindObjectByIdSearchesContainersOnlyWhenAsked)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    CPtr<CBaseDo> inner = SelectionQueriesAsObject(MakeBox(0, 0, 5, 5));
    inner->SetID(77);
    group->Add(inner);
    a->SetID(5);
    selection.AddObjects({a, CPtr<CBaseDo>(group.get())});
    EXPECT_EQ(selection.FindObjectById(5, false), a);
    // The child with id 77 is not selected itself, only its group is, so it is found just when
    // containers are searched.
    EXPECT_EQ(selection.FindObjectById(77, false), nullptr);
    EXPECT_EQ(selection.FindObjectById(77, true), inner);
}

TEST_F(SelectionQueriesTest, TheSelectedPictureIsTheOnlyPicture)
{
    CPtr<CBaseDo> picture = Kind("CNewBitmapDo");
    selection.AddObject(picture, &fixture.Spread(0));
    EXPECT_EQ(GetSelectedBitmap(selection), picture);
    selection.Add(a);
    // A second object of whatever kind ends the single-picture answer, although GetBitmaps still
    // finds the picture among the two.
    EXPECT_EQ(GetSelectedBitmap(selection), nullptr);
    std::vector<CPtr<CBaseDo>> bitmaps;
    selection.GetBitmaps(bitmaps, true);
    EXPECT_EQ(bitmaps, std::vector<CPtr<CBaseDo>>{picture});
}

TEST_F(SelectionQueriesTest, RefreshingWithoutThreeDEffectsSendsNothingAndKeepsTheCaches)
{
    RecordingListener listener;
    fixture.doc.AddView(&listener);
    selection.AddObjects({a, b});
    // Read after the objects were added, so that discards caused by selecting them do not count
    // against the refresh.
    const int discards = dynamic_cast<CSelTestBox*>(a.get())->GetDiscards();
    selection.RefreshObjects(true, true);
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(dynamic_cast<CSelTestBox*>(a.get())->GetDiscards(), discards);
    // The listener is local while the document belongs to the fixture and lives longer, so it must
    // be taken off before the test body ends.
    fixture.doc.RemoveView(&listener);
}

TEST_F(SelectionQueriesTest, RotateAboutTurnsEveryObjectAndAdvancesItsAngle)
{
    selection.AddObjects({a, b});
    selection.RotateAbout(CPoint(0, 0), 0);
    EXPECT_EQ(a->GetRotationAngle(), 0);
    // The point lies midway between the two boxes. That matters for the bounds check below: a
    // square given a quarter turn about its own middle would keep its bounds, whereas here box a
    // is also carried to another place.
    selection.RotateAbout(CPoint(150, 50), 9000);
    EXPECT_EQ(a->GetRotationAngle(), 9000);
    EXPECT_EQ(selection.GetRotationAngle(), 9000);
    EXPECT_NE(a->GetBounds(), CRect(0, 0, 100, 100));
}

TEST_F(SelectionQueriesTest, RunPredicatesLookForCounterpartsOnTheNeighbouringSpreads)
{
    fixture.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    a->SetAnimationID(11);
    // Shares id 11 with the object on the first spread, which makes it the counterpart there.
    // Running forward needs the next spread to lack one and updating forward needs it to have one,
    // so the two answers are opposites here.
    CPtr<CBaseDo> counterpart = SelectionQueriesAsObject(fixture.AddBox(CRect(0, 0, 10, 10), 1));
    counterpart->SetAnimationID(11);
    selection.SelectOnly(a);
    EXPECT_FALSE(selection.CanRunBackward()) << "the first spread";
    EXPECT_FALSE(selection.CanRunForward()) << "the next spread has it";
    EXPECT_TRUE(selection.CanUpdateForward());
    EXPECT_FALSE(selection.CanUpdateBackward());

    // The selection itself is not touched, so the answers must follow the objects' present ids and
    // not what held when they were selected.
    counterpart->SetAnimationID(12);
    EXPECT_TRUE(selection.CanRunForward());
    EXPECT_FALSE(selection.CanUpdateForward());

    std::vector<int> commands;
    std::vector<int> extra;
    selection.GetContextCommands(commands, extra);
    EXPECT_EQ(commands, std::vector<int>{2390});
}

TEST_F(SelectionQueriesTest, OnlyObjectsInsideTheirRunsConvertBetweenKeyAndTweened)
{
    // One run over three frames: a key object first, a tweened copy between, a key object last.
    fixture.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    CPtr<CSpread> third = MakePtr<CSpread>();
    fixture.doc.InsertSpread(2, third);
    third->SetDocument(&fixture.doc);
    third->AttachLayers();
    CPtr<CBaseDo> middle = SelectionQueriesAsObject(fixture.AddBox(CRect(0, 0, 10, 10), 1));
    CPtr<CBaseDo> last = SelectionQueriesAsObject(fixture.AddBox(CRect(0, 0, 10, 10), 2));
    CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(11);
    // The members join out of frame order, last one first. The run must therefore tell its ends by
    // the frames the objects lie on, not by the order of joining.
    for (const CPtr<CBaseDo>& member : {last, a, middle})
        member->SetAnimationRun(run);

    // The ghost flag marks a tweened copy. Inside the run it decides which conversion is offered;
    // at either end, or without a run, neither is offered whatever the flag says.
    struct Case { const char* name; CPtr<CBaseDo> object; bool ghost; bool tweened; bool key; };
    const Case kCases[] = {
        {"key object inside the run", middle, false, true, false},
        {"tweened copy inside the run", middle, true, false, true},
        {"first of the run", a, false, false, false},
        {"last of the run", last, true, false, false},
        {"no run", b, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        c.object->SetGhost(c.ghost);
        // The rows use objects on different spreads, so each is selected together with its own.
        selection.SelectOnlyOnSpreadPtr(c.object, c.object->GetSpread());
        EXPECT_EQ(selection.CanConvertToTweened(), c.tweened);
        EXPECT_EQ(selection.CanConvertToKey(), c.key);
        // Cleared again so that a row does not pass its flag on to the rows after it.
        c.object->SetGhost(false);
    }
    selection.RemoveAll();
    EXPECT_FALSE(selection.CanConvertToTweened()) << "an empty selection";
}

TEST_F(SelectionQueriesTest, TheDescriptionNamesTheSelection)
{
    EXPECT_EQ(selection.GetDescription(), QStringLiteral("Empty Selection"));
    a->SetNameWithType(QString());
    selection.AddObjects({a, b});
    // Several objects are described by their count, so a's empty name plays no part; a single
    // object is described by its own name.
    EXPECT_EQ(selection.GetDescription(), QStringLiteral("2 Items"));
    b->SetNameWithType(QStringLiteral("Sun"));
    selection.SelectOnly(b);
    EXPECT_EQ(selection.GetDescription(), b->GetName());
}

} // namespace

// The answer is kept between notices: every change of membership must be seen by the next question.
TEST_F(SelectionQueriesTest, WithholdingTheLookFromDefaultsFollowsEveryMembershipChange)
{
    // The expected answer flips with each change up to the last ReplaceAll, so an answer kept from
    // the question before would fail at the next step.
    CSelection s(&fixture.doc);
    s.Add(a);
    EXPECT_FALSE(s.WithholdsLookFromDefaults());
    s.AddObject(Kind("StencilDrawObject"), &fixture.Spread(0));
    EXPECT_TRUE(s.WithholdsLookFromDefaults());
    s.RemoveAt(1);
    EXPECT_FALSE(s.WithholdsLookFromDefaults());
    s.SelectOnly(Kind("StencilDrawObject"));
    EXPECT_TRUE(s.WithholdsLookFromDefaults());
    s.RemoveAll();
    EXPECT_FALSE(s.WithholdsLookFromDefaults());

    CPtr<CBaseDo> crop = Kind("CQShapeDo");
    // The flag is what makes this object withhold the look; its kind is an ordinary shape.
    crop->SetAutogeneratedCropWindow(true);
    s.SetObjects({a, crop}, 0);
    EXPECT_TRUE(s.WithholdsLookFromDefaults());
    s.ReplaceAll({b}, 0);
    EXPECT_FALSE(s.WithholdsLookFromDefaults());

    // A key camera withholds only in a key-frame animation, which this project is not.
    s.AddObject(Kind("CKeyCameraDo"), &fixture.Spread(0));
    EXPECT_EQ(s.HasKeyCamera(), s.WithholdsLookFromDefaults());
}

namespace {

// The counts behind the defaults' question, as a walk of the selected objects finds them.
void ExpectLookCountsMatchTheObjects(const CSelection& s)
{
    int cameras = 0;
    int withholders = 0;
    for (const CPtr<CBaseDo>& object : s.GetObjects()) {
        // The else matters: a key camera is counted as a camera and nothing else. An object with
        // several reasons to withhold still counts once, because the reasons share one condition.
        if (ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
            ++cameras;
        else if (object->IsGuideOverlay() || ObjectKind::Is(object.get(), ObjectKind::Stencil) ||
                 object->IsAutogeneratedCropWindow())
            ++withholders;
    }
    EXPECT_EQ(s.GetKeyCameraCount(), cameras);
    EXPECT_EQ(s.GetLookWithholderCount(), withholders);
}

} // namespace

// The selection keeps its counts as it changes, so a notice never walks it: every way of changing the document's
// selection (adding, removing, replacing, copying another over it, deleting, undo and redo, clearing) leaves them
// as a walk would find them.
TEST_F(SelectionQueriesTest, LookCountsStayRightThroughEveryChangeOfTheSelection)
{
    CPtr<CSelTestBox> stencil = fixture.AddBox(CRect(400, 0, 500, 100));
    stencil->SetKind(QStringLiteral("StencilDrawObject"));
    CPtr<CSelTestBox> crop = fixture.AddBox(CRect(600, 0, 700, 100));
    crop->SetAutogeneratedCropWindow(true);
    CPtr<CSelTestBox> camera = fixture.AddBox(CRect(800, 0, 900, 100));
    camera->SetKind(QStringLiteral("CKeyCameraDo"));
    const CPtr<CBaseDo> stencilObject = SelectionQueriesAsObject(stencil);
    const CPtr<CBaseDo> cropObject = SelectionQueriesAsObject(crop);
    const CPtr<CBaseDo> cameraObject = SelectionQueriesAsObject(camera);
    // The document's own selection is used here, not the fixture's, so that the changes made
    // through the command stack act on the one being checked.
    CSelection& s = *fixture.doc.GetSelection();
    CVantilCmdStack& stack = *fixture.doc.GetCmdStack();

    // The steps build on each other and their order is part of the test. Stencil and crop frame
    // make two withholders, the camera then gives 1 and 2, and removing the stencil leaves 1 and
    // 1. Undo and redo must directly follow the deletion they refer to. A count of -1 means that
    // no fixed number is required.
    const struct {
        const char* change;
        std::function<void()> make;
        int cameras;
        int withholders;
    } steps[] = {
        {"a plain object", [&] { s.Add(a); }, 0, 0},
        {"a stencil", [&] { s.Add(stencilObject); }, 0, 1},
        {"a crop frame inserted first", [&] { s.InsertAt(cropObject, 0); }, 0, 2},
        {"a key camera", [&] { s.Add(cameraObject); }, 1, 2},
        {"the stencil removed", [&] { s.RemoveAt(s.IndexOf(stencilObject.get())); }, 1, 1},
        {"a plain selection copied over it", [&] { s.CopyFrom(CSelection(&fixture.doc, b)); }, 0, 0},
        {"the stencil alone", [&] { s.SelectOnly(stencilObject); }, 0, 1},
        {"set to the stencil and the camera", [&] { s.ReplaceAll({stencilObject, cameraObject}, 0); }, 1, 1},
        {"deleted as one step", [&] { DeleteSelected(s); }, 0, 0},
        {"the deletion undone", [&] { ASSERT_TRUE(stack.Undo()); }, -1, -1},
        {"the deletion redone", [&] { ASSERT_TRUE(stack.Redo()); }, 0, 0},
        {"the crop frame and a plain object", [&] { s.SetObjects({cropObject, a}, 0); }, 0, 1},
        {"cleared", [&] { s.RemoveAll(); }, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        // An ASSERT that fails inside a step leaves just that lambda, so the checks below still
        // run and show the state it left.
        step.make();
        ExpectLookCountsMatchTheObjects(s);
        // After the undo the counts are compared with the walk alone, so the step does not depend
        // on which objects the undo selects again.
        if (step.cameras >= 0) {
            EXPECT_EQ(s.GetKeyCameraCount(), step.cameras);
            EXPECT_EQ(s.GetLookWithholderCount(), step.withholders);
        }
        // Cameras are left out of this sum because the document is not turned into a key-frame
        // animation in this test, and elsewhere a camera does not withhold the look.
        EXPECT_EQ(s.WithholdsLookFromDefaults(), s.GetLookWithholderCount() > 0);
    }
}
