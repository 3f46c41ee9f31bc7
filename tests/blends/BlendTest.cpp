// Blends: the step generator and its curve morphing, the profile interpolater, the blend object and its groups,
// what a file keeps of them (and what a bad file reads as), and the blend commands' steps with their undo.
#include "commands/CommandTestSupport.h"

#include "animation/KeyFrameMorph.h"
#include "attributes/ObjectLook.h"
#include "attributes/PropertySubtree.h"
#include "attributes/ThreeDBlock.h"
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "blends/Blender.h"
#include "blends/CmdBlendEdit.h"
#include "blends/CmdBlendObjects.h"
#include "blends/CmdBlendRemove.h"
#include "blends/CmdBlendRotateWithPath.h"
#include "blends/CmdConvertToEditableShape.h"
#include "blends/CmdFitBlendToCurve.h"
#include "blends/CurveInterpolater.h"
#include "document/VantilCmdStack.h"
#include "objects/CurveEditInterface.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/GroupDo.h"
#include "objects/ObjectPropertyLists.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCInterpolater.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyCurveMetrics.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QImage>

#include <cmath>

using namespace CommandTest;

namespace {

// Exercises blends from the inside out. Small helpers make rectangles, stars, circles and profiles
// with round coordinates, so that an expected step can be worked out as a plain average. The first
// tests drive the interpolater, the tween of two looks and the step generator directly. Those
// after them build whole blends, which make their steps when first needed, write and read them
// through a property tree that a test may spoil in between, and run the commands on a document,
// comparing layers, groups and undo depth before, after, undone and redone.
CPtr<CBaseDo> Rect(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// A five-pointed star (ten nodes) about the centre.
CPtr<CBaseDo> Star(const CPoint& centre, int radius)
{
    // Even points lie on the full radius and odd ones on half of it, starting straight up. With
    // radius 50000, k = 0 gives a point 50000 above the centre and k = 5 one 25000 below it. Since
    // x grows with the sine, the outline runs clockwise where y grows downward.
    O2DCurve curve;
    for (int k = 0; k < 10; ++k) {
        const double a = k * M_PI / 5;
        const int r = k % 2 ? radius / 2 : radius;
        const CPoint p(centre.x + int(r * std::sin(a)), centre.y - int(r * std::cos(a)));
        if (k == 0)
            curve.StartCurve(p);
        else
            curve.AddLine(p);
    }
    curve.AddClose();
    return MakePtr<CPolyCurveDo>(curve);
}

CPtr<CBaseDo> Circle(const CPoint& centre, int radius)
{
    O2DCurve curve;
    // Angles are in hundredths of a degree, so a sweep of 36000 is one full turn.
    curve.AppendEllipse(radius, radius, 0, 36000, centre.x, centre.y, true);
    curve.AddClose();
    return MakePtr<CPolyCurveDo>(curve);
}

// Refreshes the cached geometry before reading it. For a blend this does more than measure: one
// read from a file has no steps until its bounds are first asked for, so a test that looks at
// unmade steps has to do so before calling this.
CRect BoundsOf(const CPtr<CBaseDo>& object)
{
    object->UpdateCachedGeometry();
    return object->GetBounds();
}

void Paint(CBaseDo& object, COLORREF colour)
{
    OrvexGDI::CFillSolid fill(colour, QString());
    object.SetBrushFill(&fill, false, false);
}

// A missing fill, or one that is not solid, gives all bits set. RGB() leaves the top byte zero, so
// this cannot be mistaken for a colour the tests paint.
COLORREF BrushColour(CBaseDo& object)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(object.GetBrushFill(false, false));
    return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
}

std::unique_ptr<O2DDblCurve> Profile(double y)
{
    auto curve = std::make_unique<O2DDblCurve>();
    curve->SetSmartCurveType(2);
    curve->StartCurve(O2DDblPoint(0, 0));
    curve->AddLine(O2DDblPoint(0.5, y));
    curve->AddLine(O2DDblPoint(1, 1));
    return curve;
}

} // namespace

// ---- The interpolater ----

TEST(CurveInterpolater, StepsOutsideTheRangeSitInTheMiddleAndAProfileMapsTheFraction)
{
    // Step i of n divisions, so three steps between two keys are i = 1 to 3 of n = 4.
    struct Case {
        int i, n;
        bool profile;
        double pos;
    };
    // The ends 0 and n are outside the range of steps. They give 0.5 even with a profile that maps
    // the middle to 0.2, so this fallback does not pass through the profile, whereas 2 of 4 does
    // and gives 0.2.
    for (const Case& c : {Case{0, 5, false, 0.5}, Case{5, 5, false, 0.5}, Case{0, 5, true, 0.5}, Case{5, 5, true, 0.5},
                          Case{1, 4, false, 0.25}, Case{2, 4, false, 0.5}, Case{2, 4, true, 0.2}}) {
        CCurveInterpolater interp(c.profile ? Profile(0.2) : nullptr, 0.0);
        interp.SetStep(c.i, c.n);
        EXPECT_NEAR(interp.GetPos(), c.pos, 1e-9) << c.i << " of " << c.n << (c.profile ? " with profile" : "");
    }
    CCurveInterpolater interp(nullptr, 0.0);
    // The expected third is (2 - 1) / (4 - 1), with 2.9 counted as 2. Taken with its fraction it
    // would be 1.9 / 3, about 0.633.
    interp.SetPos(1.0, 2.9, 4.0);
    EXPECT_NEAR(interp.GetPos(), 1.0 / 3.0, 1e-9);
}

// The original is destroyed before the copy is used, and the copy is then copied once more. A
// shared raw profile would be read here after it was freed. Step 1 of 2 is the fraction 0.5, which
// the profile maps to 0.8.
TEST(CurveInterpolater, ACopyOwnsItsProfile)
{
    auto original = std::make_unique<CCurveInterpolater>(Profile(0.8), 0.0);
    const CCurveInterpolater copy(*original);
    original.reset();
    CCurveInterpolater stepped(copy);
    stepped.SetStep(1, 2);
    EXPECT_NEAR(stepped.GetPos(), 0.8, 1e-9);
}

// ---- The look between two looks ----

TEST(ObjectLookTween, FillsMeetHalfwayAndAPartOnlyOneSideHasPassesThrough)
{
    CObjectLook a;
    a.SetBrushFill(std::make_shared<OrvexGDI::CFillSolid>(RGB(0, 0, 0), QString()));
    a.SetPenAlpha(255);
    CObjectLook b;
    b.SetBrushFill(std::make_shared<OrvexGDI::CFillSolid>(RGB(200, 100, 0), QString()));
    b.SetPenAlpha(55);
    // Side b alone has a blend mode, so there is nothing to tween it with: the middle look takes 3
    // as it is, not a half of it.
    b.SetBrushBlendMode(3);
    const OCInterpolater half(0.5);
    const CObjectLook mid = CObjectLook::Tween(a, b, half);
    const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(mid.GetBrushFill());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColour().GetRGB(), RGB(100, 50, 0));
    // Halfway between 255 and 55 is (255 + 55) / 2 = 155.
    EXPECT_EQ(mid.GetPenAlpha(), 155);
    EXPECT_TRUE(mid.Has(LookPart::BrushBlendMode));
    EXPECT_EQ(mid.GetBrushBlendMode(), 3);
}

// ---- The step generator ----

TEST(Blender, ThreeStepsSitAtQuartersAndASquareMorphsIntoAWideRectanglePointByPoint)
{
    const CPtr<CBaseDo> square = Rect(CRect(0, 0, 100000, 100000));
    const CPtr<CBaseDo> wide = Rect(CRect(0, 0, 300000, 100000));
    // The fifth argument is the attribute profile, the sixth the path and the last the refit
    // switch; null leaves the fraction as it is and the path to the generator.
    Blender blender(square, wide, 3, nullptr, nullptr, nullptr, false);
    ASSERT_EQ(blender.GetForm(), Blender::Form::Curves);
    std::vector<CPtr<CBaseDo>> steps;
    for (int i = 1; i <= 3; ++i) {
        steps.push_back(blender.MakeStep(i));
        // Both positions are those of the step made last, so they are read right after MakeStep.
        // Three steps make four equal parts: 0.25, 0.5 and 0.75.
        EXPECT_DOUBLE_EQ(blender.GetPosition(), 0.25 * i);
        EXPECT_DOUBLE_EQ(blender.GetAttributePosition(), 0.25 * i);
    }
    ASSERT_TRUE(steps[1]);
    // The right edge lies halfway between 100000 and 300000; the other three edges are the same on
    // both sides.
    EXPECT_EQ(BoundsOf(steps[1]), CRect(0, 0, 200000, 100000));
    const auto* curve = dynamic_cast<CPolyCurveDo*>(steps[1].get());
    ASSERT_NE(curve, nullptr);
    // An unchanged node count shows that the points were paired one to one, without resampling the
    // outlines.
    EXPECT_EQ(curve->GetNodeCount(), dynamic_cast<CPolyCurveDo*>(square.get())->GetNodeCount());
    // The objects given are left as they were.
    EXPECT_EQ(BoundsOf(square), CRect(0, 0, 100000, 100000));
}

