// Attribute operations of filled objects: brush and pen settings, shades, blend queries, the preview line.
#include "FilledDoTestSupport.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"

#include <gtest/gtest.h>

#include <functional>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

// Counts the attribute notifications.
class CountingCurve : public CPolyCurveDo {
public:
    explicit CountingCurve(const O2DCurve& curve) : CPolyCurveDo(curve) {}
    // Counting comes on top of the normal reaction, since the call is passed on to the base class.
    // A caller that skips this virtual leaves the counter unchanged, which is how the test proves
    // that a setter did nothing.
    void AttributesChanged(bool transparencyLeads) override
    {
        ++changes;
        CPolyCurveDo::AttributesChanged(transparencyLeads);
    }
    int changes = 0;
};

// Shared by several tests as the flat fill. It is const, and one test compares a pen with it after
// a move, so its colour, name and alpha are all part of what is expected there.
const CFillSolid kRed(RGB(255, 0, 0), QStringLiteral("red"));

} // namespace

// With true as their second argument the brush setters address the object's text. A plain curve
// has no text, so the fill, alpha and shade must neither land on the curve's own brush nor raise a
// notification.
TEST(FilledDoAttributes, BrushToTextWithoutTextChangesNothing)
{
    CPtr<CountingCurve> curve = MakePtr<CountingCurve>(Rect(CRect(0, 0, 100, 100)));
    curve->SetBrushFill(&kRed, true, false);
    curve->SetBrushAlpha(7, true, false);
    curve->SetBrushShade(40, true, true);
    EXPECT_TRUE(curve->GetBrushFill(false, false)->IsNone());
    EXPECT_EQ(curve->GetBrushFill(false, false)->GetShade(), 0);
    // Zero covers all three setters above at once. A notification sent while the base class is
    // constructed would not show here, because a virtual call made there does not reach this
    // override.
    EXPECT_EQ(curve->changes, 0);

    // The same fill with false as second argument goes to the object's own brush, and the whole
    // change may notify once, not once per value touched.
    curve->SetBrushFill(&kRed, false, false);
    EXPECT_EQ(curve->changes, 1);
    // Setting the object's own brush fill again does nothing at all.
    curve->SetBrushFill(curve->GetBrushFill(false, false), false, false);
    // The argument was the very pointer the object had handed out. A setter that dropped its old
    // fill before reading the new one would work on a dead object here, so the unchanged count
    // also covers that ordering.
    EXPECT_EQ(curve->changes, 1);
}

// The percentage applies to the distance still missing to 100: result = shade + (100 - shade) *
// percent / 100. Shade 40 with 50 percent gives 40 + 60 * 50 / 100 = 70. Percent 0 changes
// nothing, and 100 reaches full shade from any start.
TEST(FilledDoAttributes, AdjustShadeMovesTowardsFull)
{
    struct Case {
        int shade, percent, expected;
    };
    const Case cases[] = {{0, 50, 50}, {100, 50, 100}, {40, 50, 70}, {40, 0, 40}, {10, 100, 100}};
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: shade 40 with 50 percent shows as
        // 40050. Percentages stay below 1000, so no two rows share a number.
        SCOPED_TRACE(c.shade * 1000 + c.percent);
        CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 100, 100)));
        curve->SetBrushFill(&kRed, false, false);
        curve->SetShade(c.shade);
        curve->AdjustShade(c.percent);
        EXPECT_EQ(curve->GetBrushFill(false, false)->GetShade(), c.expected);
        // The pen is given no fill in this test, yet it must show the same shade as the brush:
        // SetShade and AdjustShade both work on the two fills together.
        EXPECT_EQ(curve->GetPenFill()->GetShade(), c.expected);
    }
}

