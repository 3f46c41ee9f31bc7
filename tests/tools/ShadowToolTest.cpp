// The shadow tool: what each handle's drag makes of the shadow (held to its limits, never dividing by zero), the
// effect written the way it draws (the shadow falls where the body was dragged), and on a view: a drag of the
// body is one "Shadow" step that undo takes back, a cancelled drag leaves each object its own shadow, Delete,
// a double click and a colour are one step each, and a field adjusted while the selection changes gives every
// previewed object its own shadow back.
#include "ToolTestSupport.h"

#include "controls/AttributeNotify.h"
#include "document/CommandRouting.h"
#include "objects/DoFX.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"
#include "tools/ShadowMt.h"
#include "tools/ShadowValues.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using tooltest::ToolView;

// A 100 by 50 selection whose bottom-left corner is the anchor.
const CRect kBounds(0, 0, 100000, 50000);
const CPoint kAnchor(0, 50000);

TEST(ShadowValues, HandleDragsHoldToTheirLimits)
{
    const double maxShear = ShadowValues::MaxShear();
    struct Case {
        const char* what;
        int handle;   // 0 shear X, 1 shear Y, 2 opacity, 3 blur
        O2DDblPoint at;
        bool ctrl;
        double shear, scale, opacity, blur;
    };
    // The shadow lies 100 000 to the right (the handles move with it), so the opacity line runs from x 60 000 to
    // 140 000 at y 25 000 and the blur ray points straight down from the centre.
    const Case cases[] = {
        {"Ctrl, shear X handle at twice the height", 0, {150000, -50000}, true, 0, 2, 0.5, 6000},
        {"Ctrl, further still", 0, {150000, -150000}, true, 0, 2, 0.5, 6000},
        {"Ctrl, below the bottom edge", 0, {150000, 150000}, true, 0, -2, 0.5, 6000},
        {"shear X handle on the anchor edge", 0, {150000, 50000}, false, 0, 0, 0.5, 6000},
        {"shear X handle far right, leaning up", 0, {1e9, 0}, false, -maxShear, 1, 0.5, 6000},
        {"shear Y handle far down", 1, {200000, 1e9}, false, maxShear, 1, 0.5, 6000},
        {"shear Y handle on the anchor edge", 1, {100000, 25000}, false, 0, 0, 0.5, 6000},
        {"opacity beyond the 90% tick", 2, {200000, 25000}, false, 0, 1, 1, 6000},
        {"opacity before the 10% tick", 2, {-50000, 25000}, false, 0, 1, 0, 6000},
        {"opacity half way", 2, {100000, 30000}, false, 0, 1, 0.5, 6000},
        {"blur far out", 3, {50000, 1e9}, false, 0, 1, 0.5, ShadowValues::kMaxBlur},
        {"blur behind its start", 3, {50000, -1e9}, false, 0, 1, 0.5, 0},
        {"blur 20 pt out", 3, {50000, 25000 + 1000 + 20000}, false, 0, 1, 0.5, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowValues v;
        v.distance = 100000;
        v.angle = 0;
        switch (c.handle) {
        case 0:
            v.DragShearX(kBounds, kAnchor, c.at, c.ctrl);
            EXPECT_NEAR(v.shearX, c.shear, 1e-9);
            EXPECT_NEAR(v.scaleY, c.scale, 1e-9);
            break;
        case 1:
            v.DragShearY(kBounds, kAnchor, c.at, c.ctrl);
            EXPECT_NEAR(v.shearY, c.shear, 1e-9);
            EXPECT_NEAR(v.scaleX, c.scale, 1e-9);
            break;
        case 2:
            v.DragOpacity(kBounds, kAnchor, c.at);
            break;
        default:
            v.DragBlur(kBounds, kAnchor, c.at, 1000);
            break;
        }
        EXPECT_NEAR(v.opacity, c.opacity, 1e-9);
        EXPECT_NEAR(v.blur, c.blur, 1e-6);
        EXPECT_TRUE(std::isfinite(v.shearX) && std::isfinite(v.shearY));
    }
}

TEST(ShadowValues, BodyDragSetsDistanceAndWrapsTheAngle)
{
    const O2DDblPoint centre = ShadowValues::Centre(kBounds);
    ShadowValues v;
    v.DragBody(kBounds, {centre.x + 30000, centre.y - 1});
    EXPECT_NEAR(v.distance, 30000, 1e-3);
    EXPECT_GT(v.angle, 2 * std::numbers::pi - 1e-3);
    EXPECT_LT(v.angle, 2 * std::numbers::pi);

    // Back on the centre: no distance, the direction kept.
    const double angle = v.angle;
    v.DragBody(kBounds, centre);
    EXPECT_EQ(v.distance, 0);
    EXPECT_EQ(v.angle, angle);

    // With no opacity line there is nothing to drag.
    v.opacity = 0.3;
    v.DragOpacity(kBounds, kAnchor, {1e6, 1e6});
    EXPECT_EQ(v.opacity, 0.3);
    EXPECT_FALSE(v.HasDirection(kBounds, kAnchor));
}

// The effect keeps what the tool set, and it draws the shadow where the tool's offset puts it.
TEST(ShadowValues, EffectFallsWhereTheToolPutsIt)
{
    ShadowValues v;
    v.distance = 20000;
    v.angle = 1.0;   // down and to the right on the page
    v.shearX = 0.25;
    v.shearY = -0.5;
    v.scaleX = 1.5;
    v.scaleY = -0.75;
    v.opacity = 0.3;
    v.blur = 12000;
    CDropShadowEffect effect;
    v.ApplyTo(effect);
    EXPECT_EQ(effect.GetOpacity(), 77);   // 76.5 rounded away from zero
    EXPECT_NEAR(effect.GetOffset().x, v.Offset().x, 1e-6);
    EXPECT_NEAR(effect.GetOffset().y, v.Offset().y, 1e-6);
    EXPECT_GT(effect.GetOffset().y, 0);

    const ShadowValues back = ShadowValues::FromEffect(effect);
    EXPECT_NEAR(back.distance, v.distance, 1e-9);
    EXPECT_NEAR(back.angle, v.angle, 1e-9);
    EXPECT_EQ(back.shearX, v.shearX);
    EXPECT_EQ(back.shearY, v.shearY);
    EXPECT_EQ(back.scaleX, v.scaleX);
    EXPECT_EQ(back.scaleY, v.scaleY);
    EXPECT_NEAR(back.opacity, 77 / 255.0, 1e-12);
    EXPECT_EQ(back.blur, v.blur);
}

struct ShadowView : ToolView {
    ShadowView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        a = AddSquare(QStringLiteral("a"), 72000, 72000, 144000);
        b = AddSquare(QStringLiteral("b"), 360000, 72000, 72000);
        Select({a});
        view->SetMouseToolByClass(QStringLiteral("CShadowMt"), true);
        shadow = dynamic_cast<CShadowMt*>(view->GetMouseTool());
        CXTPUnitEdit::RegisterClass();
    }

    static const CDropShadowEffect* Shadow(const CPtr<CBaseDo>& object)
    {
        return object->GetEffects().GetDropShadow();
    }
    // Gives an object an enabled shadow of the given distance (straight down) and opacity.
    void GiveShadow(const CPtr<CBaseDo>& object, double distance, int opacity)
    {
        std::unique_ptr<CDropShadowEffect> s = object->GetEffects().MakeDropShadow(O2DLtGeneral());
        s->SetDistance(distance);
        s->SetAngle(-std::numbers::pi / 2);
        s->SetOpacity(opacity);
        object->SetLayerEffect(*s);
    }
    std::unique_ptr<CXTPUnitEdit> Field(UINT id, int minimum, int maximum, int unit)
    {
        std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("CXTPUnitEdit");
        std::unique_ptr<CXTPUnitEdit> edit(dynamic_cast<CXTPUnitEdit*>(made.release()));
        edit->SetID(int(id));
        const int params[7] = {1, 1, minimum, maximum, unit, 0, 0};
        edit->Init(RECT{0, 0, 0, 0}, params);
        edit->SetNotifyTarget(view.get());
        return edit;
    }
    void Undo() { doc.GetCmdStack()->Undo(); }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CShadowMt* shadow = nullptr;
};