// The two outlines differ in build, so their points cannot be paired as they stand. The step's
// place is checked rather than its points: the centres 100000 and 400000 meet at 250000.
TEST(Blender, AStarAndACircleMorphThroughAResampledClosedCurveBetweenThem)
{
    const CPtr<CBaseDo> star = Star(CPoint(100000, 100000), 50000);
    const CPtr<CBaseDo> circle = Circle(CPoint(400000, 100000), 50000);
    Blender blender(star, circle, 1, nullptr, nullptr, nullptr, false);
    const CPtr<CBaseDo> step = blender.MakeStep(1);
    ASSERT_TRUE(step);
    const auto* curve = dynamic_cast<CPolyCurveDo*>(step.get());
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->GetCurveCount(), 1);
    EXPECT_TRUE(curve->GetCurvesInCurveSpace().GetAt(0).IsClosed());
    const CRect r = BoundsOf(step);
    EXPECT_NEAR((r.left + r.right) / 2, 250000, 5000);
    // The star's box is not centred on its centre: it reaches 50000 up but about 40450 down, to
    // the lower tips. That moves the middle of the step's box up by some 2400, hence the wider
    // tolerance than across.
    EXPECT_NEAR((r.top + r.bottom) / 2, 100000, 8000);
}

// Padding works on the side with fewer sub-curves and leaves the other alone. The hole sits at the
// middle of the ring's box, so the speck goes to the middle of the plain square, 100000 in each
// direction. It is 5000 across although the hole measures 20000.
TEST(Blender, AHoleWithoutCounterpartGrowsFromASpeckWhereItWouldSit)
{
    O2DPolyCurve ring;
    ring.AddRect(CRect(0, 0, 100000, 100000));
    O2DCurve hole(CRect(40000, 40000, 60000, 60000));
    ring.Add(hole);
    O2DPolyCurve plain;
    plain.AddRect(CRect(0, 0, 200000, 200000));
    Blender::PadSubCurves(plain, ring);
    ASSERT_EQ(plain.GetSize(), 2);
    EXPECT_EQ(ring.GetSize(), 2);
    const CRect speck = plain.GetAt(1).GetBBox();
    EXPECT_NEAR(speck.Width(), 5000, 2);
    EXPECT_NEAR(speck.Height(), 5000, 2);
    EXPECT_NEAR((speck.left + speck.right) / 2, 100000, 2);
    EXPECT_NEAR((speck.top + speck.bottom) / 2, 100000, 2);
}

// A box without height gives no usable ratio for the vertical scale: dividing by its zero height
// would make the matrix infinite, and the filler with it. The width still scales as usual, 10000
// to 5000.
TEST(Blender, AFlatObjectStillMakesAFullSizeFiller)
{
    const O2DLtGeneral t = Blender::FillerTransform(CRect(0, 500, 10000, 500), O2DLtGeneral());
    CRect r(0, 500, 10000, 500);
    t.ApplyToMaxRect(r);
    EXPECT_TRUE(std::isfinite(t.GetM22()));
    EXPECT_EQ(r.Width(), 5000);
}

// Groups are blended child by child, so the lone object needs partners for the two children left
// over. The fillers belong to the generator's own copy: the step has three children and the group
// passed in still has its three.
TEST(Blender, ThreeObjectsAgainstOneGetTwoFillersOfTheirOwn)
{
    std::vector<CPtr<CBaseDo>> three{Rect(CRect(0, 0, 10000, 10000)), Rect(CRect(20000, 0, 30000, 10000)),
                                     Rect(CRect(40000, 0, 50000, 10000))};
    const auto group = MakePtr<CGroupDo>(three, 0);
    const CPtr<CBaseDo> single = Rect(CRect(0, 100000, 50000, 110000));
    Blender blender(CPtr<CBaseDo>(group.get()), single, 1, nullptr, nullptr, nullptr, false);
    ASSERT_EQ(blender.GetForm(), Blender::Form::Groups);
    const CPtr<CBaseDo> step = blender.MakeStep(1);
    ASSERT_TRUE(step);
    const CPtr<CGroupDo> stepGroup = step->AsGroup();
    ASSERT_TRUE(stepGroup);
    EXPECT_EQ(stepGroup->GetCount(), 3);
    EXPECT_EQ(group->GetCount(), 3) << "the group given is left as it was";
}

// Two shapes of the same type are blended as shapes, so the step keeps its class instead of
// turning into curves. Widths 10000 and 30000 meet at 20000, centres 5000 and 115000 at 60000.
TEST(Blender, QuickShapesOfOneTypeStayQuickShapes)
{
    const auto a = MakePtr<CQShapeDo>();
    a->SetShapeType(0);
    a->FitShapeToRect(CRect(0, 0, 10000, 10000), O2DLtGeneral());
    const auto b = MakePtr<CQShapeDo>();
    b->SetShapeType(0);
    b->FitShapeToRect(CRect(100000, 0, 130000, 10000), O2DLtGeneral());
    Blender blender(CPtr<CBaseDo>(a.get()), CPtr<CBaseDo>(b.get()), 1, nullptr, nullptr, nullptr, false);
    ASSERT_EQ(blender.GetForm(), Blender::Form::Shapes);
    const CPtr<CBaseDo> step = blender.MakeStep(1);
    ASSERT_NE(dynamic_cast<CQShapeDo*>(step.get()), nullptr);
    const CRect r = BoundsOf(step);
    EXPECT_NEAR(r.Width(), 20000, 20);
    EXPECT_NEAR((r.left + r.right) / 2, 60000, 20);
}

// Each colour channel is averaged by itself: 0 and 200 give 100, 0 and 100 give 50.
TEST(Blender, AStepTakesTheLookBetweenItsTwoObjects)
{
    const CPtr<CBaseDo> a = Rect(CRect(0, 0, 10000, 10000));
    const CPtr<CBaseDo> b = Rect(CRect(100000, 0, 110000, 10000));
    Paint(*a, RGB(0, 0, 0));
    Paint(*b, RGB(200, 0, 100));
    Blender blender(a, b, 1, nullptr, nullptr, nullptr, false);
    const CPtr<CBaseDo> step = blender.MakeStep(1);
    ASSERT_TRUE(step);
    EXPECT_EQ(BrushColour(*step), RGB(100, 0, 50));
}

// The solid of a step lies between its two objects' at the attribute fraction; a flat pair makes flat steps.
TEST(Blender, AStepsSolidTurnsAndDeepensBetweenItsTwoObjects)
{
    // Whether the solid shows is stored apart from its parameters, so an object can be flat and
    // still carry an extrusion and a turn. The mask limits the change to this part of the look and
    // leaves the fills alone.
    const auto solid = [](CBaseDo& object, bool on, int extrusion, double yDegrees) {
        O3dApplet::Parameters p;
        p.extrusion = extrusion;
        p.SetRotation({0, yDegrees, 0}, true);
        CObjectLook look;
        look.SetThreeD(on, std::make_shared<const CPropertySubtree>(ThreeDBlock::Write(p)));
        object.ApplyLook(look, LookMask(LookPart::ThreeD));
    };
    struct Case {
        const char* name;
        bool aOn, bOn;
        bool profiled;   // an attribute profile that keeps the look at the start's until halfway
        bool on;
        int extrusion;
        double y;
    };
    // A flat side counts as depth 0 and angle 0 when the other side is solid: (0 + 4000) / 2 =
    // 2000 and (0 + 60) / 2 = 30. Both solid give 3000 and 40. With the profile the fraction 0.5
    // becomes 0, so the start's 2000 and 20 stay, and a flat pair keeps the start's values too,
    // switched off.
    for (const Case& c : {Case{"both solid", true, true, false, true, 3000, 40},
                          Case{"start flat", false, true, false, true, 2000, 30},
                          Case{"profiled", true, true, true, true, 2000, 20},
                          Case{"both flat", false, false, false, false, 2000, 20}}) {
        const CPtr<CBaseDo> a = Rect(CRect(0, 0, 10000, 10000));
        const CPtr<CBaseDo> b = Rect(CRect(100000, 0, 110000, 10000));
        solid(*a, c.aOn, 2000, 20);
        solid(*b, c.bOn, 4000, 60);
        const std::unique_ptr<O2DDblCurve> profile = Profile(0);
        Blender blender(a, b, 1, nullptr, c.profiled ? profile.get() : nullptr, nullptr, false);
        const CPtr<CBaseDo> step = blender.MakeStep(1);
        ASSERT_TRUE(step) << c.name;
        // Checked before the parameters are read, for the flat pair as well: a flat step still has
        // the object that holds them.
        ASSERT_NE(step->Get3dEffects(), nullptr) << c.name;
        EXPECT_EQ(step->Has3dEffects(), c.on) << c.name;
        const O3dApplet::Parameters& p = step->Get3dEffects()->GetParameterSet();
        EXPECT_EQ(p.extrusion, c.extrusion) << c.name;
        // The angle went in as degrees and comes out in radians, so it is converted back before
        // comparing.
        EXPECT_NEAR(p.GetRotation().y * 180 / M_PI, c.y, 1e-6) << c.name;
    }
}

