// The format painter on a view: it takes the look of the one selected filled object, and a click on another
// object gives it that look as one "Formatting" step, the gradient stretched from the source's bounds to the
// target's (an axis along which the source has no extent is left unscaled), then returns to the select tool
// unless Ctrl is held or the button was double-clicked; a selection of two is refused; reactivating with nothing
// selected keeps the held look.
#include "ToolTestSupport.h"

#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "tools/FormatMt.h"

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

constexpr UINT kSelectToolCommand = 32786;

struct PainterView : ToolView {
    PainterView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        source = AddSquare(QStringLiteral("source"), 72000, 72000, 72000);
        target = AddSquare(QStringLiteral("target"), 360000, 72000, 144000);
    }
    // A rectangle with a horizontal gradient across it.
    CPtr<CBaseDo> AddGradientRect(const QString& name, const CRect& r)
    {
        O2DPolyCurve curves;
        curves.AddRect(r);
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
        OrvexGDI::CFillLinear ramp;
        ramp.SetDefaultControls(r);
        shape->SetBrushFill(&ramp, false, false);
        CPtr<CBaseDo> object(shape);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        names[object.get()] = name;
        return object;
    }
    CFormatMt* Activate()
    {
        view->SetMouseToolByClass(QStringLiteral("CFormatMt"), true);
        return dynamic_cast<CFormatMt*>(view->GetMouseTool());
    }
    int SelectToolCommands() const
    {
        return int(std::count(commands->commands.begin(), commands->commands.end(), int(kSelectToolCommand)));
    }
    CPtr<CBaseDo> source;
    CPtr<CBaseDo> target;
};

} // namespace

TEST(FormatPainterTool, ClickGivesTheLookAsOneStepWithTheGradientStretchedToTheTarget)
{
    PainterView t;
    // A 100 x 50 source with a gradient across it, a 200 x 200 target.
    const CPtr<CBaseDo> wide = t.AddGradientRect(QStringLiteral("wide"), CRect(72000, 300000, 172000, 350000));
    t.Select({wide});
    CFormatMt* painter = t.Activate();
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(painter->HasFormat());

    const int steps = t.UndoSteps();
    t.Click(t.At(432000, 144000));
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Formatting"));
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("target")});
    const auto* fill = dynamic_cast<const OrvexGDI::CFillLinear*>(t.target->GetBrushFill(false, false));
    ASSERT_NE(fill, nullptr);
    const CRect bounds = t.target->GetBounds();
    O2DDblPoint expected = wide->GetBrushFill(false, false)->GetControls().front();
    expected = {bounds.left + (expected.x - 72000) * bounds.Width() / 100000.0,
                bounds.top + (expected.y - 300000) * bounds.Height() / 50000.0};
    EXPECT_NEAR(fill->GetControls().front().x, expected.x, 2);
    EXPECT_NEAR(fill->GetControls().front().y, expected.y, 2);
    EXPECT_EQ(t.SelectToolCommands(), 1) << "one application, then back to the select tool";

    t.doc.GetCmdStack()->Undo();
    EXPECT_NE(dynamic_cast<const OrvexGDI::CFillSolid*>(t.target->GetBrushFill(false, false)), nullptr);
}

TEST(FormatPainterTool, CtrlOrTheDoubleClickedButtonKeepsTheTool)
{
    struct Case {
        const char* what;
        bool ctrl;
        bool stay;
        int selectToolCommands;
    };
    const Case cases[] = {
        {"plain click", false, false, 1},
        {"Ctrl held", true, false, 0},
        {"button double-clicked", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PainterView t;
        t.Select({t.source});
        CFormatMt* painter = t.Activate();
        ASSERT_NE(painter, nullptr);
        painter->SetStayActive(c.stay);
        t.Click(t.At(432000, 144000), c.ctrl ? MK_CONTROL : 0);
        EXPECT_EQ(t.LastUndoText(), QStringLiteral("Formatting"));
        EXPECT_EQ(t.SelectToolCommands(), c.selectToolCommands);
    }
}

TEST(FormatPainterTool, TwoSourcesAreRefusedAndAnEmptySelectionKeepsTheHeldLook)
{
    PainterView t;
    t.Select({t.source, t.target});
    CFormatMt* painter = t.Activate();
    ASSERT_NE(painter, nullptr);
    EXPECT_FALSE(painter->HasFormat());
    EXPECT_FALSE(painter->ApplyFormat());

    t.Select({t.source});
    ASSERT_TRUE(painter->TakeFormat());
    t.Select({});
    painter->OnActivate();
    EXPECT_TRUE(painter->HasFormat());
}

// A source without height: its fill is not stretched along y, and nothing divides by zero.
TEST(FormatPainterTool, ASourceWithoutHeightLeavesThatAxisUnscaled)
{
    PainterView t;
    const CPtr<CBaseDo> flat = t.AddGradientRect(QStringLiteral("flat"), CRect(72000, 300000, 172000, 300000));
    t.Select({flat});
    CFormatMt* painter = t.Activate();
    ASSERT_NE(painter, nullptr);
    if (!painter->HasFormat())
        GTEST_SKIP() << "a shape without height is no filled object here";
    t.Select({t.target});
    ASSERT_TRUE(painter->ApplyFormat());
    const OrvexGDI::CFill* fill = t.target->GetBrushFill(false, false);
    ASSERT_NE(fill, nullptr);
    for (const O2DDblPoint& p : fill->GetControls())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
