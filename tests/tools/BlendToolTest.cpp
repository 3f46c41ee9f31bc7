// The blend tool on a view: a drag from one square to another blends them as one step; a press and release on
// one object and a drag between two keys already linked make nothing; a drag from a locked object to an
// unlocked one asks to lock or unlock both; a drag between two unlinked keys of one blend adds a group; the
// bar's steps go to the current group as one step, or to new blends without one.
#include "ToolTestSupport.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "dialogs/LockMessage.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/OCWaitForMouseMove.h"
#include "tools/BlendMt.h"
#include "tools/SelectMt.h"

#include <gtest/gtest.h>

namespace {

// The tests here work on a BlendView: a one-page document with squares a and b on its current
// layer and the blend tool in hand. Mouse input goes in through Drag, Click, Down, Move and Up at
// points that At makes from spread coordinates, and results are read back from the layer, the
// selection, the undo stack and the tool's getters. The tool's wait after a press is replaced by a
// lambda that notes the time in waits and returns waitAnswer, so a test that wants another answer
// sets it before pressing. That lambda holds this, so a BlendView must stay where it was built.
struct BlendView : tooltest::ToolView {
    BlendView()
    {
        // Most checks compare undo counts from before and after an action, so the stack needs room
        // for a new step to raise the count.
        doc.GetCmdStack()->SetStackSize(20);
        doc.GetDocModel()->SetPageCount(1);
        // A square's side is 72000, so a covers 72000 to 144000 both ways with its centre at
        // 108000, 108000, and b's centre is at 396000, 108000. The drags below start and end on
        // these centres.
        a = AddSquare(QStringLiteral("a"), 72000, 72000);
        b = AddSquare(QStringLiteral("b"), 360000, 72000);
        view->SetMouseToolByClass(QStringLiteral("CBlendMt"), true);
        blendTool = dynamic_cast<CBlendMt*>(view->GetMouseTool());
        // The pointer's next move after a press is told, never waited for.
        blendTool->SetMoveWait([this](QWidget*, int ms) {
            waits.push_back(ms);
            return waitAnswer;
        });
    }

    // Null when the layer holds any number of objects but one, and also when its one object is no
    // blend. A result therefore shows as well that the squares have left the layer's own list. The
    // raw pointer takes no reference.
    CBlendDo* OnlyBlend() const
    {
        const CPtr<CLayer> layer = doc.GetSpread(0)->GetCurrentLayer();
        return layer->GetObjectCount() == 1 ? dynamic_cast<CBlendDo*>(layer->GetObject(0).get()) : nullptr;
    }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CBlendMt* blendTool = nullptr;
    // The default lets a press turn straight into a drag, which is what nearly all the tests need.
    int waitAnswer = kWaitMouseMoved;
    // One entry in milliseconds for each wait the tool asks for, in order; it stays empty when a
    // press is not waited on.
    std::vector<int> waits;
};

} // namespace

TEST(BlendTool, ADragFromOneSquareToAnotherBlendsThemAsOneStep)
{
    BlendView t;
    ASSERT_NE(t.blendTool, nullptr);
    // Taken after the squares are in place, so that the difference is the drag's alone.
    const int before = t.UndoSteps();
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Blend"));
    // The new blend's group becomes the current one without a further click; the tests of steps
    // and profiles below rely on that.
    EXPECT_EQ(t.blendTool->GetCurrentGroup(), blend->GetFirstGroup());
    EXPECT_FALSE(t.blendTool->GetStartObject()) << "the drag is over";
}

TEST(BlendTool, APressAndReleaseOnOneObjectMakesNothing)
{
    BlendView t;
    const int before = t.UndoSteps();
    // The pointer moves by 2000 only, to 110000, and a reaches to 144000, so the drag starts and
    // ends on the same square.
    t.Drag(t.At(108000, 108000), t.At(110000, 108000));
    EXPECT_EQ(t.UndoSteps(), before);
    EXPECT_EQ(t.OnlyBlend(), nullptr);
}

