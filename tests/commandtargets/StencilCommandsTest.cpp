// The edit target's stencil and punch commands and the stencil select tool, on a project in a view: lifting,
// inverting, the automatic lift before a move, the scissor edits and punching through the shape tools' cut.
#include "ViewCommandsFixture.h"

#include "commandtargets/EditCt.h"
#include "commandtargets/GroupCt.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/CommandRouting.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/StencilSelectMouseTool.h"

#include <gtest/gtest.h>

using namespace viewcommands_test;

namespace {

// The base view with the group and edit targets added and the main window's route led back to it,
// so that commands sent to the main window reach these targets. The key state is shared between
// tests and is reset at both ends, so a Ctrl key set in one cannot reach the next.
struct StencilView : CommandView {
    StencilView()
    {
        Add(std::make_unique<CGroupCt>());
        Add(std::make_unique<CEditCt>());
        SetMainFrameRoute(view.get());
        KeyState::Reset();
        doc.SetNotReady(false);
    }
    ~StencilView()
    {
        // The route holds a plain pointer to the view. The view is a member of the base and is
        // destroyed after this body has run, so the route is cleared while the pointer is still
        // good.
        SetMainFrameRoute(nullptr);
        KeyState::Reset();
    }

    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }

    // Puts the new stencil last in the layer, which is the top, and selects it. Objects added
    // afterwards lie above it, so a test chooses what gets stencilled by the order of its calls,
    // and must select the stencil again if they change the selection.
    CPtr<StencilDrawObject> AddStencil(const CRect& rect, int type = StencilDrawObject::KindStencil)
    {
        O2DPolyCurve curve;
        curve.AddRect(rect);
        auto stencil = MakePtr<StencilDrawObject>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)));
        // The type is set before the appearance is built, so that the appearance is made for a
        // stencil or a punch as asked.
        stencil->SetType(type);
        stencil->BuildAppearance();
        Layer().AddObject(CPtr<CBaseDo>(stencil));
        SelectOnly(CPtr<CBaseDo>(stencil));
        return stencil;
    }
    void SelectOnly(const CPtr<CBaseDo>& object) { doc.GetSelection()->SelectOnlyOnSpread(object, 0); }
    // Looks at the layer's own objects and not inside groups or frames. An object that has been
    // clipped into a frame therefore counts as gone, which is what the tests rely on.
    bool InLayer(const CBaseDo* object)
    {
        for (const CPtr<CBaseDo>& o : Layer().GetObjects())
            if (o.get() == object)
                return true;
        return false;
    }
    int CountOf(const char* className)
    {
        int n = 0;
        for (const CPtr<CBaseDo>& o : Layer().GetObjects())
            n += o->GetRuntimeClassName() == QLatin1String(className);
        return n;
    }
    QString UndoText() { return doc.GetCmdStack()->GetUndo(0)->GetDescription(255); }
    // Asks for ever deeper steps until one is refused: with two steps on the stack, depths 0 and 1
    // succeed, depth 2 fails and the result is 2.
    int UndoCount()
    {
        int n = 0;
        while (doc.GetCmdStack()->CanUndo(n))
            ++n;
        return n;
    }
};

} // namespace

TEST(StencilCommands, LiftingWithNothingAboveDeletesTheStencilInOneStep)
{
    StencilView t;
    CPtr<CBaseDo> below = t.AddSquare(0, false);
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(72000, 72000, 144000, 144000));
    EXPECT_TRUE(t.Update(2218).enabled.value_or(false));
    ASSERT_TRUE(t.Run(2218));
    EXPECT_FALSE(t.InLayer(stencil.get()));
    // The square was added before the stencil and so lies beneath it. With nothing above to clip,
    // lifting comes down to removing the stencil itself.
    EXPECT_TRUE(t.InLayer(below.get())) << "objects below are not stencilled";
    EXPECT_EQ(t.UndoText(), QStringLiteral("Lift Stencil"));
}