// Mode 16 on either fill makes HasSpecialBlend true and does not count as an ordinary mode. Other
// non-zero modes, here 2 and 5, count for HasBlendModes, and 0 counts for neither. One fill is
// enough for a yes, so brush 5 with pen 16 answers true to both queries.
TEST(FilledDoAttributes, BlendQueriesSeparateEraseFromOrdinaryModes)
{
    struct Case {
        int brushMode, penMode;
        bool special, ordinary;
    };
    const Case cases[] = {{0, 0, false, false}, {0, 2, false, true}, {0, 16, true, false},
                          {16, 0, true, false}, {5, 16, true, true}};
    for (const Case& c : cases) {
        // Brush mode 5 with pen mode 16 is reported as 516.
        SCOPED_TRACE(c.brushMode * 100 + c.penMode);
        CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 100, 100)));
        curve->SetBrushBlendMode(c.brushMode, false, false);
        curve->SetPenBlendMode(c.penMode);
        EXPECT_EQ(curve->HasSpecialBlend(), c.special);
        EXPECT_EQ(curve->HasBlendModes(), c.ordinary);
    }
}

// An alpha is cut to its low byte, not limited to the range: 0x1234 becomes 0x34, and 0x180
// becomes 0x80 (128) where a clamp would have given 255. Callers that compute an alpha must limit
// it themselves.
TEST(FilledDoAttributes, AlphaKeepsTheLowByteAndTransparencyMustBeOne)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 100, 100)));
    curve->SetBrushAlpha(0x1234, false, false);
    curve->SetPenAlpha(0x180);
    EXPECT_EQ(curve->GetBrushFill(false, false)->GetAlpha(), 0x34);
    EXPECT_EQ(curve->GetPenFill()->GetAlpha(), 0x80);

    // A paint fill offered as transparency is refused; the object stays opaque.
    curve->SetTransparency(&kRed);
    EXPECT_TRUE(curve->GetTransparency()->IsNone());
    // The accepted case shows that the refusal above depends on the kind of fill: the same setter
    // takes a real transparency.
    const CTransparencyFlat half(128);
    curve->SetTransparency(&half);
    EXPECT_FALSE(curve->GetTransparency()->IsNone());
}

// The mask names the properties that are copied from the given style; what it leaves out stays as
// the object had it.
TEST(FilledDoAttributes, LineStyleMergesUnderTheMask)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 100, 100)));
    const CLineStyleSolid wide(900);
    curve->SetLineStyle(&wide, static_cast<unsigned>(CLineStyle::MaskAll));
    EXPECT_TRUE(curve->HasLine());
    CLineStyleSolid other(300);
    // The bevel join must differ from the round one the object already has. Otherwise the join
    // check below would pass even if the mask were ignored.
    other.SetJoin(CLineStyle::JoinBevel);
    // Width is taken over, so 900 becomes 300, while the bevel join of the same style is left
    // behind.
    curve->SetLineStyle(&other, CLineStyle::MaskWidth);
    EXPECT_DOUBLE_EQ(curve->GetLineStyle()->GetWidth(), 300.0);
    EXPECT_EQ(curve->GetLineStyle()->GetJoin(), CLineStyle::JoinRound);
    const CLineStyleNone none;
    // No mask is given here, and the none style replaces the line as a whole, after which HasLine
    // must answer no.
    curve->ApplyLineStyle(&none);
    EXPECT_FALSE(curve->HasLine());
}

TEST(FilledDoAttributes, MovingKeepsTheFillOnTheShape)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 10000, 10000)));
    CFillLinear gradient;
    gradient.SetDefaultControls(CRect(0, 0, 10000, 10000));
    curve->SetBrushFill(&gradient, false, false);
    const auto before = curve->GetBrushFill(false, false)->GetControls();
    // An empty list would let the loop below pass without comparing anything, so the test stops
    // here in that case.
    ASSERT_FALSE(before.empty());
    // The third and sixth arguments are the offsets in x and y; the other four form the identity.
    // A gradient that starts at (0, 0) must therefore start at (500, 700) afterwards.
    curve->Transform(O2DLtGeneral(1, 0, 500, 0, 1, 700));
    const auto after = curve->GetBrushFill(false, false)->GetControls();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].x, before[i].x + 500);
        EXPECT_DOUBLE_EQ(after[i].y, before[i].y + 700);
    }
}