// Open curves are matched from end to end, so the last points average too: (20000 + 40000) / 2 =
// 30000 across and (0 + 10000) / 2 = 5000 down. A curve of no length has no distances to sample
// along; it has to act as one point that meets every point of the other curve.
TEST(Blender, OpenCurvesEndWhereTheirEndsMeetAndACurveOfNoLengthMorphsAsAPoint)
{
    O2DCurve line;
    line.StartCurve(CPoint(0, 0));
    line.AddLine(CPoint(10000, 0));
    line.AddLine(CPoint(20000, 0));
    O2DCurve longer;
    longer.StartCurve(CPoint(0, 10000));
    longer.AddLine(CPoint(40000, 10000));
    O2DCurve dot;
    dot.StartCurve(CPoint(5000, 5000));
    dot.AddLine(CPoint(5000, 5000));
    Blender blender(Rect(CRect(0, 0, 1, 1)), Rect(CRect(0, 0, 1, 1)), 1, nullptr, nullptr, nullptr, false);
    // InterpolateCurve works at the position of the step made last. The two tiny rectangles serve
    // to build a generator, and this call sets its fraction to one half.
    blender.MakeStepAt(0.5, 0.5);
    const std::unique_ptr<O2DCurve> between = blender.InterpolateCurve(line, longer);
    ASSERT_GT(between->GetPointCount(), 1);
    EXPECT_EQ(between->GetLastPoint(), CPoint(30000, 5000));
    const std::unique_ptr<O2DCurve> fromDot = blender.InterpolateCurve(dot, longer);
    ASSERT_GT(fromDot->GetPointCount(), 1);
    // The dot at (5000, 5000) meets the line's ends (0, 10000) and (40000, 10000) at (2500, 7500)
    // and (22500, 7500).
    EXPECT_EQ(fromDot->GetFirstPoint(), CPoint(2500, 7500));
    EXPECT_EQ(fromDot->GetLastPoint(), CPoint(22500, 7500));
}

TEST(Blender, AGradientIsFittedToEachStepWhileASolidFillKeepsItsColour)
{
    // Each side's gradient runs across its own box: carried onto a step's box first, the tween runs across the
    // step's.
    const auto shaded = [](const CRect& r, COLORREF line) {
        CPtr<CBaseDo> shape = Rect(r);
        OrvexGDI::CFillLinear gradient;
        OrvexGDI::ColourIntPairs keys;
        keys.Add(OrvexGDI::CRGBColour(RGB(230, 40, 40)), 0);
        keys.Add(OrvexGDI::CRGBColour(RGB(40, 80, 230)), OrvexGDI::CColourIntPair::kMaxPos);
        gradient.SetColourIntPairs(keys);
        // The gradient's ends are set on the left and right edges of the shape's own box, in the
        // same coordinates as the shape, so they have to be carried along when the shape changes.
        gradient.SetControls({double(r.left), 0.0}, {double(r.right), 0.0});
        shape->SetBrushFill(&gradient, false, false);
        const OrvexGDI::CFillSolid pen(line, QString());
        shape->SetPenFill(&pen);
        return shape;
    };
    Blender blender(shaded(CRect(0, 0, 10000, 10000), RGB(0, 0, 0)),
                    shaded(CRect(50000, 0, 80000, 20000), RGB(200, 100, 0)), 1, nullptr, nullptr, nullptr, false);
    // The shape halfway, the look all one side's: a look that was not fitted would keep that side's box.
    const struct {
        // The fraction for the look, given apart from the 0.5 used for the shape.
        double u;
        COLORREF pen;
    } kCases[] = {{0.0, RGB(0, 0, 0)}, {1.0, RGB(200, 100, 0)}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.u);
        const CPtr<CBaseDo> step = blender.MakeStepAt(0.5, c.u);
        ASSERT_TRUE(step);
        const CRect box = step->GetBounds();
        // Edges average one by one: left (0 + 50000) / 2 = 25000, right (10000 + 80000) / 2 =
        // 45000, bottom (10000 + 20000) / 2 = 15000.
        ASSERT_EQ(box, CRect(25000, 0, 45000, 15000));
        const OrvexGDI::CFill* brush = step->GetBrushFill(false, false);
        ASSERT_TRUE(brush);
        ASSERT_GE(brush->GetControls().size(), 2u);
        // An unfitted gradient would run from 0 to 10000 at u = 0 and from 50000 to 80000 at u =
        // 1, neither of which is this box.
        EXPECT_NEAR(brush->GetControls()[0].x, box.left, 1.0);
        EXPECT_NEAR(brush->GetControls()[1].x, box.right, 1.0);
        const auto* pen = dynamic_cast<const OrvexGDI::CFillSolid*>(step->GetPenFill());
        ASSERT_TRUE(pen);
        // A solid fill has no control points; fitting must not give it any.
        EXPECT_TRUE(pen->GetControls().empty());
        EXPECT_EQ(pen->GetColour().GetRGB(), c.pen);
    }
}

TEST(Blender, AMorphedPointRoundsAsTheInterpolaterDoesHalvesAwayFromZero)
{
    // Halfway and quarter-way points fall on halves, either side of zero, where rounding up and rounding half
    // away from zero differ.
    const std::vector<CPoint> from{{-3, -1}, {1, 3}, {-7, 5}, {20000001, -20000001}, {-1, 0}};
    const std::vector<CPoint> to{{0, -4}, {4, 0}, {-4, -5}, {20000004, -20000004}, {1, 2}};
    const auto polyline = [](const std::vector<CPoint>& points) {
        O2DCurve curve;
        curve.StartCurve(points.front());
        for (size_t k = 1; k < points.size(); ++k)
            curve.AddLine(points[k]);
        return curve;
    };
    // The polylines have equal point counts and are passed straight to InterpolateCurve, so point
    // k meets point k and the rounding shows without any resampling.
    Blender blender(Rect(CRect(0, 0, 1, 1)), Rect(CRect(0, 0, 1, 1)), 1, nullptr, nullptr, nullptr, false);
    for (const double t : {0.5, 0.25, 0.75, 1.0 / 3.0}) {
        SCOPED_TRACE(t);
        blender.MakeStepAt(t, t);
        const std::unique_ptr<O2DCurve> between = blender.InterpolateCurve(polyline(from), polyline(to));
        const OCInterpolater reference(t);
        std::vector<CPoint> expected;
        for (size_t k = 0; k < from.size(); ++k)
            expected.push_back(reference.Between(from[k], to[k]));
        // Compared exactly: the morph has to agree with the interpolater to the unit at each
        // fraction, thirds included.
        EXPECT_EQ(between->GetPoints(), expected);
    }
    // Agreement with the interpolater would not show a rule both share, so these values are fixed
    // by hand: (-3 + 0) / 2 = -1.5 becomes -2, where rounding up would give -1.
    blender.MakeStepAt(0.5, 0.5);
    const std::unique_ptr<O2DCurve> half = blender.InterpolateCurve(polyline(from), polyline(to));
    EXPECT_EQ(half->GetPoint(0), CPoint(-2, -3)) << "-1.5 and -2.5 round away from zero";
    EXPECT_EQ(half->GetPoint(2), CPoint(-6, 0)) << "-5.5 and 0";
    EXPECT_EQ(half->GetPoint(4), CPoint(0, 1));
}

namespace {

// The square's own outline, or the same square drawn the other way round.
O2DCurve SquareOutline(const CPoint& centre, int half, bool reversed)
{
    // Reversing keeps the same points and the same area and changes just the direction, so a
    // difference in the morph comes from direction alone.
    O2DCurve curve(CRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half));
    if (reversed)
        curve.Reverse();
    return curve;
}

// A circle drawn anticlockwise (sweep 36000) or clockwise (sweep -36000).
O2DCurve CircleOutline(const CPoint& centre, int radius, int sweep)
{
    O2DCurve curve;
    curve.AppendEllipse(radius, radius, 0, sweep, centre.x, centre.y, true);
    curve.AddClose();
    return curve;
}