TEST(BlendTool, FromALockedToAnUnlockedObjectThePersonIsAskedToLockOrUnlockBoth)
{
    struct Case {
        const char* name;
        int answer;
        bool blended;
        bool locked;   // both ends afterwards
    };
    const Case cases[] = {
        {"cancel", IDCANCEL, false, false},
        {"lock all", CLockMessage::kLockAllId, true, true},
        {"unlock all", CLockMessage::kUnlockAllId, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendView t;
        // Set on the object directly and before the count is taken, so this lock is no part of the
        // steps compared below.
        t.a->SetFlag(CBaseDo::kFlagLockedPosition, true);
        const int before = t.UndoSteps();
        // Must be in place before the drag, because the question is asked while the drag is being
        // finished. Each case gets a fresh one, so Asked holds that case's questions alone.
        OCScopedResponder responder{c.answer};
        t.Drag(t.At(108000, 108000), t.At(396000, 108000));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked().front().kind, QStringLiteral("dialog"));
        EXPECT_EQ(responder->Asked().front().id, int(CLockMessage::IDD));
        CBlendDo* blend = t.OnlyBlend();
        EXPECT_EQ(blend != nullptr, c.blended);
        if (!c.blended) {
            EXPECT_EQ(t.UndoSteps(), before);
            // Cancel must leave the mixed state as it was: a locked and b not.
            EXPECT_TRUE(t.a->HasFlag(CBaseDo::kFlagLockedPosition));
            EXPECT_FALSE(t.b->HasFlag(CBaseDo::kFlagLockedPosition));
            continue;
        }
        // The lock change is its own step under the blend.
        EXPECT_EQ(t.UndoSteps(), before + 2);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Blend"));
        // The flags are read from the squares first drawn, which the fixture's pointers keep alive
        // although the layer now holds just the blend.
        EXPECT_EQ(t.a->HasFlag(CBaseDo::kFlagLockedPosition), c.locked);
        EXPECT_EQ(t.b->HasFlag(CBaseDo::kFlagLockedPosition), c.locked);
    }
}

