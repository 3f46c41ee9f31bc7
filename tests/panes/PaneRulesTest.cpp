// The sums behind the align, arrange, transform and navigator panes: what each enables for a selection, the
// commands their buttons ask for, the transform pane's angle, anchor and shear sums, and the navigator's zoom.
#include "panes/AlignPaneRules.h"
#include "panes/ArrangePaneRules.h"
#include "panes/NavigatorZoom.h"
#include "panes/TransformPaneMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Read together, the rows give the rule: alignment needs one object, "Spaced" needs two objects or
// one plus the page, and the spacing edit needs "Spaced" both enabled and checked. Distributing
// needs three objects, or one with the page included, or a usable spacing, which is why two
// objects distribute only in the row where "Spaced" is checked.
TEST(AlignPaneRules, EnablingPerSelection)
{
    struct Case {
        int selected;   // 0 also for a selection with a locked object
        bool includePage, spacedChecked;
        bool align, spaced, spacing, distribute;
    };
    const Case cases[] = {
        {0, true, true, false, false, false, false},   // nothing (or something locked): all off
        {1, false, false, true, false, false, false},
        {1, false, true, true, false, false, false},    // "Spaced" checked but not enabled
        {1, true, false, true, true, false, true},      // "Include Page" makes one object distributable
        {1, true, true, true, true, true, true},
        {2, false, false, true, true, false, false},
        {2, false, true, true, true, true, true},
        {3, false, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        // All rows share the checks below, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << c.selected << c.includePage << c.spacedChecked);
        const AlignControlStates s = ComputeAlignControlStates(c.selected, c.includePage, c.spacedChecked);
        EXPECT_EQ(s.alignButtons, c.align);
        EXPECT_EQ(s.spaced, c.spaced);
        EXPECT_EQ(s.spacingEdit, c.spacing);
        EXPECT_EQ(s.distribute, c.distribute);
    }
}

TEST(AlignPaneRules, ButtonsAskForTheirCommand)
{
    // The expected member is filled by position, so reordering the members of AlignCommandArgs
    // changes what every row means.
    struct Case {
        int button, selected;
        bool includePage, spaced, shift;
        AlignCommandArgs expected;
    };
    // The last flag is false only for centring without Shift; the same horizontal centring with
    // Shift held turns it true. For distributing, the kind depends on whether spacing is on: 8
    // against 9 horizontally, 7 against 10 vertically.
    const Case cases[] = {
        {kAlignLeft, 1, false, false, false, {1, 0, 0, 0, true, true}},   // one object: to the page
        {kAlignLeft, 2, false, false, false, {1, 0, 0, 0, false, true}},
        {kAlignTop, 2, true, false, false, {0, 2, 0, 0, true, true}},
        {kAlignBottom, 3, false, false, false, {0, 4, 0, 0, false, true}},
        {kAlignRight, 3, false, false, false, {3, 0, 0, 0, false, true}},
        {kAlignCentreHorizontally, 2, false, false, true, {5, 0, 0, 0, false, true}},
        {kAlignCentreHorizontally, 2, false, false, false, {5, 0, 0, 0, false, false}},
        {kAlignCentreVertically, 2, false, false, false, {0, 6, 0, 0, false, false}},
        {kAlignDistributeHorizontally, 3, false, true, false, {8, 0, 500, 0, false, true}},
        {kAlignDistributeHorizontally, 3, false, false, false, {9, 0, 500, 0, false, true}},
        {kAlignDistributeVertically, 3, false, true, false, {0, 7, 0, 500, false, true}},
        {kAlignDistributeVertically, 3, false, false, false, {0, 10, 0, 500, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " n=" << c.selected);
        AlignCommandArgs args;
        // A spacing of 500 goes in for every row, but only the distribute rows expect it back,
        // with spacing on or off; the align rows expect 0. The assert stops the test before args
        // is read when no command was made.
        ASSERT_TRUE(MakeAlignCommandArgs(c.button, c.selected, c.includePage, c.spaced, 500, c.shift, args));
        EXPECT_EQ(args.horizontalKind, c.expected.horizontalKind);
        EXPECT_EQ(args.verticalKind, c.expected.verticalKind);
        EXPECT_EQ(args.horizontalSpacing, c.expected.horizontalSpacing);
        EXPECT_EQ(args.verticalSpacing, c.expected.verticalSpacing);
        EXPECT_EQ(args.pageRelative, c.expected.pageRelative);
        EXPECT_EQ(args.wholeSpread, c.expected.wholeSpread);
    }
    AlignCommandArgs args;
    // An id that none of the rows uses is refused with false, so callers have to look at the
    // result before using args.
    EXPECT_FALSE(MakeAlignCommandArgs(1834, 2, false, false, 0, false, args));
}

// Builds the facts for a single object whose zOrder counts from 0 up to siblings - 1. Depth moves
// 0 and 2 need zOrder above 0, moves 1 and 3 need a sibling beyond it: place 3 of 5 allows all
// four, place 0 of 2 only 1 and 3, and an object alone none.
ArrangeSelectionFacts OneObject(int zOrder, int siblings, int kind)
{
    ArrangeSelectionFacts f;
    f.count = 1;
    f.zOrder = zOrder;
    f.siblings = siblings;
    f.kind = kind;
    f.canDepth[0] = f.canDepth[2] = zOrder > 0;
    f.canDepth[1] = f.canDepth[3] = zOrder < siblings - 1;
    return f;
}

TEST(ArrangePaneRules, EnablingPerSelection)
{
    using Slider = ArrangeControlStates::Slider;
    // The same starting modes go into every block, so the modes checked in a result come from that
    // block's facts and not from an earlier block.
    const ArrangeModes start;
    {
        SCOPED_TRACE("nothing selected");
        const ArrangeControlStates s = ComputeArrangeControlStates({}, start);
        EXPECT_FALSE(s.flip || s.rotate || s.group || s.combine || s.crop || s.boolean || s.convert);
        EXPECT_FALSE(s.depth[0] || s.depth[1] || s.depth[2] || s.depth[3]);
        EXPECT_EQ(s.slider, Slider::Intermediate);
    }
    {
        SCOPED_TRACE("alone on its layer");
        const ArrangeControlStates s = ComputeArrangeControlStates(OneObject(0, 1, 1), start);
        EXPECT_EQ(s.slider, Slider::Intermediate);
        EXPECT_TRUE(s.flip && s.rotate);
        EXPECT_FALSE(s.group || s.combine || s.crop);
    }
    {
        SCOPED_TRACE("one of five at z-order 3");
        const ArrangeControlStates s = ComputeArrangeControlStates(OneObject(3, 5, 1), start);
        EXPECT_EQ(s.slider, Slider::Range);
        // The slider runs from 0 to siblings - 1, here 5 - 1 = 4, and stands at the object's own
        // zOrder.
        EXPECT_EQ(s.sliderMaximum, 4);
        EXPECT_EQ(s.sliderPosition, 3);
        EXPECT_TRUE(s.depth[0] && s.depth[1] && s.depth[2] && s.depth[3]);
    }
    {
        SCOPED_TRACE("a group");
        const ArrangeControlStates s = ComputeArrangeControlStates(OneObject(0, 2, 2), start);
        EXPECT_TRUE(s.group);
        EXPECT_FALSE(s.modes.group);   // Ungroup
        EXPECT_TRUE(s.combine && s.modes.combine);
    }
    {
        SCOPED_TRACE("a combined curve");
        const ArrangeControlStates s = ComputeArrangeControlStates(OneObject(0, 2, 8), start);
        EXPECT_TRUE(s.combine);
        EXPECT_FALSE(s.modes.combine);   // Break Apart
        EXPECT_FALSE(s.group);          // one object cannot group
    }
    {
        SCOPED_TRACE("a picture frame");
        ArrangeSelectionFacts f = OneObject(0, 2, 10);
        f.convertible = false;
        const ArrangeControlStates s = ComputeArrangeControlStates(f, start);
        EXPECT_TRUE(s.crop);
        EXPECT_FALSE(s.modes.crop);   // Uncrop
        EXPECT_FALSE(s.convert);
    }
    {
        SCOPED_TRACE("two closed curves, then one open among them");
        ArrangeSelectionFacts f;
        f.count = 2;
        f.kind = 9;
        f.canGroup = true;
        f.allClosedFilled = true;
        ArrangeControlStates s = ComputeArrangeControlStates(f, start);
        EXPECT_TRUE(s.boolean && s.group && s.modes.group && s.crop && s.modes.crop);
        EXPECT_EQ(s.slider, Slider::Intermediate);
        // Only this fact changes between the two calls, so it alone decides whether the boolean
        // buttons are on.
        f.allClosedFilled = false;
        s = ComputeArrangeControlStates(f, start);
        EXPECT_FALSE(s.boolean);
    }
    {
        SCOPED_TRACE("a locked object: depth, flip and rotate off, the slider kept, the rest follows");
        // These are the facts of the group case plus the lock, so group staying on shows that the
        // lock does not reach that part.
        ArrangeSelectionFacts f = OneObject(0, 2, 2);
        f.locked = true;
        const ArrangeControlStates s = ComputeArrangeControlStates(f, start);
        EXPECT_FALSE(s.flip || s.rotate || s.depth[0]);
        EXPECT_EQ(s.slider, Slider::Unchanged);
        EXPECT_TRUE(s.group);
    }
    {
        SCOPED_TRACE("a stencil stops after the slider and flips");
        // Again the facts of the group case, where group and combine are both on; the stencil flag
        // alone turns them off.
        ArrangeSelectionFacts f = OneObject(0, 2, 2);
        f.stencil = true;
        const ArrangeControlStates s = ComputeArrangeControlStates(f, start);
        EXPECT_TRUE(s.flip);
        EXPECT_FALSE(s.group || s.combine);
    }
}

// The lookup gives an index into kArrangeRotateChoices, or -1 when nothing matches, so test for -1
// before indexing. 2762 has no choice although 2761 has one: the accepted values are not a gapless
// run.
TEST(ArrangePaneRules, RotateChoices)
{
    EXPECT_EQ(ArrangeRotateChoiceOf(2761), 5);
    EXPECT_EQ(kArrangeRotateChoices[5].angle, 27000);
    EXPECT_EQ(ArrangeRotateChoiceOf(2902), 8);
    EXPECT_EQ(ArrangeRotateChoiceOf(2762), -1);
}

// The shown angle lies above -180 and goes up to 180 inclusive. 18000 stays 180, while 18001 loses
// a full turn of 36000 and becomes -17999, shown as -179.99. Several turns fold away as well:
// 76500 ends as 45.
TEST(TransformPaneMath, AngleShownForARotation)
{
    const struct {
        int hundredths;
        double degrees;
    } cases[] = {{0, 0.0}, {4500, 45.0}, {18000, 180.0}, {18001, -179.99}, {27000, -90.0}, {35999, -0.01},
                 {36000, 0.0}, {-9000, -90.0}, {-27000, 90.0}, {72000 + 4500, 45.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_DOUBLE_EQ(TransformFieldAngle(c.hundredths), c.degrees);
    }
    // The first argument is the wanted angle, the second the present one, and their difference is
    // folded to at most half a turn. From 17000 to -17000 the difference is -34000, and adding
    // 36000 gives 2000.
    EXPECT_EQ(TransformRotationDelta(-9000, 27000), 0);     // the same angle: no turn
    EXPECT_EQ(TransformRotationDelta(4500, 0), 4500);
    EXPECT_EQ(TransformRotationDelta(-17000, 17000), 2000);   // the short way round
}

TEST(TransformPaneMath, AnchorsPointsKindsAndShifts)
{
    // The sides are an odd 201 long, so the middle falls between two units and has to truncate:
    // (100 + 301) / 2 is 200, and (200 + 401) / 2 is 300.
    const CRect r(100, 200, 301, 401);
    const struct {
        CPoint point;
        int pivot, shear;
        double ex, ey;   // for a growth of (40, 20)
    } cases[kTransformAnchorCount] = {
        {{200, 200}, 6, 3, 20, 0}, {{200, 401}, 9, 0, 20, 20}, {{100, 300}, 7, 4, 0, 10},
        {{301, 300}, 8, 4, 40, 10}, {{100, 200}, 2, 3, 0, 0},   {{301, 200}, 3, 3, 40, 0},
        {{100, 401}, 4, 0, 0, 20},  {{301, 401}, 5, 0, 40, 20}, {{200, 300}, 1, 4, 20, 10},
    };
    // The row number is the anchor number: edge middles first, then corners, then the centre. The
    // shift is none of the growth at the left or top, half in the middle and all of it at the
    // right or bottom. The shear kind follows the anchor's height alone: 3 at the top, 4 in the
    // middle, 0 at the bottom.
    for (int i = 0; i < kTransformAnchorCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TransformAnchorPoint(r, i), cases[i].point);
        EXPECT_EQ(TransformPivotKind(i), cases[i].pivot);
        EXPECT_EQ(TransformShearKind(i), cases[i].shear);
        // No row expects -1, so an output left unwritten shows up.
        double ex = -1, ey = -1;
        TransformAnchorShift(i, 40, 20, ex, ey);
        EXPECT_DOUBLE_EQ(ex, cases[i].ex);
        EXPECT_DOUBLE_EQ(ey, cases[i].ey);
    }
    EXPECT_EQ(TransformAnchorPoint(r, 9), CPoint(-1, -1));
    EXPECT_EQ(TransformPivotKind(-1), -1);
}

// A factor is the wanted size over the frame's, as in 200 / 100 = 2. With the lock on, the side
// edited last gives both factors and the other value is ignored. A zero on either side of the
// division leaves the factor at 1.
TEST(TransformPaneMath, ResizeScale)
{
    const struct {
        double w, h, fw, fh;
        bool lock, widthChanged, changes;
        double sx, sy;
    } cases[] = {
        {200, 100, 100, 100, false, true, true, 2.0, 1.0},
        {0, 100, 100, 100, false, true, false, 1.0, 1.0},   // W of 0 keeps the width
        {200, 50, 100, 100, true, true, true, 2.0, 2.0},     // the lock takes the width's factor
        {300, 50, 100, 100, true, false, true, 0.5, 0.5},    // ... or the height's
        {200, 100, 0, 100, false, true, false, 1.0, 1.0},    // a frame without width
    };
    for (const auto& c : cases) {
        // Starting from 0 proves that both factors are written even when the function reports no
        // change.
        double sx = 0, sy = 0;
        EXPECT_EQ(TransformResizeScale(c.w, c.h, c.fw, c.fh, c.lock, c.widthChanged, sx, sy), c.changes);
        EXPECT_DOUBLE_EQ(sx, c.sx);
        EXPECT_DOUBLE_EQ(sy, c.sy);
    }
}

TEST(TransformPaneMath, ShearStepsUndoThePresentShearFirst)
{
    // The new shear is given in degrees and the present one as a tangent; the steps come back in
    // hundredths of a degree. Shearing by the 20 degree difference would not do, since tangents
    // add and not angles: tan 10 + tan 20 is about 0.54, which is 28.4 degrees and not 30.
    const TransformShearSteps steps = TransformShearStepsFor(30.0, std::tan(10.0 * 3.14159265358979 / 180.0));
    EXPECT_EQ(steps.removePresent, -1000);
    EXPECT_EQ(steps.applyNew, 3000);
    // -1234.5 is cut towards zero; rounding down would give -1235.
    EXPECT_EQ(TransformShearStepsFor(-12.345, 0.0).applyNew, -1234);   // truncated
    EXPECT_EQ(TransformShearStepsFor(5.0, 0.0).removePresent, 0);
}

TEST(TransformPaneMath, FieldStates)
{
    TransformFieldFacts f;
    f.selectionEmpty = false;
    f.canRotate = f.canShear = true;
    TransformFieldStates s = ComputeTransformFieldStates(f);
    EXPECT_TRUE(s.position && s.width && s.height && s.angle && s.shear);
    f.widthFixed = true;
    s = ComputeTransformFieldStates(f);
    EXPECT_FALSE(s.width);
    EXPECT_TRUE(s.height);
    f.aspectLock = true;   // a fixed side with the lock on fixes both
    s = ComputeTransformFieldStates(f);
    EXPECT_FALSE(s.width || s.height);
    // The facts pile up from step to step, so the fixed width and the lock must be cleared here,
    // or they would turn width and height off by themselves.
    f = {};
    f.selectionEmpty = false;
    f.keyCamera = true;
    // Shearing is allowed by the facts, yet the key camera still switches the field off.
    f.canRotate = f.canShear = true;
    s = ComputeTransformFieldStates(f);
    EXPECT_TRUE(s.position && s.angle);
    EXPECT_FALSE(s.width || s.height || s.shear);
    f.lockedObject = true;
    s = ComputeTransformFieldStates(f);
    EXPECT_FALSE(s.position || s.angle);
}

TEST(NavigatorZoom, StepsInAndOutAndNeverReachZero)
{
    // One step is a factor of 1.25 either way, so 100 goes to 125 and back, and 100 / 1.25 is 80.
    EXPECT_EQ(NavigatorZoomIn(100), 125);
    EXPECT_EQ(NavigatorZoomOut(125), 100);
    EXPECT_EQ(NavigatorZoomOut(100), 80);
    int zoom = 100;
    // Sixty steps are far more than needed: 100 divided by 1.25 drops below 1 after 21, so only a
    // floor keeps the result at 1.
    for (int i = 0; i < 60; ++i)
        zoom = NavigatorZoomOut(zoom);
    EXPECT_EQ(zoom, 1);
    EXPECT_EQ(NavigatorZoomOut(0), 1);
    // 1 * 1.25 truncates to 1, so plain integer scaling would leave the zoom stuck at its lowest
    // value.
    EXPECT_GT(NavigatorZoomIn(1), 1);
}

} // namespace