// Sums the cross products of neighbouring points of the flattened outline, the last joined to the
// first by the modulo, and halves the result. The absolute value makes the direction irrelevant,
// but within one outline parts that run opposite ways cancel, which is what exposes a fold. An
// outline without points gives 0.
double EnclosedArea(const O2DCurve& curve)
{
    O2DArrayPoint flat;
    curve.ExpandAdaptive(flat, 50);
    double twice = 0.0;
    for (int k = 0; k < flat.GetSize(); ++k) {
        const CPoint& a = flat[k];
        const CPoint& b = flat[(k + 1) % flat.GetSize()];
        // Converted to double before multiplying: 550000 times 150000 does not fit in 32 bits.
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::abs(twice) / 2;
}

// Returns a copy, so the result outlives the object. One that offers no curve editing, or gives no
// curves, yields an empty set, which the size checks in the tests then report.
O2DPolyCurve CurvesOf(const CPtr<CBaseDo>& object)
{
    auto* edit = dynamic_cast<CCurveEditInterface*>(object.get());
    const CPtr<O2DPolyCurve> curves = edit ? edit->GetTransformedCurves() : nullptr;
    return curves ? O2DPolyCurve(*curves) : O2DPolyCurve();
}

// The halfway shape both ways the engine makes one: a blend of one step, and a key-frame tween with refit.
std::vector<CPtr<CBaseDo>> HalfwayShapes(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to)
{
    Blender blender(from, to, 1, nullptr, nullptr, nullptr, false);
    std::vector<CPtr<CBaseDo>> shapes{blender.MakeStep(1)};
    // Without an installed key-frame tween the list holds the blend's step alone, so a test that
    // needs both ways checks the size.
    if (IKeyFrameMorph* morph = KeyFrameMorph::Get())
        shapes.push_back(morph->MakeStep(from, to, 1, 1));
    return shapes;
}

// One outline of the halfway shape: centred between its keys, full size, its area between the circle's and the
// square's. An outline folded flat by keys running opposite ways fails all three.
void ExpectRoundedSquare(const O2DCurve& curve, const CPoint& centre, int half)
{
    // The tolerances grow with the figure: for half = 50000 the centre may be 2500 off and each
    // side 5000, for the hole with half = 20000 they are 1000 and 2000.
    const CRect r = curve.GetBBox();
    EXPECT_NEAR((r.left + r.right) / 2, centre.x, half / 20);
    EXPECT_NEAR((r.top + r.bottom) / 2, centre.y, half / 20);
    EXPECT_NEAR(r.Width(), 2 * half, half / 10);
    EXPECT_NEAR(r.Height(), 2 * half, half / 10);
    const double side = 2.0 * half;
    const double area = EnclosedArea(curve);
    // With half = 50000 the area has to lie between about 7.62e9, just under the circle's 7.85e9,
    // and 1.01e10, just over the square's. Flattening makes the circle slightly smaller, hence the
    // slack below.
    EXPECT_GT(area, 0.97 * M_PI * half * half);
    EXPECT_LT(area, 1.01 * side * side);
}

} // namespace

// The eight cases are the combinations of square direction, circle direction and which of them
// comes first. Order matters to test because a generator that turned one fixed side round would
// get half of them wrong.
TEST(Blender, ASquareAndACircleMeetAsAFullRoundedSquareWhicheverWayEachIsDrawn)
{
    const CPoint squareAt(100000, 100000);
    const CPoint circleAt(500000, 100000);
    const CPoint middle(300000, 100000);
    struct Case {
        const char* name;
        bool squareReversed;
        int circleSweep;
        bool squareFirst;
    };
    const Case cases[] = {
        {"square, anticlockwise circle", false, 36000, true},
        {"square, clockwise circle", false, -36000, true},
        {"reversed square, anticlockwise circle", true, 36000, true},
        {"reversed square, clockwise circle", true, -36000, true},
        {"anticlockwise circle, square", false, 36000, false},
        {"clockwise circle, square", false, -36000, false},
        {"anticlockwise circle, reversed square", true, 36000, false},
        {"clockwise circle, reversed square", true, -36000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(SquareOutline(squareAt, 50000, c.squareReversed));
        const CPtr<CBaseDo> circle = MakePtr<CPolyCurveDo>(CircleOutline(circleAt, 50000, c.circleSweep));
        const auto shapes = c.squareFirst ? HalfwayShapes(square, circle) : HalfwayShapes(circle, square);
        ASSERT_EQ(shapes.size(), 2u) << "the key-frame tween is installed";
        for (const CPtr<CBaseDo>& shape : shapes) {
            ASSERT_TRUE(shape);
            const O2DPolyCurve curves = CurvesOf(shape);
            ASSERT_EQ(curves.GetSize(), 1);
            EXPECT_TRUE(curves.GetAt(0).IsClosed());
            ExpectRoundedSquare(curves.GetAt(0), middle, 50000);
        }
    }
}

// Pairing by index would make two corners stand still relative to the middle while the other two
// swap sides, so the halfway points fall on a line with no area. Equal node counts alone are
// therefore not enough to pair points directly.
TEST(Blender, TwoSquaresDrawnOppositeWaysMeetAsAFullSquareNotADiagonal)
{
    // Same nodes and points, so these would morph point by point; opposite ways round that folds them flat.
    const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(SquareOutline(CPoint(100000, 100000), 50000, false));
    const CPtr<CBaseDo> reversed = MakePtr<CPolyCurveDo>(SquareOutline(CPoint(500000, 100000), 50000, true));
    for (const CPtr<CBaseDo>& shape : HalfwayShapes(square, reversed)) {
        ASSERT_TRUE(shape);
        const O2DPolyCurve curves = CurvesOf(shape);
        ASSERT_EQ(curves.GetSize(), 1);
        const CRect r = curves.GetAt(0).GetBBox();
        EXPECT_NEAR(r.Width(), 100000, 2000);
        EXPECT_NEAR(r.Height(), 100000, 2000);
        EXPECT_GT(EnclosedArea(curves.GetAt(0)), 0.97 * 100000.0 * 100000.0);
    }
}

TEST(Blender, ASquareWithAHoleMeetsACircleWithAHoleDrawnTheOtherWayAndKeepsItsHole)
{
    const CPoint squareAt(100000, 100000);
    const CPoint circleAt(500000, 100000);
    const CPoint middle(300000, 100000);
    for (const int sweep : {36000, -36000}) {
        SCOPED_TRACE(sweep);
        O2DPolyCurve frame;
        frame.Add(SquareOutline(squareAt, 50000, false));
        // The hole runs against its outline in both figures, so direction has to be matched pair
        // by pair: with sweep 36000 or -36000, outline and hole need opposite treatment.
        frame.Add(SquareOutline(squareAt, 20000, true));
        O2DPolyCurve ring;
        ring.Add(CircleOutline(circleAt, 50000, sweep));
        ring.Add(CircleOutline(circleAt, 20000, -sweep));
        for (const CPtr<CBaseDo>& shape : HalfwayShapes(MakePtr<CPolyCurveDo>(frame), MakePtr<CPolyCurveDo>(ring))) {
            ASSERT_TRUE(shape);
            const O2DPolyCurve curves = CurvesOf(shape);
            // Outline and hole keep their order, so sub-curve 0 of the result is the outline and 1
            // the hole. Mixing the pairs would show in the sizes checked below.
            ASSERT_EQ(curves.GetSize(), 2);
            {
                SCOPED_TRACE("outline");
                ExpectRoundedSquare(curves.GetAt(0), middle, 50000);
            }
            {
                SCOPED_TRACE("hole");
                ExpectRoundedSquare(curves.GetAt(1), middle, 20000);
            }
        }
    }
}

// The path has no horizontal part, so its direction comes from y alone, and the keys sit centred
// on its two ends. An angle of 0 would mean that the step was placed on the path but not turned.
TEST(Blender, RotateWithPathTurnsStepsGoingDownwardToo)
{
    O2DCurve down;
    down.StartCurve(CPoint(0, 0));
    down.AddLine(CPoint(0, 100000));
    O2DPolyCurve path;
    path.Add(down);
    Blender blender(Rect(CRect(-5000, -5000, 5000, 5000)), Rect(CRect(-5000, 95000, 5000, 105000)), 1, nullptr,
                    nullptr, &path, false);
    blender.SetRotateWithPath(true);
    const CPtr<CBaseDo> step = blender.MakeStep(1);
    ASSERT_TRUE(step);
    EXPECT_NE(step->GetRotationAngle(), 0);
}

// ---- The blend object ----

class Blends : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // Room for more undo steps than a test here runs, so that each can be undone and
        // UndoSize() still grows when a step is recorded.
        doc.GetCmdStack()->SetStackSize(20);
    }
    bool Do(const CPtr<OCCmd>& command, CSelection* target = nullptr) { return doc.DoCommand(command, target); }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }

    // A square of 10000 and one of 20000, 90000 apart. The blend is not on a layer yet; a test
    // that needs a document places it itself.
    CPtr<CBlendDo> MakeBlend(int steps = 4)
    {
        return MakePtr<CBlendDo>(steps, Rect(CRect(0, 0, 10000, 10000)), Rect(CRect(100000, 0, 120000, 20000)),
                                 nullptr, nullptr, 0);
    }

    // Writes the object into a property tree, lets the caller alter that tree, and reads it back
    // as a file would be read. The result holds new objects, so tests compare values and counts,
    // not pointers.
    std::vector<CPtr<CBaseDo>> ReadBack(const CPtr<CBaseDo>& object, const std::function<void(IClassProperty*)>& spoil = {})
    {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* root = session->GetFork("document", true);
        WritePropertyList(root, "Objects", {object});
        // The default is an empty function, and calling one would throw.
        if (spoil)
            spoil(root);
        session->SetResetsMissing(true);
        std::vector<CPtr<CBaseDo>> read;
        ReadObjectArrayProperty(root, "Objects", read);
        return read;
    }
};