// The stencil spans 72000 to 216000 both ways. The first rectangle lies wholly inside it, the
// second runs past its edge to 300000, and the third starts at 400000, clear of it. The first two
// must each end up in a frame, even though one would lose nothing by clipping.
TEST(StencilCommands, TwoObjectsAboveBecomeOneGroupOfFramesAndUndoBringsAllBack)
{
    StencilView t;
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(72000, 72000, 216000, 216000));
    CPtr<CBaseDo> a = t.AddRectangle(CRect(100000, 100000, 150000, 150000));
    CPtr<CBaseDo> b = t.AddRectangle(CRect(120000, 120000, 300000, 300000));
    CPtr<CBaseDo> away = t.AddRectangle(CRect(400000, 400000, 450000, 450000));
    t.SelectOnly(CPtr<CBaseDo>(stencil));
    // Counted after the objects are in place, so the check below measures the lift alone, whatever
    // steps the setup left behind.
    const int stepsBefore = t.UndoCount();
    ASSERT_TRUE(t.Run(2218));
    EXPECT_FALSE(t.InLayer(a.get()));
    EXPECT_FALSE(t.InLayer(b.get()));
    EXPECT_TRUE(t.InLayer(away.get())) << "an object clear of the stencil stays as it was";
    ASSERT_EQ(t.CountOf("CGroupDo"), 1);
    for (const CPtr<CBaseDo>& o : t.Layer().GetObjects()) {
        if (auto* group = dynamic_cast<CGroupDo*>(o.get())) {
            ASSERT_EQ(group->GetCount(), 2);
            EXPECT_TRUE(group->GetChild(0).Cast<CPortholeDo>());
            EXPECT_TRUE(group->GetChild(1).Cast<CPortholeDo>());
        }
    }
    EXPECT_EQ(t.UndoCount(), stepsBefore + 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.InLayer(a.get()));
    EXPECT_TRUE(t.InLayer(b.get()));
    EXPECT_TRUE(t.InLayer(stencil.get()));
    EXPECT_EQ(t.CountOf("CGroupDo"), 0);
}

// Inverting adds one outline around the stencil and turns the outer mode on. Inverting again takes
// that outline away, so both the curve count and the bounds must come back exactly.
TEST(StencilCommands, InvertingTwiceGivesBackTheOutline)
{
    StencilView t;
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(72000, 72000, 144000, 216000));
    const int curves = stencil->GetCurveCount();
    ASSERT_TRUE(t.Update(3043).enabled.value_or(false));
    ASSERT_TRUE(t.Run(3043));
    EXPECT_TRUE(stencil->GetOuterMode());
    EXPECT_EQ(stencil->GetCurveCount(), curves + 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Invert stencil"));
    ASSERT_TRUE(t.Run(3043));
    EXPECT_FALSE(stencil->GetOuterMode());
    EXPECT_EQ(stencil->GetCurveCount(), curves);
    EXPECT_EQ(stencil->GetTransformedCurves()->GetBBox(), CRect(72000, 72000, 144000, 216000));
}

TEST(StencilCommands, ApplyingOutsideSoloModeLeavesTheStencilOnTopAndSelected)
{
    StencilView t;
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(72000, 72000, 216000, 216000));
    CPtr<CBaseDo> above = t.AddRectangle(CRect(100000, 100000, 150000, 150000));
    t.SelectOnly(CPtr<CBaseDo>(stencil));
    ASSERT_TRUE(t.Run(2220));
    EXPECT_FALSE(t.InLayer(above.get())) << "clipped into a frame";
    EXPECT_EQ(t.Layer().GetObjects().back().get(), stencil.get());
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), stencil.get());
    // What lay above has been clipped into a frame and now lies beneath, so a move straight
    // afterwards has nothing left to lift.
    EXPECT_FALSE(stencil->NeedsLiftBeforeMove(nullptr));
}

TEST(StencilCommands, PunchIsOfferedOnlyForAStencil)
{
    StencilView t;
    t.AddSquare();
    // The fallback is the opposite of what is expected, so a command that reports no enabled state
    // fails here too.
    EXPECT_FALSE(t.Update(2217).enabled.value_or(true));
    EXPECT_FALSE(t.Update(2239).enabled.value_or(true));
    t.AddStencil(CRect(0, 0, 1000, 1000), StencilDrawObject::KindPunch);
    EXPECT_TRUE(t.Update(2217).enabled.value_or(false));
}

// The punch spans 120000 to 180000 and overlaps both rectangles, so the difference between the
// cases comes from Ctrl and not from position. The second rectangle was added later and is the
// topmost.
TEST(StencilCommands, PunchModesFollowCtrlAndTheTopmostRule)
{
    struct Case {
        const char* name;
        bool ctrl;
        int cutExpected;
    };
    const Case cases[] = {{"without Ctrl: the topmost", false, 1}, {"with Ctrl: the whole layer", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StencilView t;
        CPtr<CBaseDo> low = t.AddRectangle(CRect(72000, 72000, 216000, 216000));
        CPtr<CBaseDo> high = t.AddRectangle(CRect(100000, 100000, 260000, 260000));
        CPtr<StencilDrawObject> punch =
            t.AddStencil(CRect(120000, 120000, 180000, 180000), StencilDrawObject::KindPunch);
        // Ctrl has to be set before the command runs, as the command takes its mode from the key
        // state, and it is released again straight afterwards.
        KeyState::SetDown(VK_CONTROL, c.ctrl);
        ASSERT_TRUE(t.Run(2217));
        KeyState::Reset();
        EXPECT_FALSE(t.InLayer(high.get()));
        EXPECT_EQ(!t.InLayer(low.get()), c.cutExpected == 2);
        EXPECT_EQ(t.Current(), QStringLiteral("StencilSelectMouseTool"));
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), punch.get());
        // One undo must bring back both rectangles, so cutting the whole layer is a single step as
        // well.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_TRUE(t.InLayer(high.get()));
        EXPECT_TRUE(t.InLayer(low.get()));
    }
}