TEST(ShadowTool, BodyDragIsOneShadowStepThatUndoTakesBack)
{
    ShadowView t;
    ASSERT_NE(t.shadow, nullptr);
    ASSERT_EQ(t.Shadow(t.a), nullptr);
    const int steps = t.UndoSteps();
    // The body of a shadow with no offset covers the square; 20 pixels right and 10 down is 30 000 by 15 000.
    const CPoint from = t.At(144000, 144000);
    t.Drag(from, ToolView::Offset(from, 20, 10));
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Shadow"));
    const CDropShadowEffect* made = t.Shadow(t.a);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetOffset().x, 30000, 1600);
    EXPECT_NEAR(made->GetOffset().y, 15000, 1600);
    // The tool's other values: half opacity, a 6 pt blur.
    EXPECT_EQ(made->GetOpacity(), 128);
    EXPECT_EQ(made->GetRadius(), 6000);
    EXPECT_EQ(t.Shadow(t.b), nullptr);

    t.Undo();
    EXPECT_EQ(t.Shadow(t.a), nullptr);
}

TEST(ShadowTool, CancelledDragGivesEachObjectItsOwnShadowBack)
{
    ShadowView t;
    t.GiveShadow(t.a, 10000, 200);
    t.GiveShadow(t.b, 40000, 50);
    t.Select({t.a, t.b});
    t.shadow->ReadShadowValues();
    const int steps = t.UndoSteps();
    const CPoint from = t.At(144000, 144000 + 10000);
    t.Hold(0);
    t.Move(from);
    t.Down(from);
    t.Move(ToolView::Offset(from, 30, 30), MK_LBUTTON);
    // The preview shows the first object's shadow, moved, on both.
    ASSERT_NE(t.Shadow(t.b), nullptr);
    EXPECT_EQ(t.Shadow(t.b)->GetOpacity(), 200);
    t.Escape();
    t.Up(ToolView::Offset(from, 30, 30));
    EXPECT_EQ(t.UndoSteps(), steps);
    ASSERT_NE(t.Shadow(t.a), nullptr);
    ASSERT_NE(t.Shadow(t.b), nullptr);
    EXPECT_EQ(t.Shadow(t.a)->GetDistance(), 10000);
    EXPECT_EQ(t.Shadow(t.a)->GetOpacity(), 200);
    EXPECT_EQ(t.Shadow(t.b)->GetDistance(), 40000);
    EXPECT_EQ(t.Shadow(t.b)->GetOpacity(), 50);
}