TEST_F(Blends, ABlendHoldsCopiesOfItsKeysAndDrawsItsStepsBetweenThem)
{
    const CPtr<CBlendDo> blend = MakeBlend(4);
    ASSERT_EQ(blend->GetCount(), 2);
    ASSERT_EQ(blend->GetGroupCount(), 1);
    EXPECT_EQ(blend->GetFirstGroup()->GetStepObjects().size(), 4u);
    const CPtr<CGroupDo> group = blend->ConvertToGroup(true);
    // Two keys and four steps.
    EXPECT_EQ(group->GetCount(), 6);
    EXPECT_EQ(BoundsOf(CPtr<CBaseDo>(blend.get())), CRect(0, 0, 120000, 20000));
    EXPECT_FALSE(blend->GetGroup(1)) << "a group index outside the groups gives none";
    EXPECT_FALSE(blend->GetGroup(-1));
    EXPECT_TRUE(blend->IsBlend());
    // The children are asked whether they are in a blend after the blend has a place on a layer;
    // keys and generated steps both have to say yes.
    AddSpread()->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
    EXPECT_TRUE(blend->GetObjects().front()->IsInBlend());
    EXPECT_TRUE(blend->GetFirstGroup()->GetStepObjects().front()->IsInBlend());
}

// Converted to curves, a blend gives its key objects in child order, then the steps of its groups group by group:
// a chain whose newer group starts at an earlier key still lists the older group's steps first.
TEST_F(Blends, ConvertedToCurvesTheKeysComeFirstThenTheStepsGroupByGroup)
{
    const CPtr<CBlendDo> first = MakeBlend(2);   // A (0..10000) into B (100000..120000)
    AddSpread()->GetLayer(0)->AddObject(CPtr<CBaseDo>(first.get()));
    const CPtr<CBaseDo> c = Rect(CRect(-200000, 0, -190000, 10000));
    // The end given here is a key of an existing blend, so the new blend takes that whole blend
    // in: keys C, A and B and both groups, not copies of C and A alone.
    const auto chain = MakePtr<CBlendDo>(2, c, first->GetChild(0), nullptr, nullptr, 0);
    ASSERT_EQ(chain->GetCount(), 3);
    ASSERT_EQ(chain->GetGroupCount(), 2);
    ASSERT_EQ(BoundsOf(chain->GetChild(0)).left, -200000) << "the new start lies below the key it blends into";
    DrawObjectList out;
    chain->ConvertToCurves(out);
    // Three keys, two steps of the older group and two of the newer.
    ASSERT_EQ(out.size(), 7u);
    const auto centreX = [](const CPtr<CBaseDo>& object) {
        const CRect r = BoundsOf(object);
        return (r.left + r.right) / 2;
    };
    EXPECT_EQ(centreX(out[0]), -195000);
    EXPECT_EQ(centreX(out[1]), 5000);
    EXPECT_EQ(centreX(out[2]), 110000);
    // The groups stay in the order they were made although the newer one starts at child 0. Its
    // steps lie left of A at 5000 and the older ones right of it, so the sign of the difference
    // tells them apart.
    for (size_t k = 3; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(centreX(out[k]), 5000) << "the older group's steps, between A and B";
        EXPECT_LT(centreX(out[k]), 110000);
    }
    for (size_t k = 5; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(centreX(out[k]), -195000) << "then the newer group's, between C and A";
        EXPECT_LT(centreX(out[k]), 5000);
    }
}

// Groups refer to their keys by object. A clone that copied those references would follow the
// original's keys, so they have to be pointed at the clone's children; the steps have to be its
// own as well.
TEST_F(Blends, ACopyPointsItsGroupsAtItsOwnChildren)
{
    const CPtr<CBlendDo> blend = MakeBlend(2);
    const CPtr<CBaseDo> copy = blend->Clone();
    auto* other = dynamic_cast<CBlendDo*>(copy.get());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->GetGroupCount(), 1);
    EXPECT_EQ(other->GetFirstGroup()->GetStartObject(), other->GetChild(0));
    EXPECT_EQ(other->GetFirstGroup()->GetEndObject(), other->GetChild(1));
    EXPECT_NE(other->GetFirstGroup()->GetStepObjects().front(), blend->GetFirstGroup()->GetStepObjects().front());
}

// The arguments 0 and 1 name the group by its two keys. While it turns with the path the blend
// decides the keys' angles, so turning one by hand is refused.
TEST_F(Blends, RotateWithPathKeepsKeyObjectsFromTurningOnTheirOwn)
{
    const CPtr<CBlendDo> blend = MakeBlend(2);
    AddSpread()->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
    const CPtr<CBaseDo> key = blend->GetChild(0);
    EXPECT_TRUE(key->CanRotate());
    blend->SetRotateWithPath(true, 0, 1);
    EXPECT_FALSE(key->CanRotate());
}

// With no group there is no path either. The curve calls still have to return something that can
// be read, an empty set, since the results are used here without a null check, and CurvesChanged
// has to cope with nothing to update.
TEST_F(Blends, ABlendWithoutGroupsActsAsAGroup)
{
    const auto blend = MakePtr<CBlendDo>();
    blend->InsertChildAt(Rect(CRect(0, 0, 10, 10)), 0);
    EXPECT_EQ(blend->GetTransformedCurves()->GetSize(), 0);
    EXPECT_EQ(blend->BakeTransforms().GetSize(), 0);
    blend->CurvesChanged();
    EXPECT_FALSE(blend->GetEditGroup());
}

TEST_F(Blends, ASavedBlendReadsBackWithItsStepsMadeAgain)
{
    const CPtr<CBlendDo> blend = MakeBlend(5);
    // Colour mode and profile differ from the defaults, so a value lost on the way would show.
    blend->SetColourBlend(3, 0, 1);
    blend->SetPositionProfile(Profile(0.3), 0, 1);
    const CRect drawn = BoundsOf(CPtr<CBaseDo>(blend.get()));
    const std::vector<CPtr<CBaseDo>> read = ReadBack(CPtr<CBaseDo>(blend.get()));
    ASSERT_EQ(read.size(), 1u);
    auto* back = dynamic_cast<CBlendDo*>(read[0].get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetGroupCount(), 1);
    const CPtr<CBlendGroup> group = back->GetFirstGroup();
    EXPECT_EQ(group->GetStartObject(), back->GetChild(0));
    EXPECT_EQ(group->GetEndObject(), back->GetChild(1));
    EXPECT_EQ(group->GetSteps(), 5);
    EXPECT_EQ(group->GetColourBlend(), 3);
    ASSERT_NE(group->GetPositionProfile(), nullptr);
    EXPECT_EQ(*group->GetPositionProfile(), *Profile(0.3));
    // Has to come before the bounds are asked for, because that is the first use.
    EXPECT_TRUE(group->GetStepObjects().empty()) << "steps are made on the first use";
    // The steps are not stored, so equal bounds mean that the stored keys and settings are enough
    // to make them again.
    EXPECT_EQ(BoundsOf(read[0]), drawn);
    EXPECT_EQ(group->GetStepObjects().size(), 5u);
}

TEST_F(Blends, BadValuesInAFileReadAsTheirNearestSaneOnes)
{
    struct Case {
        const char* name;
        CVariant value;
        int steps, colourBlend, groups;
    };
    // Without a bad value the blend reads as 2 steps, mode 0 and one group. Steps are clamped to 0
    // and 1000, an unknown colour mode falls back to 0, and a group whose start or end names no
    // child is dropped while the blend itself stays.
    const Case cases[] = {
        {"Steps", CVariant(qint32(-5)), 0, 0, 1},
        {"Steps", CVariant(qint32(5000)), 1000, 0, 1},
        {"ColourBlend", CVariant(qint32(9)), 2, 0, 1},
        {"Start", CVariant(qint32(7)), 2, 0, 0},
        {"End", CVariant(qint32(-1)), 2, 0, 0},
    };
    for (const Case& c : cases) {
        // The values are spoiled in the tree after writing, since the path leads through the
        // object list to the first item of its group list. This tests the reading alone, not what
        // the setters accept.
        const std::vector<CPtr<CBaseDo>> read = ReadBack(CPtr<CBaseDo>(MakeBlend(2).get()), [&](IClassProperty* root) {
            std::vector<IClassProperty*> objects;
            root->GetChild("Objects")->GetItems(IClassProperty::ITEM_TAG, objects);
            std::vector<IClassProperty*> groups;
            objects[0]->GetChild("BlendGroups")->GetItems(IClassProperty::ITEM_TAG, groups);
            groups[0]->PutValue(c.name, c.value);
        });
        ASSERT_EQ(read.size(), 1u) << c.name;
        auto* back = dynamic_cast<CBlendDo*>(read[0].get());
        ASSERT_NE(back, nullptr) << c.name;
        ASSERT_EQ(back->GetGroupCount(), c.groups) << c.name;
        // The remaining checks read the first group, which a dropped group leaves missing.
        if (c.groups == 0)
            continue;
        EXPECT_EQ(back->GetFirstGroup()->GetSteps(), c.steps) << c.name;
        EXPECT_EQ(back->GetFirstGroup()->GetColourBlend(), c.colourBlend) << c.name;
    }
}