TEST(StencilTool, ScissorEditsReachOnlyPunchesAsOneUndoableStep)
{
    StencilView t;
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(0, 0, 72000, 72000));
    CPtr<StencilDrawObject> punch = t.AddStencil(CRect(100000, 0, 172000, 72000), StencilDrawObject::KindPunch);
    // The stencil is selected first on purpose. The bar shows controls for the first object, while
    // the scissor edits below must pass over it and reach the punch.
    t.doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(stencil), 0);
    t.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(punch), 0);
    ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("StencilSelectMouseTool"), true));
    auto* tool = dynamic_cast<StencilSelectMouseTool*>(t.view->GetMouseTool());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->BuildContextBarCommands(nullptr), (std::vector<int>{3043, 2218, 0, 2219}))
        << "the first selected object's controls";

    struct Case {
        double typed;
        int stored;
    };
    // Typed values lose their fraction towards zero: 12.7 is stored as 12, and -3.9 as -3 and not
    // -4.
    for (const Case& c : {Case{12.7, 12}, Case{-3.9, -3}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.typed);
        tool->ApplyScissorValues(StencilSelectMouseTool::ScissorSetting(c.typed), std::nullopt, std::nullopt);
        EXPECT_EQ(punch->GetScissorAmplitude(), c.stored);
        EXPECT_EQ(stencil->GetScissorAmplitude(), 10) << "stencils take no scissor values";
    }
    tool->ApplyScissorValues(std::nullopt, std::nullopt, 1);
    EXPECT_EQ(punch->GetScissorProfile(), 1);
    tool->ApplyScissorValues(std::nullopt, std::nullopt, 0);
    EXPECT_EQ(punch->GetScissorProfile(), 0) << "Straight";
    EXPECT_EQ(t.UndoText(), QStringLiteral("Scissor Type")) << "the list's label names the step";
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(punch->GetScissorProfile(), 1) << "each edit is a step";
    // 1e12 does not fit a 32-bit integer, so the conversion gives no value instead of a wrapped
    // one.
    EXPECT_FALSE(StencilSelectMouseTool::ScissorSetting(1e12).has_value());
}

TEST(StencilTool, GroupStencilledIsUndoableAndItsCheckFollowsTheStencil)
{
    StencilView t;
    CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(0, 0, 72000, 72000));
    ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("StencilSelectMouseTool"), true));
    // The fallback of -1 matches neither check state, so an entry without a check fails both here
    // and after the command.
    EXPECT_EQ(t.Update(2219).check.value_or(-1), 1);
    ASSERT_TRUE(t.Run(2219));
    EXPECT_FALSE(stencil->IsGroupStencilled());
    EXPECT_EQ(t.Update(2219).check.value_or(-1), 0);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(stencil->IsGroupStencilled());
}

// A stencil nudged with the keys is lifted first, as before a drag, so that what lay above it is clipped where it
// stood; a punch never lifts.
TEST(StencilTool, NudgingAStencilWithObjectsAboveLiftsItFirstAndAPunchNever)
{
    // Both kinds go through the same layout and keys. Only the stencil may clip the rectangle
    // above it, while the punch has to move and leave that rectangle in the layer.
    for (const int type : {int(StencilDrawObject::KindStencil), int(StencilDrawObject::KindPunch)}) {
        SCOPED_TRACE(type);
        StencilView t;
        CPtr<StencilDrawObject> stencil = t.AddStencil(CRect(72000, 72000, 216000, 216000), type);
        CPtr<CBaseDo> above = t.AddRectangle(CRect(100000, 100000, 150000, 150000));
        t.SelectOnly(CPtr<CBaseDo>(stencil));
        ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("StencilSelectMouseTool"), true));
        CBaseMt* tool = AsBaseMt(t.view->GetMouseTool());
        ASSERT_TRUE(tool);
        const int left = stencil->GetRenderBounds().left;
        tool->Nudge(VK_RIGHT, true);
        tool->Nudge(VK_RIGHT, false);
        EXPECT_GT(stencil->GetRenderBounds().left, left) << "moved";
        const bool lifts = type == StencilDrawObject::KindStencil;
        EXPECT_EQ(t.InLayer(above.get()), !lifts);
        // After a lift the clipped frame lies beneath, so the stencil is last in the layer. A
        // punch is not lifted, and the rectangle stays above it.
        EXPECT_EQ(t.Layer().GetObjects().back().get() == stencil.get(), lifts);
    }
}