TEST(ShadowTool, DeleteDoubleClickAndColourAreOneStepEach)
{
    ShadowView t;
    // Without a shadow Remove Shadow does nothing.
    const int steps = t.UndoSteps();
    EXPECT_FALSE(t.shadow->RemoveShadow());
    EXPECT_EQ(t.UndoSteps(), steps);

    t.GiveShadow(t.a, 10000, 200);
    t.shadow->ReadShadowValues();
    ASSERT_TRUE(t.shadow->HasFirstShadow());
    t.Key(46);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Remove Shadow"));
    EXPECT_EQ(t.Shadow(t.a), nullptr);
    EXPECT_FALSE(t.shadow->HasFirstShadow());
    t.Undo();
    ASSERT_NE(t.Shadow(t.a), nullptr);

    // A colour colours the shadow, not the fill.
    const OrvexGDI::CRGBColour blue(RGB(0, 0, 255));
    CFillNotifyColour record;
    record.colour = &blue;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifyApplyColour, record.hdr);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Shadow Colour"));
    EXPECT_EQ(t.Shadow(t.a)->GetColour(), RGB(0, 0, 255));
    const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(t.a->GetBrushFill(false, false));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColour().GetRGB(), RGB(200, 40, 40));

    // A double click switches the shadow off and resets it.
    const int before = t.UndoSteps();
    t.shadow->DoubleClickAction(t.At(144000, 144000));
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Shadow"));
    EXPECT_EQ(t.Shadow(t.a), nullptr);
}

// The shadows saved for a field's preview belong to their objects: when the selection changes before the value is
// committed, each previewed object gets its own shadow back, whatever its place in the selection.
TEST(ShadowTool, FieldPreviewGivesEachObjectItsOwnShadowBackAfterTheSelectionChanges)
{
    ShadowView t;
    t.GiveShadow(t.a, 10000, 200);
    t.GiveShadow(t.b, 40000, 50);
    t.Select({t.a, t.b});
    t.shadow->ReadShadowValues();
    const std::unique_ptr<CXTPUnitEdit> opacity = t.Field(CShadowMt::kOpacityField, 0, 100, OCUnit::kPercent);
    opacity->SetValue(OCUnit(60, OCUnit::kPercent), true);
    const int steps = t.UndoSteps();

    opacity->GetUnitCtrl()->Step(-10);   // live: both objects show the preview
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(t.Shadow(t.b)->GetDistance(), 10000);

    t.Select({t.b});
    opacity->GetEdit()->setText(QStringLiteral("20"));
    ASSERT_TRUE(opacity->GetUnitCtrl()->Commit());
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Shadow Opacity"));
    EXPECT_EQ(t.Shadow(t.a)->GetDistance(), 10000);
    EXPECT_EQ(t.Shadow(t.a)->GetOpacity(), 200);
    EXPECT_EQ(t.Shadow(t.b)->GetOpacity(), 51);

    t.Undo();
    EXPECT_EQ(t.Shadow(t.b)->GetDistance(), 40000);
    EXPECT_EQ(t.Shadow(t.b)->GetOpacity(), 50);
    EXPECT_EQ(t.Shadow(t.a)->GetOpacity(), 200);
}

TEST(ShadowTool, TypedShearIsNegatedThenHeldToTheFieldsRange)
{
    ShadowView t;
    const std::unique_ptr<CXTPUnitEdit> shear = t.Field(CShadowMt::kShearXField, -20, 89, OCUnit::kDegrees);
    shear->GetEdit()->setText(QStringLiteral("10"));
    ASSERT_TRUE(shear->GetUnitCtrl()->Commit());
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Shadow's Shear X"));
    ASSERT_NE(t.Shadow(t.a), nullptr);
    EXPECT_NEAR(t.Shadow(t.a)->GetTransform().GetM12(), std::tan(-10 * std::numbers::pi / 180), 1e-9);

    // 30 becomes -30, held to the range's -20.
    shear->GetEdit()->setText(QStringLiteral("30"));
    ASSERT_TRUE(shear->GetUnitCtrl()->Commit());
    EXPECT_NEAR(t.Shadow(t.a)->GetTransform().GetM12(), std::tan(-20 * std::numbers::pi / 180), 1e-9);
}

} // namespace