TEST_F(Blends, AGroupsListItemOfAnotherClassIsLeftOut)
{
    const std::vector<CPtr<CBaseDo>> read = ReadBack(CPtr<CBaseDo>(MakeBlend(2).get()), [](IClassProperty* root) {
        std::vector<IClassProperty*> objects;
        root->GetChild("Objects")->GetItems(IClassProperty::ITEM_TAG, objects);
        IClassProperty* list = objects[0]->GetChild("BlendGroups");
        // Appended after the real group, so the list has two items and just one of them is a
        // group. The wrong one is skipped without losing the other.
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(MakePtr<CPolyCurveDo>().get(), QStringLiteral("CPolyCurveDo"));
    });
    ASSERT_EQ(read.size(), 1u);
    auto* back = dynamic_cast<CBlendDo*>(read[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetGroupCount(), 1);
}

TEST_F(Blends, TheOlderFormListsItsGroupsUnderInfoAndReadsToTheSameBlend)
{
    // Three keys; the older form names 0 -> 1 in 3 steps and 1 -> 2 in 5, under two items of "Info".
    const CPtr<CBlendDo> blend = MakeBlend(2);
    blend->Add(Rect(CRect(200000, 0, 210000, 10000)));
    // The temporary blend ends with this line; the counted pointer keeps its group alive until it
    // is written below.
    const CPtr<CBlendGroup> first = MakeBlend(3)->GetFirstGroup();
    // Written outside a blend of its own, the group is given the indexes it is to name in the
    // three-key blend.
    first->SetIndices(0, 1);
    const CPtr<CBlendGroup> second = MakeBlend(5)->GetFirstGroup();
    second->SetIndices(1, 2);
    const std::vector<CPtr<CBaseDo>> read = ReadBack(CPtr<CBaseDo>(blend.get()), [&](IClassProperty* root) {
        std::vector<IClassProperty*> objects;
        root->GetChild("Objects")->GetItems(IClassProperty::ITEM_TAG, objects);
        // The blend was written with its own group of 2 steps under \"BlendGroups\", so the tree
        // now holds both forms. Reading 3 and 5 steps shows which was used and that the two were
        // not merged.
        IClassProperty* info = objects[0]->PutChild("Info");
        info->SetIsList(true);
        for (const CPtr<CBlendGroup>& group : {first, second}) {
            IClassProperty* groups = info->PutChild(IClassProperty::ITEM_TAG)->PutChild("Groups");
            groups->SetIsList(true);
            groups->PutChild(IClassProperty::ITEM_TAG)->PutObject(group.get(), QStringLiteral("CBlendGroup"));
        }
    });
    ASSERT_EQ(read.size(), 1u);
    auto* back = dynamic_cast<CBlendDo*>(read[0].get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetGroupCount(), 2) << "\"Info\" wins over \"BlendGroups\"";
    EXPECT_EQ(back->GetGroup(0)->GetSteps(), 3);
    EXPECT_EQ(back->GetGroup(0)->GetStartObject(), back->GetChild(0));
    EXPECT_EQ(back->GetGroup(1)->GetSteps(), 5);
    EXPECT_EQ(back->GetGroup(1)->GetStartObject(), back->GetChild(1));
    EXPECT_EQ(back->GetGroup(1)->GetEndObject(), back->GetChild(2));
    // Groups come back with indexes and step counts alone; the update makes their steps.
    back->UpdateBlend();
    EXPECT_EQ(back->GetGroup(1)->GetStepObjects().size(), 5u) << "steps are made for the groups read";
}

// ---- The commands ----

TEST_F(Blends, BlendingTwoObjectsIsOneStepAndUndoPutsBothBackInTheirPlaces)
{
    // Start is the top object and end the bottom one, so the command takes out two objects that
    // are not neighbours, with a bystander between them.
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const std::vector<CPtr<CBaseDo>> objects = Fill(layer, 3);
    // From the top object down to the bottom one: undo must not let the first one back shift the other.
    auto command = MakePtr<CCmdBlendObjects>(6, objects[2], objects[0], &doc, 0, 0);
    const int before = Steps();
    ASSERT_TRUE(Do(command));
    EXPECT_EQ(Steps(), before + 1);
    // Three objects less two plus the blend, which lands above the bystander.
    ASSERT_EQ(layer.GetObjectCount(), 2);
    EXPECT_EQ(layer.GetObject(0), objects[1]);
    const CPtr<CBaseDo> blend = layer.GetObject(1);
    ASSERT_NE(dynamic_cast<CBlendDo*>(blend.get()), nullptr);
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (std::vector<CPtr<CBaseDo>>{blend}));
    EXPECT_EQ(command->GetDescription(100), QStringLiteral("Blend"));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), objects);
    ASSERT_TRUE(Redo());
    // Redo brings back the same blend object, not a new one, so later steps that refer to it stay
    // valid.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{objects[1], blend}));
    // A second undo shows that redo left the remembered places right.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), objects);
}

TEST_F(Blends, BlendingFromAKeyObjectReplacesItsBlendWithOneThatChainsOn)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBlendDo> first = MakeBlend(2);
    layer.AddObject(CPtr<CBaseDo>(first.get()));
    const CPtr<CBaseDo> other = Rect(CRect(300000, 0, 310000, 10000));
    layer.AddObject(other);
    // The start is the end key of a blend on the layer. That blend goes with the other object, and
    // the new one holds all three keys, with the middle key ending group 0 and starting group 1.
    ASSERT_TRUE(Do(MakePtr<CCmdBlendObjects>(3, first->GetChild(1), other, &doc, 0, 0)));
    ASSERT_EQ(layer.GetObjectCount(), 1);
    auto* chained = dynamic_cast<CBlendDo*>(layer.GetObject(0).get());
    ASSERT_NE(chained, nullptr);
    EXPECT_EQ(chained->GetCount(), 3);
    ASSERT_EQ(chained->GetGroupCount(), 2);
    EXPECT_EQ(chained->GetGroup(1)->GetStartObject(), chained->GetGroup(0)->GetEndObject());
    ASSERT_TRUE(Undo());
    // Undo returns the first blend itself, compared by pointer, in its old place below the other
    // object.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(first.get()), other}));
}

TEST_F(Blends, EachEditOfAGroupIsOneStepThatUndoAndRedoSwap)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBlendDo> blend = MakeBlend(2);
    // A third child that no group uses yet, so the blend starts with one group and has a pair left
    // to link.
    blend->InsertChildAt(Rect(CRect(0, 100000, 10000, 110000)), 2);
    blend->RelinkChildren();
    layer.AddObject(CPtr<CBaseDo>(blend.get()));

    // A new group between children 2 and 0 is addressed (0, 2).
    auto add = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::AddGroup, &doc, blend, 2, 0, 3, 0);
    ASSERT_TRUE(Do(add));
    ASSERT_EQ(blend->GetGroupCount(), 2);
    // The smaller index comes first whichever way the pair was given, so later edits and lookups
    // have to use 0, 2.
    EXPECT_TRUE(blend->HasGroup(0, 2));
    EXPECT_EQ(blend->FindGroup(0, 2)->GetStepObjects().size(), 3u);

    auto steps = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::Steps, &doc, blend, 0, 1, 9, 0);
    ASSERT_TRUE(Do(steps));
    EXPECT_EQ(blend->FindGroup(0, 1)->GetSteps(), 9);
    auto profile = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::PositionProfile, &doc, blend, 0, 1, 0, 0);
    // The profile is handed over before the command runs, as the constructor has no argument for
    // it.
    profile->SetProfile(Profile(0.7));
    ASSERT_TRUE(Do(profile));
    auto attribute = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::AttributeProfile, &doc, blend, 0, 1, 0, 0);
    attribute->SetProfile(Profile(0.1));
    ASSERT_TRUE(Do(attribute));
    auto colour = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::ColourBlend, &doc, blend, 0, 1, 0, 0);
    colour->SetColourBlend(4);
    ASSERT_TRUE(Do(colour));
    // Held across the undos and redos below. The edits change this group in place, so the same
    // pointer shows the old and the new values.
    const CPtr<CBlendGroup> group = blend->FindGroup(0, 1);
    EXPECT_EQ(group->GetColourBlend(), 4);
    EXPECT_EQ(*group->GetPositionProfile(), *Profile(0.7));
    EXPECT_EQ(*group->GetAttributeProfile(), *Profile(0.1));

    // Five commands ran: the added group, steps, position profile, attribute profile and colour.
    // The values must be back at what MakeBlend set: 2 steps, no profiles, mode 0.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Undo());
    EXPECT_EQ(blend->GetGroupCount(), 1);
    EXPECT_EQ(group->GetSteps(), 2);
    EXPECT_EQ(group->GetPositionProfile(), nullptr);
    EXPECT_EQ(group->GetAttributeProfile(), nullptr);
    EXPECT_EQ(group->GetColourBlend(), 0);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Redo());
    EXPECT_EQ(blend->GetGroupCount(), 2);
    EXPECT_EQ(group->GetSteps(), 9);
    EXPECT_EQ(group->GetColourBlend(), 4);
    EXPECT_EQ(*group->GetPositionProfile(), *Profile(0.7));
}