// A move skips fills that nothing of follows: a tween whose own controls are empty still carries a gradient
// side that must move, and a flat fill stays as it was.
TEST(FilledDoAttributes, MovingMovesTheGradientSideOfATweenAndLeavesAFlatFillAlone)
{
    CPtr<CPolyCurveDo> curve = Curve(Rect(CRect(0, 0, 10000, 10000)));
    CFillLinear gradient;
    gradient.SetDefaultControls(CRect(0, 0, 10000, 10000));
    // The tween runs from flat red to the gradient, so the part with a position sits one level
    // down and is read through GetTo.
    const CFillTween tween(kRed, gradient, 0.5);
    curve->SetBrushFill(&tween, false, false);
    curve->SetPenFill(&kRed);
    const auto* placed = dynamic_cast<const CFillTween*>(curve->GetBrushFill(false, false));
    ASSERT_NE(placed, nullptr);
    const auto before = placed->GetTo().GetControls();
    ASSERT_FALSE(before.empty());

    curve->Transform(O2DLtGeneral(1, 0, 500, 0, 1, 700));

    // Fetched anew after the move, because the object is free to replace its fill while
    // transforming and the earlier pointer may then be stale.
    placed = dynamic_cast<const CFillTween*>(curve->GetBrushFill(false, false));
    ASSERT_NE(placed, nullptr);
    const auto after = placed->GetTo().GetControls();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].x, before[i].x + 500);
        EXPECT_DOUBLE_EQ(after[i].y, before[i].y + 700);
    }
    EXPECT_TRUE(*curve->GetPenFill() == kRed);
}