TEST(BlendTool, ADragBetweenTwoUnlinkedKeysOfOneBlendAddsAGroupAndBetweenLinkedOnesNothing)
{
    BlendView t;
    // Below a in spread numbers: its centre is at 108000, 396000.
    const CPtr<CBaseDo> c = t.AddSquare(QStringLiteral("c"), 72000, 360000);
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    // The blend of a and b counts as one object and c is the other.
    ASSERT_EQ(t.doc.GetSpread(0)->GetCurrentLayer()->GetObjectCount(), 2);
    // c joins the blend as a third key: a drag from b's copy in the blend to c.
    t.Drag(t.At(396000, 108000), t.At(108000, 396000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    // Three keys but two groups, a with b and b with c. The pair a and c is still free, and the
    // next drag needs that.
    ASSERT_EQ(blend->GetCount(), 3);
    ASSERT_EQ(blend->GetGroupCount(), 2);
    const int before = t.UndoSteps();
    // a and c are keys of one blend, not yet linked: a group between them.
    t.Drag(t.At(108000, 108000), t.At(108000, 396000));
    EXPECT_EQ(blend->GetGroupCount(), 3);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    // The very same drag again: the group made a moment ago now links the pair, so both the group
    // count and the undo count must stand still.
    t.Drag(t.At(108000, 108000), t.At(108000, 396000));
    EXPECT_EQ(blend->GetGroupCount(), 3) << "already linked";
    EXPECT_EQ(t.UndoSteps(), before + 1);
}

TEST(BlendTool, StepsGoToTheCurrentGroupAsOneStepOrToNewBlendsWithoutOne)
{
    BlendView t;
    // One instance serves all the tests, so each value a check depends on is set here first and
    // not taken as found.
    CPreferences* preferences = CPreferences::Instance();
    ASSERT_NE(preferences, nullptr);
    preferences->SetBlendSteps(6);
    preferences->SetSynchronizeDefaults(false);
    // With nothing selected there is no current group, and the values applied next go to what new
    // blends start with.
    t.Select({});
    // 5000 is above the upper limit and is cut to 1000, not refused.
    t.blendTool->ApplySteps(5000);
    EXPECT_EQ(preferences->GetBlendSteps(), 1000) << "the field takes 0..1000";
    // Steps and colour blend are both set before the drag, so the new group can show that it took
    // them.
    t.blendTool->ApplySteps(3);
    t.blendTool->ApplyColourBlend(3);
    EXPECT_EQ(t.blendTool->GetDefaultColourBlend(), 3);
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    EXPECT_EQ(group->GetSteps(), 3);
    EXPECT_EQ(group->GetColourBlend(), 3);

    const int before = t.UndoSteps();
    // The drag has left a current group, so 9 goes to it as an undoable step while the preference
    // keeps the 3 from before.
    t.blendTool->ApplySteps(9);
    EXPECT_EQ(group->GetSteps(), 9);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(preferences->GetBlendSteps(), 3) << "without Synchronize Defaults only the group changes";
    // With this on, the same call changes the preference as well as the group, hence the 4 below.
    preferences->SetSynchronizeDefaults(true);
    t.blendTool->ApplySteps(4);
    EXPECT_EQ(preferences->GetBlendSteps(), 4);
    // Gives the shared preferences back the step count this test began with.
    preferences->SetBlendSteps(6);
}

TEST(BlendTool, AProfileWithoutAGroupIsTakenByNewBlendsAndWithOneIsOneStepOfThatGroup)
{
    BlendView t;
    CPreferences* preferences = CPreferences::Instance();
    ASSERT_NE(preferences, nullptr);
    preferences->SetSynchronizeDefaults(false);
    // Both curves run from 0, 0 to 1, 1 and differ only in the middle point: 0.2 at the half for
    // slow, 0.8 for fast. Comparing them can thus tell which one a group holds.
    O2DDblCurve slow;
    slow.StartCurve({0.0, 0.0});
    slow.AddLine({0.5, 0.2});
    slow.AddLine({1.0, 1.0});
    O2DDblCurve fast;
    fast.StartCurve({0.0, 0.0});
    fast.AddLine({0.5, 0.8});
    fast.AddLine({1.0, 1.0});
    t.Select({});
    const int before = t.UndoSteps();
    // The return value tells whether an undo step was made, not whether the profile was taken: it
    // is false here, yet the default is set.
    EXPECT_FALSE(t.blendTool->ApplyProfile(CBlendMt::kPositionProfile, &slow)) << "no step without a group";
    EXPECT_EQ(t.UndoSteps(), before);
    ASSERT_NE(t.blendTool->GetDefaultProfile(CBlendMt::kPositionProfile), nullptr);
    EXPECT_EQ(t.blendTool->GetDefaultProfile(CBlendMt::kAttributeProfile), nullptr) << "new blends start even";
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    ASSERT_NE(group->GetPositionProfile(), nullptr) << "the new blend starts with the bar's profile";
    EXPECT_EQ(*group->GetPositionProfile(), slow);
    EXPECT_EQ(group->GetAttributeProfile(), nullptr);

    struct Case {
        UINT id;
        // The getter as a member pointer, so that one loop can check both profiles with the same
        // steps.
        const O2DDblCurve* (CBlendGroup::*read)() const;
    };
    for (const Case c : {Case{CBlendMt::kPositionProfile, &CBlendGroup::GetPositionProfile},
                         Case{CBlendMt::kAttributeProfile, &CBlendGroup::GetAttributeProfile}}) {
        const O2DDblCurve* was = ((*group).*c.read)();
        // A copy is needed because the pointer belongs to the group, whose profile is about to be
        // replaced. For the position profile the copy is slow; for the attribute profile there is
        // none, and undo must bring back null.
        const std::unique_ptr<O2DDblCurve> old = was ? was->Clone() : nullptr;
        const int steps = t.UndoSteps();
        EXPECT_TRUE(t.blendTool->ApplyProfile(c.id, &fast));
        ASSERT_NE(((*group).*c.read)(), nullptr);
        EXPECT_EQ(*((*group).*c.read)(), fast);
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_FALSE(t.blendTool->ApplyProfile(c.id, &fast)) << "the same profile again is no step";
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        // Puts the group back as it was, so the second case does not start with a change left by
        // the first.
        t.doc.GetCmdStack()->Undo();
        const O2DDblCurve* back = ((*group).*c.read)();
        EXPECT_EQ(back != nullptr, old != nullptr);
        if (back && old)
            EXPECT_EQ(*back, *old) << "undo gives the profile it had back";
    }
    EXPECT_EQ(*t.blendTool->GetDefaultProfile(CBlendMt::kPositionProfile), slow)
        << "without Synchronize Defaults an edit of a group leaves what new blends take";
}

// For the tool to reach the object below, the wait must end with the button released or a key
// pressed. After a move, or when the time runs out, the press counts as the start of a drag and
// the selection stays.
TEST(BlendTool, AClickOnTheSelectedOfTwoStackedObjectsSelectsTheOneBelowUnlessThePressTurnsIntoADrag)
{
    struct Case {
        const char* name;
        int answer;
        const char* selected;
    };
    for (const Case c : {Case{"released", kWaitButtonReleased, "a"}, Case{"key", kWaitKeyPressed, "a"},
                         Case{"moved", kWaitMouseMoved, "upper"}, Case{"held still", 0, "upper"}}) {
        SCOPED_TRACE(c.name);
        BlendView t;
        // Exactly over a and added after it, so the click at 108000, 108000 falls on both with
        // upper on top.
        const CPtr<CBaseDo> upper = t.AddSquare(QStringLiteral("upper"), 72000, 72000);
        t.Select({upper});
        t.waitAnswer = c.answer;
        t.Click(t.At(108000, 108000));
        EXPECT_EQ(t.Selected(), QStringList{QString::fromLatin1(c.selected)});
        // Compares the whole list: the click waits exactly once, and for the tool's own time.
        EXPECT_EQ(t.waits, std::vector<int>{CBlendMt::kClickWaitMs});
    }
}

TEST(BlendTool, APressThatTurnsIntoADragBlendsFromTheSelectedUpperObjectAndAnEmptySelectionIsNotWaitedOn)
{
    BlendView t;
    const CPtr<CBaseDo> upper = t.AddSquare(QStringLiteral("upper"), 72000, 72000);
    t.Select({upper});
    // waitAnswer is still the default, so the press becomes a drag and starts from upper, not from
    // a.
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    const CPtr<CLayer> layer = t.doc.GetSpread(0)->GetCurrentLayer();
    // a and the new blend; upper and b have gone into the blend.
    ASSERT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(layer->GetObject(0), t.a) << "the object below stays out of the blend";
    ASSERT_NE(dynamic_cast<CBlendDo*>(layer->GetObject(1).get()), nullptr);

    t.Select({});
    // The drag above was waited on and left an entry, which would spoil the check for an empty
    // list.
    t.waits.clear();
    t.Drag(t.At(108000, 108000), t.At(110000, 108000));
    EXPECT_TRUE(t.waits.empty()) << "a press on nothing selected starts at once";
}

TEST(BlendTool, WhileDraggingTheOverlayCoversThePressThePointerAndBothObjects)
{
    BlendView t;
    const CPoint from = t.At(108000, 108000);
    const CPoint to = t.At(396000, 108000);
    t.Move(from);
    t.Down(from);
    // Goes a quarter of the way at a time with the button held; the fourth move ends on the
    // target's x, and y needs no change as both points lie at one height.
    for (int step = 1; step <= 4; ++step)
        t.Move(CPoint(from.x + (to.x - from.x) * step / 4, from.y), MK_LBUTTON);
    EXPECT_EQ(t.blendTool->GetStartObject(), t.a);
    EXPECT_EQ(t.blendTool->GetEndObject(), t.b);
    const CRect bounds = t.blendTool->GetFeedbackBounds();
    // The rectangle round both squares: from a's left at 72000 to b's right at 360000 + 72000 =
    // 432000.
    CRect objects(72000, 72000, 432000, 144000);
    t.view->GetSpreadToTileTransform(0, true).ApplyToMaxRect(objects);
    // The transform may turn an axis round, and the corners are only what their names say once the
    // rectangle is normalized.
    objects.NormalizeRect();
    // PtInRect leaves out the right and bottom edges, so the last point that belongs to the
    // rectangle is one less each way.
    EXPECT_TRUE(bounds.PtInRect(objects.TopLeft()) && bounds.PtInRect(CPoint(objects.right - 1, objects.bottom - 1)))
        << "both highlights lie inside what is redrawn";
    t.Up(to);
    EXPECT_FALSE(t.blendTool->GetStartObject());
}

TEST(BlendTool, TheSelectToolOffersNoTurnForAKeyObjectThatTurnsWithTheBlendsPath)
{
    BlendView t;
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const CPtr<CBaseDo> key = blend->GetChild(0);
    t.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    auto* select = dynamic_cast<CSelectMt*>(t.view->GetMouseTool());
    ASSERT_NE(select, nullptr);
    // Goes back to false at the end to show that the handles return and are not lost for good.
    for (const bool withPath : {false, true, false}) {
        SCOPED_TRACE(withPath);
        blend->SetRotateWithPath(withPath, 0, 1);
        t.Select({key});
        // Without this guard an empty selection would give no handles either, and the true case
        // would pass for the wrong reason.
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(select->GetRotateHandles().points.empty(), withPath);
    }
}

TEST(BlendTool, BetweenDragsTheCurrentGroupsKeyObjectsAreMarkedAndTheMarksAreRedrawn)
{
    BlendView t;
    EXPECT_TRUE(t.blendTool->GetGroupHandles().empty());
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const std::vector<CRect> marks = t.blendTool->GetGroupHandles();
    // One mark for each key object, in the order of the blend's children, which the loop below
    // depends on.
    ASSERT_EQ(marks.size(), 2u);
    const CRect redrawn = t.blendTool->GetFeedbackBounds();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CRect bounds = blend->GetChild(i)->GetBounds();
        // The centre is worked out in spread units and then transformed, because the marks are in
        // the view's units.
        CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        t.view->GetSpreadToTileTransform(0, true).ApplyTo(centre);
        EXPECT_EQ(marks[size_t(i)].CenterPoint(), centre);
        EXPECT_FALSE(marks[size_t(i)].IsRectEmpty());
        EXPECT_TRUE(redrawn.PtInRect(marks[size_t(i)].TopLeft()) && redrawn.PtInRect(marks[size_t(i)].BottomRight() - CSize(1, 1)));
    }
    // The blend itself stays on the layer; losing the selection is enough to leave the tool
    // without a current group.
    t.Select({});
    EXPECT_TRUE(t.blendTool->GetGroupHandles().empty()) << "no blend, no group";
}

TEST(BlendTool, ChosenWithSeveralObjectsSelectedTheToolKeepsOnlyTheFirst)
{
    BlendView t;
    // The blend tool is already in hand, so another tool has to be chosen first: the rule is
    // applied when the tool is taken up with a selection present.
    t.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    t.Select({t.a, t.b});
    t.view->SetMouseToolByClass(QStringLiteral("CBlendMt"), true);
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
}

// The end of a drag that leaves two objects selected deselects them, so that the next press starts a blend
// afresh; one object or three stay selected.
TEST(BlendTool, TheEndOfADragDeselectsExactlyTwoSelectedObjects)
{
    BlendView t;
    const CPtr<CBaseDo> c = t.AddSquare(QStringLiteral("c"), 72000, 360000);
    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selected;
        QStringList after;
    };
    for (const Case& k : {Case{"one", {t.a}, {QStringLiteral("a")}}, Case{"two", {t.a, t.b}, {}},
                          Case{"three", {t.a, t.b, c}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}}) {
        t.Select(k.selected);
        // Called directly in place of a real drag, so the squares stay on the layer and can serve
        // all three cases.
        t.blendTool->ResetDragState();
        EXPECT_EQ(t.Selected(), k.after) << k.name;
        EXPECT_FALSE(t.blendTool->GetStartObject()) << k.name;
    }
    EXPECT_FALSE(t.blendTool->IsNotPanning());
}