// The blend has children 0 and 1, so a group up to 5 can neither be found nor added. A refused
// command must not leave an empty step in the undo list, or the user's next undo would seem to do
// nothing.
TEST_F(Blends, AnEditOfAGroupThatIsNotThereChangesNothingAndRecordsNoStep)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CBlendDo> blend = MakeBlend(2);
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
    const int before = Steps();
    for (const int kind : {int(CCmdBlendEdit::Steps), int(CCmdBlendEdit::ColourBlend), int(CCmdBlendEdit::AddGroup),
                           0}) {
        EXPECT_FALSE(Do(MakePtr<CCmdBlendEdit>(kind, &doc, blend, 0, 5, 3, 0))) << kind;
    }
    // One pair can carry one group, whatever the order of its keys, so 1 to 0 clashes with the
    // existing 0 to 1.
    EXPECT_FALSE(Do(MakePtr<CCmdBlendEdit>(CCmdBlendEdit::AddGroup, &doc, blend, 1, 0, 3, 0)))
        << "a pair already linked the other way round";
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(blend->GetGroupCount(), 1);
}

TEST_F(Blends, RemoveBlendLeavesCopiesOfTheKeysInItsPlaceAndUndoBringsTheSameBlendBack)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBaseDo> below = Fill(layer, 1)[0];
    const CPtr<CBlendDo> blend = MakeBlend(3);
    layer.AddObject(CPtr<CBaseDo>(blend.get()));
    const CPtr<CBaseDo> above = Fill(layer, 1)[0];
    // This command takes its blend from the selection it is run on, not from a constructor
    // argument.
    const auto selection = Select({CPtr<CBaseDo>(blend.get())});
    auto command = MakePtr<CCmdBlendRemove>(&doc);
    ASSERT_TRUE(Do(command, selection.get()));
    // Three objects less the blend plus two copies of its keys; the three steps go with the blend.
    ASSERT_EQ(layer.GetObjectCount(), 4);
    EXPECT_EQ(layer.GetObject(0), below);
    EXPECT_EQ(layer.GetObject(1), command->GetCopies()[0]);
    EXPECT_EQ(layer.GetObject(2), command->GetCopies()[1]);
    EXPECT_EQ(layer.GetObject(3), above);
    EXPECT_EQ(BoundsOf(layer.GetObject(2)), CRect(100000, 0, 120000, 20000));
    ASSERT_TRUE(Undo());
    // The blend keeps its own keys while the copies lie on the layer, so undo can put the same
    // object back without building anything.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{below, CPtr<CBaseDo>(blend.get()), above}));
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(blend.get())}));
}

TEST_F(Blends, ABlendInAGroupTurnsIntoAGroupOfShapesInItsOwnPlaceAndBack)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBlendDo> blend = MakeBlend(3);
    // The blend stands between two siblings, so a replacement put at the front or back of the
    // group would be noticed.
    std::vector<CPtr<CBaseDo>> children{Rect(CRect(0, 0, 10, 10)), CPtr<CBaseDo>(blend.get()),
                                        Rect(CRect(0, 0, 20, 20))};
    const auto outer = MakePtr<CGroupDo>(children, 0);
    layer.AddObject(CPtr<CBaseDo>(outer.get()));
    const CPtr<CBaseDo> top = Fill(layer, 1)[0];
    const auto selection = Select({CPtr<CBaseDo>(blend.get())});
    ASSERT_TRUE(Do(MakePtr<CCmdConvertToEditableShape>(&doc, 0), selection.get()));
    ASSERT_EQ(outer->GetCount(), 3);
    const CPtr<CGroupDo> group = outer->GetChild(1)->AsGroup();
    ASSERT_TRUE(group) << "the group takes the blend's place inside the outer group";
    EXPECT_EQ(dynamic_cast<CBlendDo*>(group.get()), nullptr);
    // Two keys and three steps, now plain children.
    EXPECT_EQ(group->GetCount(), 5);
    // The swap happens inside the outer group; the layer's own list must not change.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(outer.get()), top}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(outer->GetChild(1), CPtr<CBaseDo>(blend.get()));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(outer->GetChild(1), CPtr<CBaseDo>(group.get()));
}

TEST_F(Blends, RotateWithPathKeepsTheKeyAnglesInRadiansAndUndoTurnsTheKeysBack)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CBlendDo> blend = MakeBlend(2);
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
    const CPtr<CBaseDo> start = blend->GetChild(0);
    // Transform turns the outline about the square's centre and RotateBy records the angle. After
    // undo the angle is expected as 9000, one quarter turn, so the two calls do not both add to
    // it.
    start->Transform(O2DLtGeneral(CPoint(5000, 5000), O2DLtRotate(9000)));
    start->RotateBy(9000);
    // The key was changed behind the blend's back, so its groups are told to make their steps
    // anew.
    blend->InvalidateGroups(nullptr);
    const auto selection = Select({CPtr<CBaseDo>(blend.get())});
    ASSERT_TRUE(Do(MakePtr<CCmdBlendRotateWithPath>(&doc, -1), selection.get()));
    const CPtr<CBlendGroup> group = blend->GetEditGroup();
    EXPECT_TRUE(group->GetRotateWithPath());
    // 9000 hundredths of a degree are 90 degrees, or pi / 2. The end key was not turned, so its
    // stored angle is 0.
    EXPECT_DOUBLE_EQ(group->GetFirstStoredAngle(), 1.5707963267948966);
    EXPECT_EQ(group->GetLastStoredAngle(), 0.0);
    // Called for its effect: it brings the blend up to date, so that the path and the turned keys
    // below are the current ones.
    BoundsOf(CPtr<CBaseDo>(blend.get()));
    const O2DPolyCurveMetrics metrics(*group->GetPath());
    CPoint at;
    int tangent = -1;
    ASSERT_TRUE(metrics.GetPointAtDistance(0.0, at, tangent));
    // The key takes the path's direction at distance 0 in place of its own quarter turn, which is
    // why the old angle has to be stored.
    EXPECT_EQ(start->GetRotationAngle(), tangent) << "the start faces along the path";
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(group->GetRotateWithPath());
    // Undo needs the stored angle to get back to 9000; the store itself is emptied afterwards.
    EXPECT_EQ(start->GetRotationAngle(), 9000);
    EXPECT_EQ(group->GetFirstStoredAngle(), 0.0);
}

TEST_F(Blends, KeysTurnedWithTheirPathStayPutHoweverOftenTheStepsAreMadeAgain)
{
    const auto quickRectangle = [](const CRect& r) {
        const auto shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(0);
        shape->FitShapeToRect(r, O2DLtGeneral());
        return CPtr<CBaseDo>(shape.get());
    };
    const CPtr<CSpread> spread = AddSpread();
    // Paths of many slopes: most turns round a key's bounds to a centre a unit away from where it was.
    for (int rise = -90000; rise <= 90000; rise += 15001) {
        SCOPED_TRACE(rise);
        // Odd widths and heights put the centres on half units, so rounding has something to lose
        // at each turn.
        const auto blend = MakePtr<CBlendDo>(3, quickRectangle(CRect(0, 0, 40001, 30001)),
                                             quickRectangle(CRect(300000, 0, 340001, 30001)), nullptr, nullptr, 0);
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
        // Turning with the path comes on first, so that the keys already have an angle when the
        // new path changes it.
        blend->SetRotateWithPath(true, 0, 1);
        blend->UpdateBlend();
        // A new path turns the keys to its slope, as a fit to a curve does.
        O2DCurve slope;
        // The slope starts at the centre of the start key, with 40001 / 2 and 30001 / 2 cut to
        // 20000 and 15000, and runs 300000 to the right.
        slope.StartCurve(CPoint(20000, 15000));
        slope.AddLine(CPoint(320000, 15000 + rise));
        O2DPolyCurve path;
        path.Add(slope);
        // BakeTransforms gives the blend's own curves to write to. The blend cannot notice the
        // assignment, so CurvesChanged has to follow, and then the update that turns the keys.
        blend->BakeTransforms() = path;
        blend->CurvesChanged();
        blend->UpdateBlend();
        const CPtr<CBaseDo> start = blend->GetChild(0);
        const auto stepsNow = [&blend] {
            std::vector<CRect> bounds;
            for (const CPtr<CBaseDo>& step : blend->GetFirstGroup()->GetStepObjects())
                bounds.push_back(BoundsOf(step));
            return bounds;
        };
        const CRect turned = BoundsOf(start);
        const std::vector<CRect> steps = stepsNow();
        const CPoint startOfPath = blend->GetTransformedCurves()->GetAt(0).GetFirstPoint();
        // Three rounds make a small error add up: a key that moved one unit each time would end
        // three units away. The comparison below is exact, so even one unit fails.
        for (int i = 0; i < 3; ++i) {
            blend->InvalidateGroups(nullptr);
            blend->UpdateBlend();
        }
        EXPECT_EQ(BoundsOf(start), turned);
        EXPECT_EQ(stepsNow(), steps) << "the steps shown are those the keys make again";
        EXPECT_EQ(turned.CenterPoint(), startOfPath) << "the turned start sits on the path's start";
    }
}