// A move finds once that nothing of a flat look follows it and then leaves the look alone; each way of giving
// the object a look that does follow (a gradient, a transparency with controls, a calligraphic line or edge,
// whose nib angle a move brings into 0..36000) must be seen by the next move.
TEST(FilledDoAttributes, AMoveAfterTheLookChangedMovesWhatNowFollows)
{
    const CRect box(0, 0, 10000, 10000);
    CFillLinear gradient;
    gradient.SetDefaultControls(box);
    CTransparencyLinear fading;
    fading.SetDefaultControls(box);
    CLineStyleCalligraphic nib(200);
    // Lies outside 0..36000 on purpose: a move adds one full turn, -9000 + 36000 = 27000. A move
    // that skips the line or the edge leaves -9000, which the probe reports.
    nib.SetNibAngle(-9000);

    // The first control of the fill, or the nib angle, of the part each case changes.
    using Probe = std::function<double(CPolyCurveDo&)>;
    // The bounds-checked at(0) throws when the fill has no controls, so a look that was lost fails
    // the case instead of reading past the end.
    const Probe brush = [](CPolyCurveDo& c) { return c.GetBrushFill(false, false)->GetControls().at(0).x; };
    const Probe pen = [](CPolyCurveDo& c) { return c.GetPenFill()->GetControls().at(0).x; };
    const Probe transparency = [](CPolyCurveDo& c) { return c.GetTransparency()->GetControls().at(0).x; };
    const Probe line = [](CPolyCurveDo& c) {
        // Casting to a reference throws for any other line style, so a wrong style cannot pass as
        // an angle.
        return double(dynamic_cast<const CLineStyleCalligraphic&>(*c.GetLineStyle()).GetNibAngle());
    };
    const Probe edge = [](CPolyCurveDo& c) {
        return double(dynamic_cast<const CLineStyleCalligraphic&>(*c.GetEdge()).GetNibAngle());
    };
    struct Case {
        const char* name;
        std::function<void(CPolyCurveDo&)> give;
        Probe probe;
        double expected;   // after a move right by 500
    };
    const Case cases[] = {
        {"brush", [&](CPolyCurveDo& c) { c.SetBrushFill(&gradient, false, false); }, brush, 500},
        {"pen", [&](CPolyCurveDo& c) { c.SetPenFill(&gradient); }, pen, 500},
        {"transparency", [&](CPolyCurveDo& c) { c.SetTransparency(&fading); }, transparency, 500},
        {"line", [&](CPolyCurveDo& c) { c.SetLineStyle(&nib, static_cast<unsigned>(CLineStyle::MaskAll)); }, line,
         27000},
        {"edge", [&](CPolyCurveDo& c) { c.SetEdge(&nib); }, edge, 27000},
        {"copy",
         [&](CPolyCurveDo& c) {
             // The source object is released when this lambda returns, so the gradient that is
             // moved and probed later has to belong to the receiving object itself.
             CPtr<CPolyCurveDo> source = Curve(Rect(box));
             source->SetBrushFill(&gradient, false, false);
             c.CopyFrom(source.get());
         },
         brush, 500},
        {"read",
         [&](CPolyCurveDo& c) {
             // Reading into an existing object replaces its look without passing through the
             // setters the other rows use, so this route needs its own row.
             CPtr<CPolyCurveDo> source = Curve(Rect(box));
             source->SetBrushFill(&gradient, false, false);
             Tree tree;
             tree.Write(*source);
             tree.ReadInto(c, true);
         },
         brush, 500},
    };
    const O2DLtGeneral right(1, 0, 500, 0, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CPolyCurveDo> curve = Curve(Rect(box));
        // The flat red fill and the two opposite moves come first so that the object has already
        // settled that nothing follows. Their offsets cancel, so a control given at x = 0 must end
        // at exactly 500 after the one move that counts.
        curve->SetBrushFill(&kRed, false, false);
        curve->Transform(right);
        curve->Transform(O2DLtGeneral(1, 0, -500, 0, 1, 0));
        // Must come between the moves: given earlier, the look would be there when the object
        // first checks, and a forgotten refresh would go unnoticed.
        c.give(*curve);
        curve->Transform(right);
        EXPECT_EQ(c.probe(*curve), c.expected);
    }
}

TEST(FilledDoAttributes, PreviewRenderThickensTheLineOfEnhancedObjects)
{
    // A thin blue line through the middle of pixel row 20 of a 20000-unit world on 40 pixels.
    CPtr<CPolyCurveDo> line = Curve(Polyline({CPoint(0, 10250), CPoint(20000, 10250)}));
    // One pixel is 20000 / 40 = 500 units, so this line is one pixel wide. Its y of 10250 is the
    // middle of row 20, as 20.5 * 500 = 10250.
    const CLineStyleSolid thin(500);
    const CFillSolid blue(RGB(0, 0, 255), QStringLiteral("blue"));
    line->SetLineStyle(&thin, static_cast<unsigned>(CLineStyle::MaskAll));
    line->SetPenFill(&blue);
    line->SetEnhancePreview(true);

    struct Case {
        bool previewFlag;
        bool thick;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.previewFlag);
        CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(40, 40), 32, CRect(0, 0, 20000, 20000)));
        // Thickening needs both the object's own preview setting, switched on above, and this flag
        // on the render context. The first row leaves the flag off and must draw the plain line.
        rc.SetRCFlag(CFilledDo::kPreviewRenderFlag, c.previewFlag);
        line->DrawContent(&rc);
        CLtBitmap* bitmap = rc.GetBitmap();
        ASSERT_TRUE(bitmap);
        // The line's own row is opaque in both cases, which shows that something was drawn before
        // the next check asks how wide it is.
        EXPECT_EQ(Split(bitmap->GetPixelARGB(20, 20)).a, 255);
        // 2500 units (five pixels) from the line: inside a 7000-wide line only.
        EXPECT_EQ(Split(bitmap->GetPixelARGB(20, 25)).a == 255, c.thick);
    }
}