// A marquee dragged over empty canvas selects what it encloses, two objects as well as one or three: only a blend
// drag lets go of the two it ran between.
TEST(BlendTool, AMarqueeKeepsTheObjectsItEncloses)
{
    BlendView t;
    const CPtr<CBaseDo> c = t.AddSquare(QStringLiteral("c"), 72000, 360000);
    struct Case {
        const char* name;
        CPoint from;
        CPoint to;
        QStringList after;
    };
    // Starts at 36000, outside every square. Up to 200000 both ways it encloses a alone; a right
    // edge of 500000 passes b's at 432000; a lower edge of 500000 takes in c, which ends at 432000
    // too.
    for (const Case& k : {Case{"one", t.At(36000, 36000), t.At(200000, 200000), {QStringLiteral("a")}},
                          Case{"two", t.At(36000, 36000), t.At(500000, 200000), {QStringLiteral("a"), QStringLiteral("b")}},
                          Case{"three", t.At(36000, 36000), t.At(500000, 500000),
                               {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}}) {
        t.Select({});
        t.Drag(k.from, k.to);
        EXPECT_EQ(t.Selected(), k.after) << k.name;
        // Selecting by marquee must not hand the view over to another tool.
        EXPECT_EQ(t.view->GetMouseTool(), t.blendTool) << k.name;
    }
}