TEST_F(Blends, StepsAlongASlopingPathFaceAlongItOnceLikeTheirKeys)
{
    const auto quickRectangle = [](const CRect& r) {
        const auto shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(0);
        shape->FitShapeToRect(r, O2DLtGeneral());
        return CPtr<CBaseDo>(shape.get());
    };
    // Both keys of a case have the same size, so a step turned like them has the same box. Curves
    // and quick shapes are both tried because the generator blends them in different forms.
    const struct {
        const char* kind;
        CPtr<CBaseDo> start;
        CPtr<CBaseDo> end;
    } cases[] = {
        {"curves", Rect(CRect(0, 0, 40000, 20000)), Rect(CRect(200000, 100000, 240000, 120000))},
        {"quick shapes", quickRectangle(CRect(0, 0, 40000, 20000)), quickRectangle(CRect(200000, 100000, 240000, 120000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const CPtr<CSpread> spread = AddSpread();
        const auto blend = MakePtr<CBlendDo>(3, c.start, c.end, nullptr, nullptr, 0);
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
        blend->SetRotateWithPath(true, 0, 1);
        blend->UpdateBlend();
        const CPtr<CBaseDo> key = blend->GetChild(0);
        // If the keys were not turned, the comparisons below would hold for unturned steps too.
        ASSERT_NE(key->GetRotationAngle(), 0) << "the keys face along the sloping path";
        const CRect keyBounds = BoundsOf(key);
        for (const CPtr<CBaseDo>& step : blend->GetFirstGroup()->GetStepObjects()) {
            const CRect r = BoundsOf(step);
            // The path rises 1 in 2, about 26.6 degrees, which gives the 40000 by 20000 key a box
            // of about 44700 by 35800. Turned twice it would be 40000 by 44000, far outside the
            // tolerance of 100.
            EXPECT_NEAR(r.Width(), keyBounds.Width(), 100) << "turned once, not twice";
            EXPECT_NEAR(r.Height(), keyBounds.Height(), 100);
            EXPECT_NEAR(step->GetRotationAngle(), key->GetRotationAngle(), 1);
        }
    }
}

TEST_F(Blends, FitToCurveGivesTheBlendTheCurvesPathAndUndoPutsTheCurveBack)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBlendDo> blend = MakeBlend(3);
    O2DCurve arc;
    arc.StartCurve(CPoint(0, 200000));
    arc.AddLine(CPoint(100000, 300000));
    arc.AddLine(CPoint(200000, 200000));
    const auto curve = MakePtr<CPolyCurveDo>(arc);
    // The curve lies below the blend, so undo has to put it back under it and not on top.
    layer.AddObject(CPtr<CBaseDo>(curve.get()));
    layer.AddObject(CPtr<CBaseDo>(blend.get()));
    // A copy, since the command replaces the path that the pointer leads to.
    const O2DPolyCurve before = *blend->GetTransformedCurves();
    const auto selection = Select({CPtr<CBaseDo>(blend.get()), CPtr<CBaseDo>(curve.get())});
    ASSERT_TRUE(Do(MakePtr<CCmdFitBlendToCurve>(&doc), selection.get()));
    // The curve leaves the layer, and its points become the path exactly, the corner in the middle
    // included.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(blend.get())}));
    EXPECT_EQ(blend->GetTransformedCurves()->GetAt(0).GetPoints(), arc.GetPoints());
    const CRect start = BoundsOf(blend->GetChild(0));
    EXPECT_EQ(CPoint((start.left + start.right) / 2, (start.top + start.bottom) / 2), CPoint(0, 200000))
        << "the start object sits on the path's start";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(curve.get()), CPtr<CBaseDo>(blend.get())}));
    EXPECT_TRUE(blend->GetTransformedCurves()->GetAt(0) == before.GetAt(0));
}

TEST_F(Blends, FitToCurveWithoutABlendAndACurveChangesNothing)
{
    const CPtr<CSpread> spread = AddSpread();
    const std::vector<CPtr<CBaseDo>> objects = Fill(*spread->GetLayer(0), 2);
    const auto selection = Select(objects);
    const int before = Steps();
    // The selection holds two objects but no blend to fit, so the command fails and the undo count
    // stays.
    EXPECT_FALSE(Do(MakePtr<CCmdFitBlendToCurve>(&doc), selection.get()));
    EXPECT_EQ(Steps(), before);
}

TEST_F(Blends, StepsAreNotDrawnWhileTheEndObjectIsHidden)
{
    // A 2-inch page drawn 200 pixels wide: the one step, halfway, lies about pixel 100.
    const CPtr<CBaseDo> a = Rect(CRect(0, 60000, 20000, 80000));
    const CPtr<CBaseDo> b = Rect(CRect(124000, 60000, 144000, 80000));
    Paint(*a, RGB(0, 0, 255));
    Paint(*b, RGB(0, 0, 255));
    const auto blend = MakePtr<CBlendDo>(1, a, b, nullptr, nullptr, 0);
    AddSpread()->GetLayer(0)->AddObject(CPtr<CBaseDo>(blend.get()));
    const auto stepDrawn = [&] {
        OrvexGDI::CBitmapRC rc;
        EXPECT_TRUE(rc.Create(CSize(200, 200), 32, CRect(0, 0, 144000, 144000)));
        blend->Draw(&rc);
        const CPtr<OrvexGDI::CLtBitmap> drawn = rc.DetachLtBitmap();
        // Both channels are needed: a white pixel also has full blue, but its red is high.
        return drawn && qBlue(drawn->ToImage().pixel(100, 97)) > 200 && qRed(drawn->ToImage().pixel(100, 97)) < 50;
    };
    // Shows first that the step is drawn at that pixel, so that its absence below comes from the
    // hidden key.
    EXPECT_TRUE(stepDrawn());
    blend->GetChild(1)->SetFlag(CBaseDo::kFlagHidden, true);
    EXPECT_FALSE(stepDrawn());
}

// The last constructor argument switches the refit on. Star and circle have to be resampled, which
// leaves a polyline of many points; fitting curves through it needs fewer nodes and must keep the
// outline closed.
TEST(Blender, WithRefitOnAMorphIsSmoothedIntoFewerNodes)
{
    const CPtr<CBaseDo> star = Star(CPoint(100000, 100000), 50000);
    const CPtr<CBaseDo> circle = Circle(CPoint(400000, 100000), 50000);
    Blender plain(star, circle, 1, nullptr, nullptr, nullptr, false);
    Blender refitted(star, circle, 1, nullptr, nullptr, nullptr, true);
    const CPtr<CBaseDo> a = plain.MakeStep(1);
    const CPtr<CBaseDo> b = refitted.MakeStep(1);
    const auto* polyline = dynamic_cast<CPolyCurveDo*>(a.get());
    const auto* smooth = dynamic_cast<CPolyCurveDo*>(b.get());
    ASSERT_TRUE(polyline && smooth);
    EXPECT_LT(smooth->GetNodeCount(), polyline->GetNodeCount());
    EXPECT_TRUE(smooth->GetCurvesInCurveSpace().GetAt(0).IsClosed());
}

// Two open zigzags of different build that flatten to the same samples meet point by point; such a morph is
// never refitted, so animation's smoothing leaves its corner sharp, as the plain morph makes it.
TEST(Blender, AMorphOfEqualSampleCountsIsNotRefitted)
{
    O2DCurve lines;
    lines.StartCurve(CPoint(0, 0));
    lines.AddLine(CPoint(20000, 20000));
    lines.AddLine(CPoint(40000, 0));
    O2DCurve withStraightCubic;
    withStraightCubic.StartCurve(CPoint(0, 100000));
    withStraightCubic.AddLine(CPoint(20000, 120000));
    // A cubic whose handles lie on its chord is straight: it flattens to its end alone.
    withStraightCubic.AddCubicSimple(CPoint(26000, 114000), CPoint(34000, 106000), CPoint(40000, 100000), 0, 0);
    const CPtr<CBaseDo> start = MakePtr<CPolyCurveDo>(lines);
    const CPtr<CBaseDo> end = MakePtr<CPolyCurveDo>(withStraightCubic);
    Blender plain(start, end, 1, nullptr, nullptr, nullptr, false);
    Blender animated(start, end, 1, nullptr, nullptr, nullptr, true);
    const CPtr<CBaseDo> a = plain.MakeStep(1);
    const CPtr<CBaseDo> b = animated.MakeStep(1);
    const auto* polyline = dynamic_cast<CPolyCurveDo*>(a.get());
    const auto* refitted = dynamic_cast<CPolyCurveDo*>(b.get());
    ASSERT_TRUE(polyline && refitted);
    // Each side flattens to three points, and these average in pairs: (0, 0) with (0, 100000)
    // gives (0, 50000), the corner (20000, 20000) with (20000, 120000) gives (20000, 70000).
    const std::vector<CPoint> expected{CPoint(0, 50000), CPoint(20000, 70000), CPoint(40000, 50000)};
    EXPECT_EQ(polyline->GetCurvesInCurveSpace().GetAt(0).GetPoints(), expected);
    // Equal to the plain morph point for point; a refit would have replaced the corner with a
    // smooth curve.
    EXPECT_EQ(refitted->GetCurvesInCurveSpace().GetAt(0).GetPoints(), expected);
}
