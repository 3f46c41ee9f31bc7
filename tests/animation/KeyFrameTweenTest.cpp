// The arithmetic of in-betweens: timing, turning, morph steps, easing envelopes, the scale test of two outlines,
// the camera's fit, and the ghosts that follow an edited key.
#include "AnimationTestSupport.h"

#include "animation/KeyCameraDo.h"
#include "animation/KeyFrameMorph.h"
#include "animation/KeyFrameTween.h"
#include "animation/KeyFrameUpdate.h"
#include "animation/StateDo.h"
#include "attributes/QuickShapeInfo.h"
#include "document/IProgressFrame.h"
#include "document/ProgressHint.h"
#include "document/VNProgress.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "platform/threed/Parameters.h"
#include "document/PageModelTestSupport.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtTranslate.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

using namespace AnimationTest;

namespace {

// Adds nothing to Movie. It gives these tests a suite name of their own and a base for ShapeKeys
// further down. GoogleTest builds a new fixture object for each test, so doc starts out empty in
// each.
class Tweens : public Movie {};

// Chains the points with AddLine, the first one included, and checks nothing. That lets the tests
// below build broken curves with it as well as good ones.
O2DDblCurve Envelope(std::initializer_list<O2DDblPoint> points)
{
    O2DDblCurve curve;
    for (const O2DDblPoint& p : points)
        curve.AddLine(p);
    return curve;
}

} // namespace

// With duration timing, the parameter is the time run before the frame divided by the time of the
// stretch up to the last key. The stretch from 0 to 3 lasts 100 + 300 + 100 = 500, so frame 1 sits
// at 100 / 500 = 0.2 and frame 2 at 400 / 500 = 0.8. The last key's own 1000 does not count.
// Without the flag the frames are evenly spaced, at 1/3 and 2/3.
TEST_F(Tweens, DurationTimingWeighsTheStretchByTheFramesDurations)
{
    Make(4);
    const int durations[] = {100, 300, 100, 1000};
    // This has to follow Make, which gives each new frame a duration of 1000.
    for (int f = 0; f < 4; ++f)
        doc.GetSpread(f)->SetDuration(durations[f]);
    CTweenOptions byFrames;
    CTweenOptions byTime;
    byTime.SetDurationTiming(true);
    EXPECT_NEAR(KeyFrameHelper::GetTweenParameter(doc, byTime, 0, 3, 1), 0.2, 1e-9);
    EXPECT_NEAR(KeyFrameHelper::GetTweenParameter(doc, byTime, 0, 3, 2), 0.8, 1e-9);
    EXPECT_NEAR(KeyFrameHelper::GetTweenParameter(doc, byFrames, 0, 3, 1), 1.0 / 3, 1e-9);
    EXPECT_NEAR(KeyFrameHelper::GetTweenParameter(doc, byFrames, 0, 3, 2), 2.0 / 3, 1e-9);
}

// TweenRotation gives the turn to add to the starting angle, not the angle reached. It is in
// hundredths of a degree and brought into one positive circle. From 35000 to 1000 the way up is
// 2000, so half of it is 1000. The way down is 34000, half is -17000, and that comes out as 19000.
TEST(TweenRotation, TurnsTheWayTheOptionsSay)
{
    struct Case {
        const char* name;
        bool shortest;
        bool decreasing;
        int from;
        int to;
        int turn;
    };
    // The fourth row shows that the shortest way can run downwards: from 1000 to 35000 it is
    // -2000, half is -1000, which is given as 35000. With neither flag set the angle grows, which
    // for the second row is the same way round as the shortest.
    const Case cases[] = {
        {"shortest", true, false, 35000, 1000, 1000},
        {"neither flag", false, false, 35000, 1000, 1000},
        {"decreasing", false, true, 35000, 1000, 19000},
        {"shortest, downwards", true, false, 1000, 35000, 35000},
        {"no change", true, false, 9000, 9000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTweenOptions options;
        options.SetShortestRotation(c.shortest);
        options.SetDecreasingAngle(c.decreasing);
        EXPECT_EQ(KeyFrameHelper::TweenRotation(options, c.from, c.to, 0.5), c.turn);
    }
}

// Steps count from 1, and a factor of 1.0 must still name an existing shape. The rows fit one plus
// the whole part of count times factor, capped at the count: 5 * 0.5 = 2.5 gives 3, 5 * 0.99 =
// 4.95 gives 5, and 5 * 1.0 would give 6 but stays at 5.
TEST(TweenMorph, TheStepStaysAmongTheInBetweenShapes)
{
    const std::pair<double, int> cases[] = {{0.0, 1}, {0.5, 3}, {0.99, 5}, {1.0, 5}};
    for (const auto& [factor, step] : cases)
        EXPECT_EQ(KeyFrameHelper::MorphStep(5, factor), step) << factor;
    // With no in-between shapes the lower bound wins over the count, so the step is still 1 and
    // not 0.
    EXPECT_EQ(KeyFrameHelper::MorphStep(0, 1.0), 1);
}

// An envelope is read by distance along the curve, not by x: the factor picks a point that far
// along its length, and the point's y is the eased value. Each property has its own envelope, so
// setting Scale, Shear or Rotation leaves the others alone.
TEST(TweenEnvelopes, EaseByTheCurveClampAndRefuseCurvesThatDoNotRunCornerToCorner)
{
    CTweenOptions options;
    EXPECT_NEAR(options.GetFactor(CTweenOptions::Position, 0.25), 0.25, 1e-9) << "the diagonal by default";
    // Straight up first, then across: half the length is spent reaching y = 1.
    options.SetTweenEnvelope(CTweenOptions::Scale, Envelope({{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_FALSE(options.HasDefaultEnvelope(CTweenOptions::Scale));
    // The curve has length 2. A quarter of it is 0.5, halfway up the first leg, so y is 0.5. Three
    // quarters is 1.5, which lies on the level second leg, where y is 1.
    EXPECT_NEAR(options.GetFactor(CTweenOptions::Scale, 0.25), 0.5, 0.02);
    EXPECT_NEAR(options.GetFactor(CTweenOptions::Scale, 0.75), 1.0, 1e-9);
    // An overshoot is clamped to 1.
    options.SetTweenEnvelope(CTweenOptions::Shear, Envelope({{0, 0}, {0.5, 1.6}, {1, 1}}));
    EXPECT_LE(options.GetFactor(CTweenOptions::Shear, 0.4), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first curve ends at (1, 0.5) and not at (1, 1), the second starts at (0.2, 0) and not at
    // (0, 0), and the third has good corners but a NaN between them. After each attempt the
    // property must still report the default envelope.
    for (const O2DDblCurve& bad : {Envelope({{0, 0}, {1, 0.5}}), Envelope({{0.2, 0}, {1, 1}}),
                                    Envelope({{0, 0}, {0.5, nan}, {1, 1}})}) {
        options.SetTweenEnvelope(CTweenOptions::Rotation, bad);
        EXPECT_TRUE(options.HasDefaultEnvelope(CTweenOptions::Rotation));
    }
}

// Round trip through a property node. An envelope is stored as a child named by its property's
// number, and a missing child stands for the diagonal, so a reader must take absence as the
// default and not as an error.
TEST(TweenEnvelopes, AreWrittenOnlyWhenNotTheDiagonalAndReadBack)
{
    CTweenOptions options;
    options.SetCurvedPath(true);
    options.SetTweenEnvelope(CTweenOptions::Colour, Envelope({{0, 0}, {0.3, 0.8}, {1, 1}}));
    CPtr<OCClassPropertySession> session = PageModelTest::MakeSession(false, true);
    IClassProperty* node = session->GetFork("test", true);
    ASSERT_TRUE(options.GetProperties(node));
    // Colour is the one envelope changed here and is stored as Envelope5. These names are part of
    // the stored form, so renumbering the properties would make saved options load into the wrong
    // envelope.
    EXPECT_NE(node->GetChild("Envelope5"), nullptr);
    EXPECT_EQ(node->GetChild("Envelope0"), nullptr);
    CTweenOptions read;
    ASSERT_TRUE(read.SetProperties(node));
    // The comparison takes in the whole options object, so the curved path flag set above has to
    // survive as well as the envelope.
    EXPECT_TRUE(read == options);
    // A broken envelope in a file eases like the diagonal.
    node->GetChild("Envelope5")->PutValue("Points", CVariant(QStringLiteral("0,0;0.5,nan;1,1")));
    // Starts from new options, so the default found below cannot be left over from the earlier
    // read.
    CTweenOptions broken;
    broken.SetProperties(node);
    EXPECT_TRUE(broken.HasDefaultEnvelope(CTweenOptions::Colour));
}

// Two rectangles count as the same outline at another scale, so they do not differ, and the scale
// comes back through the last two arguments. In the first row the width goes from 10000 to 20000
// and the height from 10000 to 30000, giving 2.0 and 3.0. In the second row a width of 11000 gives
// 1.0 and not 1.1, because a shift of 1000 is too small to count.
TEST(TweenOutlines, RectanglesScaleByTheirFirstCornersThatMoveFar)
{
    struct Case {
        const char* name;
        CRect from;
        CRect to;
        bool differ;
        double xScale;
        double yScale;
    };
    const Case cases[] = {
        {"twice as wide, three times as high", {0, 0, 10000, 10000}, {0, 0, 20000, 30000}, false, 2.0, 3.0},
        {"a corner moved by 1000 counts for nothing", {0, 0, 10000, 10000}, {0, 0, 11000, 10000}, false, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        O2DPolyCurve a;
        a.AddRect(c.from);
        O2DPolyCurve b;
        b.AddRect(c.to);
        const CPtr<CBaseDo> from = MakePtr<CPolyCurveDo>(a);
        const CPtr<CBaseDo> to = MakePtr<CPolyCurveDo>(b);
        // Zero is not an expected scale in either row, so a call that left these two unwritten
        // would fail the checks below.
        double xs = 0;
        double ys = 0;
        EXPECT_EQ(KeyFrameHelper::OutlinesDiffer(*from, *to, xs, ys), c.differ);
        EXPECT_NEAR(xs, c.xScale, 1e-9);
        EXPECT_NEAR(ys, c.yScale, 1e-9);
    }
}

// DiffersBeyondTween decides whether two keys can be blended property by property (false) or need
// a morph (true). Both objects get the same square, so the outline cannot be the cause and the
// answer depends on what dress applies.
TEST(TweenAttributes, OnlySolidColoursAndFlatLevelsBlendAnyOtherChangeOfLookIsAMorph)
{
    // The two colours sit at the ends of the range, 0 and 10000. Changing x shifts both control
    // points together, so the gradient moves without changing its length or direction.
    const auto linear = [](COLORREF a, COLORREF b, double x) {
        CFillLinear fill;
        fill.Add(CRGBColour(a), 0);
        fill.Add(CRGBColour(b), 10000);
        fill.SetControls(O2DDblPoint(x, 0), O2DDblPoint(x + 1000, 0));
        return fill;
    };
    struct Case {
        const char* name;
        std::function<void(CBaseDo&, CBaseDo&)> dress;
        bool differ;
    };
    // Gradient rows hold linear by reference, so it must be declared ahead of this table and live
    // as long. Note the pairs: a gradient with the same colours may move and still blend, while
    // new colours in it need a morph, and a solid colour blends as a fill but not as an outline.
    const Case cases[] = {
        {"another solid fill colour",
         [](CBaseDo& a, CBaseDo& b) {
             const CFillSolid red(RGB(255, 0, 0), QString());
             const CFillSolid blue(RGB(0, 0, 255), QString());
             a.SetBrushFill(&red, false, false);
             b.SetBrushFill(&blue, false, false);
         },
         false},
        {"another flat level",
         [](CBaseDo& a, CBaseDo& b) {
             const CTransparencyFlat half(128);
             const CTransparencyFlat quarter(64);
             a.SetTransparency(&half);
             b.SetTransparency(&quarter);
         },
         false},
        {"the same gradient, moved",
         [&linear](CBaseDo& a, CBaseDo& b) {
             const CFillLinear one = linear(RGB(255, 0, 0), RGB(0, 0, 255), 0);
             const CFillLinear two = linear(RGB(255, 0, 0), RGB(0, 0, 255), 5000);
             a.SetBrushFill(&one, false, false);
             b.SetBrushFill(&two, false, false);
         },
         false},
        {"a gradient of other colours",
         [&linear](CBaseDo& a, CBaseDo& b) {
             const CFillLinear one = linear(RGB(255, 0, 0), RGB(0, 0, 255), 0);
             const CFillLinear two = linear(RGB(0, 255, 0), RGB(0, 0, 255), 0);
             a.SetBrushFill(&one, false, false);
             b.SetBrushFill(&two, false, false);
         },
         true},
        {"another outline colour",
         [](CBaseDo& a, CBaseDo& b) {
             const CFillSolid red(RGB(255, 0, 0), QString());
             const CFillSolid blue(RGB(0, 0, 255), QString());
             a.SetPenFill(&red);
             b.SetPenFill(&blue);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        O2DPolyCurve square;
        square.AddRect(CRect(0, 0, 10000, 10000));
        const CPtr<CBaseDo> from = MakePtr<CPolyCurveDo>(square);
        const CPtr<CBaseDo> to = MakePtr<CPolyCurveDo>(square);
        c.dress(*from, *to);
        double xs = 0;
        double ys = 0;
        EXPECT_EQ(KeyFrameHelper::DiffersBeyondTween(*from, *to, xs, ys), c.differ);
    }
}

namespace {

// Two 10000-unit squares side by side at x, grouped, painted in the two colours.
CPtr<CBaseDo> PairOfSquares(int x, COLORREF left, COLORREF right)
{
    std::vector<CPtr<CBaseDo>> children;
    // The offset is between left edges, so a gap of 10000 remains between the squares: at x = 0
    // they cover 0 to 10000 and 20000 to 30000.
    for (const auto& [offset, colour] : {std::pair{0, left}, std::pair{20000, right}}) {
        O2DPolyCurve square;
        square.AddRect(CRect(x + offset, 0, x + offset + 10000, 10000));
        const CPtr<CBaseDo> child = MakePtr<CPolyCurveDo>(square);
        const CFillSolid fill(colour, QString());
        child->SetBrushFill(&fill, false, false);
        children.push_back(child);
    }
    return MakePtr<CGroupDo>(children, CContainerDo::TypePlain);
}

// The group must be a container with a child at that index. A child without a solid fill gives -1,
// which has all bits set and so differs from any value RGB makes. Read channel by channel it is
// 255, 255, 255, which no expected colour in these tests matches.
COLORREF ChildColour(const CPtr<CBaseDo>& group, int index)
{
    const auto* fill =
        dynamic_cast<const CFillSolid*>(group->AsContainer()->GetChild(index)->GetBrushFill(false, false));
    return fill ? fill->GetColour().GetRGB() : COLORREF(-1);
}

} // namespace

// A group can blend only when one colour change fits all its children. Two squares going from red
// to blue share a change. Red to blue beside green to blue are two changes, though they end alike,
// and a child that keeps its colour beside one that changes counts as two as well.
TEST(TweenGroups, ChildrenThatChangeColourInTwoWaysAreMorphedOneChangeForAllBlends)
{
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF green = RGB(0, 255, 0);
    const COLORREF blue = RGB(0, 0, 255);
    struct Case {
        const char* name;
        COLORREF from[2];
        COLORREF to[2];
        bool differ;
    };
    const Case cases[] = {
        {"both kept", {red, green}, {red, green}, false},
        {"both from red to blue", {red, red}, {blue, blue}, false},
        {"red to blue and green to blue", {red, green}, {blue, blue}, true},
        {"one kept, one changed", {red, green}, {red, blue}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> from = PairOfSquares(0, c.from[0], c.from[1]);
        const CPtr<CBaseDo> to = PairOfSquares(0, c.to[0], c.to[1]);
        double xs = 0;
        double ys = 0;
        EXPECT_EQ(KeyFrameHelper::DiffersBeyondTween(*from, *to, xs, ys), c.differ);
    }
}

// The ghost is halfway between the keys. In the first case red and blue meet at 127.5 per channel,
// hence 128 with a tolerance of 1. In the second the children keep their own red and green, while
// the level goes from 255 to 55 and so passes 155.
TEST_F(Tweens, AGroupsSharedColourBlendsAndAMixedGroupKeepsItsColoursButBlendsItsLevel)
{
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF green = RGB(0, 255, 0);
    const COLORREF blue = RGB(0, 0, 255);
    struct Case {
        const char* name;
        COLORREF from[2];
        COLORREF to[2];
        int toLevel;
        COLORREF ghost[2];
        int ghostLevel;
    };
    const Case cases[] = {
        {"red to blue", {red, red}, {blue, blue}, 255, {RGB(128, 0, 128), RGB(128, 0, 128)}, 255},
        {"mixed, fading", {red, green}, {red, green}, 55, {red, green}, 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(3);
        const CPtr<CBaseDo> first = PairOfSquares(0, c.from[0], c.from[1]);
        const CPtr<CBaseDo> ghost = PairOfSquares(0, c.from[0], c.from[1]);
        const CPtr<CBaseDo> last = PairOfSquares(0, c.to[0], c.to[1]);
        int frame = 0;
        // Puts the three groups on frames 0, 1 and 2 in order. They are added by hand because
        // Place makes only plain squares.
        for (const CPtr<CBaseDo>& object : {first, ghost, last}) {
            LayerOf(frame)->AddObject(object);
            object->SetOwners(LayerOf(frame).get(), nullptr);
            object->SetID(doc.NextID());
            ++frame;
        }
        // A level of 255 in the table means that no transparency is set at all. The first key
        // never has one, and the tween counts that as 255.
        if (c.toLevel != 255) {
            const CTransparencyFlat level(c.toLevel);
            last->SetTransparency(&level);
        }
        ghost->SetGhost(true);
        Join({first, ghost, last});
        KeyFrameHelper::UpdateObjectFromFrame(doc, last->GetID(), 2, true);
        // Taken from the layer again, so the check is on what the frame holds after the update.
        const CPtr<CBaseDo> made = LayerOf(1)->GetObject(0);
        ASSERT_TRUE(made && made->AsContainer());
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const COLORREF colour = ChildColour(made, i);
            EXPECT_NEAR(GetRValue(colour), GetRValue(c.ghost[i]), 1);
            EXPECT_NEAR(GetGValue(colour), GetGValue(c.ghost[i]), 1);
            EXPECT_NEAR(GetBValue(colour), GetBValue(c.ghost[i]), 1);
            // The level was set on the group but is looked for on each child of the ghost. A child
            // without a flat transparency is read as 255, matching the meaning used in the table.
            const auto* child = dynamic_cast<CFilledDo*>(made->AsContainer()->GetChild(i).get());
            const auto* flat = dynamic_cast<const CTransparencyFlat*>(child->GetTransparency());
            EXPECT_NEAR(flat ? flat->GetLevel() : 255, c.ghostLevel, 1);
        }
        // Make appends frames, so without this the next case would put its groups on new frames
        // while LayerOf(0) to LayerOf(2) still led to the old ones.
        doc.RemoveSpreads(0, doc.GetSpreadCount());
    }
}

// Unlike a plain key, whose look stays its own, a state object shares its states with the whole
// run. An edit on one key therefore changes the other keys, frames 0 and 3, as well as the ghost
// on frame 1. Position is not shared: the member on frame 3 must still be centred at 5000 + 90000
// = 95000.
TEST_F(Tweens, AStateObjectsEditedStatesGoToEveryMemberOfItsRunEachAtItsOwnPlace)
{
    Make(4);
    const auto square = [](int x, COLORREF colour) {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, 0, x + 10000, 10000));
        const CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(curves);
        const CFillSolid fill(colour, QString());
        shape->SetBrushFill(&fill, false, false);
        return shape;
    };
    std::vector<CPtr<CBaseDo>> members;
    for (int frame = 0; frame < 4; ++frame) {
        const CPtr<CStateDo> button = MakePtr<CStateDo>();
        // Both states start red and in the same place, so a blue state 2 on another frame can have
        // come only from the edit below.
        button->SetState(0, square(30000 * frame, RGB(255, 0, 0)));
        button->SetState(2, square(30000 * frame, RGB(255, 0, 0)));
        LayerOf(frame)->AddObject(CPtr<CBaseDo>(button.get()));
        button->SetOwners(LayerOf(frame).get(), nullptr);
        button->SetID(doc.NextID());
        members.push_back(CPtr<CBaseDo>(button.get()));
    }
    members[1]->SetGhost(true);
    Join(members);
    // The key on frame 2 gets another hover look; frames 0, 1 and 3 follow it where they stand.
    auto* edited = dynamic_cast<CStateDo*>(members[2].get());
    const CFillSolid blue(RGB(0, 0, 255), QString());
    edited->GetState(2)->SetBrushFill(&blue, false, false);
    KeyFrameHelper::UpdateObjectFromFrame(doc, members[2]->GetID(), 2, true);
    for (int frame : {0, 1, 3}) {
        SCOPED_TRACE(frame);
        const CPtr<CBaseDo> object = LayerOf(frame)->GetObject(0);
        const auto* button = dynamic_cast<CStateDo*>(object.get());
        ASSERT_TRUE(button);
        const auto* hover = dynamic_cast<const CFillSolid*>(button->GetState(2)->GetBrushFill(false, false));
        ASSERT_TRUE(hover);
        EXPECT_EQ(hover->GetColour().GetRGB(), RGB(0, 0, 255));
        EXPECT_NEAR(CentreOf(object).x, 5000 + 30000 * frame, 2) << "on its own place of the path";
    }
}

// All three rows are 1200 high, so the width decides. At 300 wide the rectangle is enlarged 25
// times, keeping its proportions, to 7500 by 30000. With no width there is no proportion to keep,
// and the result is the full 30000 square. At 900 wide it is left as it is.
TEST(KeyCamera, FitsSmallRectanglesInItsDesignBox)
{
    struct Case {
        CRect rect;
        CRect fit;
    };
    const Case cases[] = {
        {{0, 0, 300, 1200}, {0, 0, 7500, 30000}},
        {{0, 0, 0, 1200}, {0, 0, 30000, 30000}},
        {{0, 0, 900, 1200}, {0, 0, 900, 1200}},
    };
    for (const Case& c : cases) {
        const CPtr<CKeyCameraDo> camera = CKeyCameraDo::Create(c.rect);
        EXPECT_EQ(camera->GetShapeInfo().GetFitRect(), c.fit);
        EXPECT_EQ(camera->GetRuntimeClassName(), QStringLiteral("CKeyCameraDo"));
        EXPECT_EQ(camera->GetBrushFill(false, false), nullptr);
    }
}

// The last key moves by (40000, 8000) over four steps, so each ghost lies (10000, 2000) further on
// than the one before: frame 2 is centred at (20500, 4500). Colour follows the same quarters, so
// red on frame 1 is 255 - 63.75, about 191.
TEST_F(Tweens, MovingAKeyPutsTheGhostsBetweenOnTheWayAndBlendsTheColour)
{
    Make(5);
    std::vector<CPtr<CBaseDo>> members;
    for (int f = 0; f < 5; ++f)
        members.push_back(Place(f, 0));
    for (int f = 1; f < 4; ++f)
        members[size_t(f)]->SetGhost(true);
    Join(members);
    const CFillSolid red(RGB(255, 0, 0), QString());
    const CFillSolid blue(RGB(0, 0, 255), QString());
    members[0]->SetBrushFill(&red, false, false);
    members[4]->SetBrushFill(&blue, false, false);
    members[4]->Transform(O2DLtTranslate(40000, 8000));
    KeyFrameHelper::UpdateObjectFromFrame(doc, members[4]->GetID(), 4, true);
    for (int f = 1; f < 4; ++f) {
        SCOPED_TRACE(f);
        const CPtr<CBaseDo> ghost = LayerOf(f)->GetObject(0);
        ASSERT_TRUE(ghost);
        // This compares pointers: the tween must update the ghost object in place, not put a new
        // one in the layer, so that references held elsewhere stay good.
        EXPECT_EQ(ghost, members[size_t(f)]) << "the ghost keeps its identity";
        EXPECT_TRUE(ghost->IsGhost());
        EXPECT_EQ(ghost->GetAnimationRun(), members[0]->GetAnimationRun());
        const CPoint centre = CentreOf(ghost);
        EXPECT_NEAR(centre.x, 500 + 10000 * f, 2);
        EXPECT_NEAR(centre.y, 500 + 2000 * f, 2);
        const auto* fill = dynamic_cast<const CFillSolid*>(ghost->GetBrushFill(false, false));
        ASSERT_TRUE(fill);
        EXPECT_NEAR(GetRValue(fill->GetColour().GetRGB()), 255 - 255 * f / 4.0, 1);
        EXPECT_NEAR(GetBValue(fill->GetColour().GetRGB()), 255 * f / 4.0, 1);
    }
    EXPECT_EQ(CentreOf(members[0]), CPoint(500, 500)) << "keys stay where they are";
}

// The ghosts begin green, without transparency, 3D effects or label, and must end with all that
// the keys have. Both keys look alike and stand in the same place, so the expected values are
// exact and need no halfway arithmetic.
TEST_F(Tweens, ARebuiltGhostTakesTheKeysWholeLookAndKeepsItsOwnIdentityWhileTheKeyKeepsItsLook)
{
    Make(4);
    std::vector<CPtr<CBaseDo>> members;
    for (int f = 0; f < 4; ++f)
        members.push_back(Place(f, 0));
    const CFillSolid red(RGB(255, 0, 0), QString());
    const CFillSolid green(RGB(0, 255, 0), QString());
    const CTransparencyFlat half(128);
    O3dApplet::Parameters bevel;
    bevel.bevelDepth = 7;
    bevel.lens = 30;
    for (int f = 0; f < 4; ++f) {
        CBaseDo& member = *members[size_t(f)];
        const bool key = f == 0 || f == 3;
        member.SetBrushFill(key ? &red : &green, false, false);
        if (key) {
            member.SetTransparency(&half);
            member.Set3dEffectsEnabled(true);
            member.Get3dEffects()->SetParameterSet(bevel);
            member.SetLabel(QStringLiteral("key"));
        }
        member.SetGhost(!key);
    }
    const CPtr<CAnimationRun> run = Join(members);
    // Taken before any update, so that it also serves at the end to show that the key itself has
    // not changed.
    const CRect keyBounds = members[0]->GetBounds();
    // The second pass starts from ghosts that are already rebuilt. It would show a key that had
    // given its effects away in the first pass, or a result that drifts when the work is repeated.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Only frame 1 is named, yet the loop below also checks the ghost on frame 2, because the
        // whole stretch between the two keys is tweened again.
        KeyFrameHelper::UpdateFrame(doc, 1);
        for (int f = 1; f < 3; ++f) {
            SCOPED_TRACE(f);
            const CPtr<CBaseDo> ghost = LayerOf(f)->GetObject(0);
            ASSERT_EQ(ghost, members[size_t(f)]);
            EXPECT_TRUE(ghost->IsGhost());
            EXPECT_EQ(ghost->GetAnimationRun(), run);
            EXPECT_EQ(ghost->GetAnimationID(), run->GetAnimationID());
            // The look is copied from the key but the identity is not: the ghost needs an ID other
            // than the key's, and must still belong to its own frame's layer.
            EXPECT_NE(ghost->GetID(), members[0]->GetID());
            EXPECT_EQ(ghost->GetLayer(), LayerOf(f));
            EXPECT_EQ(ghost->GetBounds(), keyBounds);
            EXPECT_EQ(ghost->GetLabel(), QStringLiteral("key"));
            const auto* fill = dynamic_cast<const CFillSolid*>(ghost->GetBrushFill(false, false));
            ASSERT_TRUE(fill);
            EXPECT_EQ(fill->GetColour().GetRGB(), RGB(255, 0, 0));
            const auto* flat = dynamic_cast<const CTransparencyFlat*>(dynamic_cast<CFilledDo&>(*ghost).GetTransparency());
            ASSERT_TRUE(flat);
            EXPECT_EQ(flat->GetLevel(), 128);
            ASSERT_TRUE(ghost->Has3dEffects());
            EXPECT_TRUE(ghost->Get3dEffects()->GetParameterSet() == bevel);
        }
    }
    ASSERT_TRUE(members[0]->Has3dEffects()) << "the key lends its look and keeps it";
    EXPECT_TRUE(members[0]->Get3dEffects()->GetParameterSet() == bevel);
    EXPECT_EQ(members[0]->GetBounds(), keyBounds);
}

// The keys are centred at (500, 500) and (20500, 20500), so the path runs at 45 degrees, or 4500.
// The ghost lands at the middle, (10500, 10500), in both cases, which shows that the option
// affects the angle and not the place.
TEST_F(Tweens, AGhostTurnsWithAPathRunningDownTheDiagonalOnlyWhenItsOptionsSaySo)
{
    struct Case {
        bool rotateOnPath;
        int turn;   // hundredths of a degree
    };
    // Each case has three frames of its own.
    const Case cases[] = {{true, 4500}, {false, 0}};
    Make(3 * int(std::size(cases)));
    int first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotateOnPath);
        const CPtr<CBaseDo> a = Place(first, 0);
        const CPtr<CBaseDo> ghost = Place(first + 1, 0);
        const CPtr<CBaseDo> b = Place(first + 2, 20000, 20000);
        ghost->SetGhost(true);
        const CPtr<CAnimationRun> run = Join({a, ghost, b});
        CTweenOptions options;
        options.SetRotateOnPath(c.rotateOnPath);
        // Options are stored in the run per key, and those of the first key steer the stretch that
        // follows it. The ghost needs none of its own.
        run->SetTweenOptions(*a, options);
        KeyFrameHelper::UpdateObjectFromFrame(doc, a->GetID(), first, true);
        EXPECT_EQ(ghost->GetRotationAngle(), c.turn);
        EXPECT_NEAR(CentreOf(ghost).x, 10500, 2);
        EXPECT_NEAR(CentreOf(ghost).y, 10500, 2);
        first += 3;
    }
}

// A key whose options rotate on the path faces along it, from its normal angle, when its run is tweened again;
// so does the key after it, and a last key without the flag after a key with it. Keys keep their centres.
TEST_F(Tweens, KeysThatRotateOnThePathFaceAlongIt)
{
    // When ownLastOptions is false, the last key gets no options and lastTurns is not read. The
    // field editLast picks the key from which the update starts, and that decides which keys are
    // turned.
    struct Case {
        const char* name;
        bool firstTurns;    // the first key's options rotate on the path
        bool lastTurns;     // the last key's own options (first's when they are the same)
        bool ownLastOptions;
        int normalAngle;    // of the first key
        bool editLast;
        int firstAngle;
        int lastAngle;
    };
    // In the second row the first key adds its normal angle, 1000 + 4500 = 5500, while the last
    // key has none and faces 4500. In the fourth row the update starts from the last key: it turns
    // to 4500 on the strength of the flag of the key before it, and the first key is left at 0.
    const Case cases[] = {
        {"both keys turn down the diagonal", true, true, false, 0, false, 4500, 4500},
        {"from the key's normal angle", true, true, false, 1000, false, 5500, 4500},
        {"without the flag nothing turns", false, false, false, 0, false, 0, 0},
        {"a last key follows the key before it", true, false, true, 0, true, 0, 4500},
    };
    Make(3 * int(std::size(cases)));
    int first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> a = Place(first, 0);
        const CPtr<CBaseDo> ghost = Place(first + 1, 0);
        const CPtr<CBaseDo> b = Place(first + 2, 20000, 20000);
        ghost->SetGhost(true);
        a->SetNormalAngle(c.normalAngle);
        const CPtr<CAnimationRun> run = Join({a, ghost, b});
        CTweenOptions options;
        options.SetRotateOnPath(c.firstTurns);
        run->SetTweenOptions(*a, options);
        if (c.ownLastOptions) {
            CTweenOptions last;
            last.SetRotateOnPath(c.lastTurns);
            run->SetTweenOptions(*b, last);
        }
        // Both centres are noted before the update, since turning a key must happen about its
        // centre. The tolerance of 2 below leaves room for rounding.
        const CPoint centreA = CentreOf(a);
        const CPoint centreB = CentreOf(b);
        if (c.editLast)
            KeyFrameHelper::UpdateObjectFromFrame(doc, b->GetID(), first + 2, true);
        else
            KeyFrameHelper::UpdateObjectFromFrame(doc, a->GetID(), first, true);
        EXPECT_EQ(a->GetRotationAngle(), c.firstAngle);
        EXPECT_EQ(b->GetRotationAngle(), c.lastAngle);
        EXPECT_NEAR(CentreOf(a).x, centreA.x, 2) << "a key turns where it stands";
        EXPECT_NEAR(CentreOf(a).y, centreA.y, 2);
        EXPECT_NEAR(CentreOf(b).x, centreB.x, 2);
        EXPECT_NEAR(CentreOf(b).y, centreB.y, 2);
        first += 3;
    }
}

// A ghost has no position of its own to keep. Moved down by 50000, it is put back on the line
// between the keys, at (10500, 500), so an edit of a ghost does not bend the path.
TEST_F(Tweens, EditingAGhostRetweensTheWholeStretchBetweenItsKeys)
{
    Make(3);
    const CPtr<CBaseDo> a = Place(0, 0);
    const CPtr<CBaseDo> ghost = Place(1, 0);
    const CPtr<CBaseDo> b = Place(2, 20000);
    ghost->SetGhost(true);
    Join({a, ghost, b});
    ghost->Transform(O2DLtTranslate(0, 50000));
    KeyFrameHelper::UpdateObjectFromFrame(doc, ghost->GetID(), 1, true);
    EXPECT_EQ(CentreOf(ghost), CPoint(10500, 500));
}

// Reaches the tween through CSelection instead of calling KeyFrameHelper directly. The spread
// index must be that of the frame holding the selected key, here 2, and is set before the update.
TEST_F(Tweens, TheSelectionRetweensThroughTheDocumentsHook)
{
    Make(3);
    const CPtr<CBaseDo> a = Place(0, 0);
    const CPtr<CBaseDo> ghost = Place(1, 0);
    const CPtr<CBaseDo> b = Place(2, 0);
    ghost->SetGhost(true);
    Join({a, ghost, b});
    b->Transform(O2DLtTranslate(20000, 0));
    CSelection selection(&doc, b);
    selection.SetSpreadIndex(2);
    selection.UpdateKeyframes();
    EXPECT_EQ(CentreOf(ghost), CPoint(10500, 500));
}

namespace {

// Takes the morph engine out for its lifetime.
class WithoutMorphEngine {
public:
    // The engine is shared by the whole process, so it is put back in the destructor, which also
    // runs when a failed ASSERT leaves the test early. Otherwise later tests would run without
    // morphing.
    WithoutMorphEngine() : m_engine(KeyFrameMorph::Get()) { KeyFrameMorph::Install(nullptr); }
    ~WithoutMorphEngine() { KeyFrameMorph::Install(m_engine); }
    // A copy would reinstall the engine when it was destroyed, possibly while the other object
    // still needed it out.
    WithoutMorphEngine(const WithoutMorphEngine&) = delete;
    WithoutMorphEngine& operator=(const WithoutMorphEngine&) = delete;

private:
    // Borrowed and not deleted here. If no engine was installed this is null, and null is what
    // goes back.
    IKeyFrameMorph* m_engine;
};

// A five-pointed star (ten nodes) about the centre, outer radius radius, inner radius radius / 2.
O2DPolyCurve StarCurves(const CPoint& centre, int radius)
{
    // Nodes lie 36 degrees apart, starting straight above the centre, with even ones on the outer
    // radius and odd ones on the inner. For radius 50000, node 1 has r = 25000 and lies 14694 to
    // the right and 20225 above. The first point has to open the curve before lines can be added
    // to it.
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
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

// The area the object's points enclose as placed (their polygon; near enough for these shapes).
double PolygonArea(const CBaseDo& object)
{
    // Other kinds of object give -1, which cannot be mistaken for an area.
    const auto* curves = dynamic_cast<const CPolyCurveDo*>(&object);
    if (!curves)
        return -1;
    double area = 0;
    // Keep this pointer alive for the whole loop, because poly only refers to what it holds.
    const CPtr<O2DPolyCurve> placed = curves->GetTransformedCurves();
    const O2DPolyCurve& poly = *placed;
    for (int c = 0; c < poly.GetSize(); ++c) {
        const std::vector<CPoint>& points = poly.GetAt(c).GetPoints();
        for (size_t i = 0; i < points.size(); ++i) {
            const CPoint& p = points[i];
            const CPoint& q = points[(i + 1) % points.size()];
            // Shoelace sum, where the last point wraps round to the first. Converting to double
            // first matters, as 100000 * 100000 is 1e10 and does not fit in 32 bits. The sign
            // depends on the direction of the points, hence the absolute value at the end.
            area += double(p.x) * q.y - double(q.x) * p.y;
        }
    }
    return std::abs(area) / 2;
}

// Tests call MakeSquareToStar themselves and not through SetUp, because it ends by running the
// tween: anything that should affect the result, such as taking out the morph engine, has to
// happen before the call.
class ShapeKeys : public Tweens {
protected:
    // A 100000-unit square on frame 0, a ghost on frame 1 and a star of radius 50000 on frame 2, as one run.
    void MakeSquareToStar()
    {
        Make(3);
        square = Place(0, 0, 0, 100000);
        ghost = Place(1, 0, 0, 100000);
        star = CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(StarCurves(CPoint(400000, 50000), 50000)));
        LayerOf(2)->AddObject(star);
        star->SetOwners(LayerOf(2).get(), nullptr);
        star->SetID(doc.NextID());
        ghost->SetGhost(true);
        Join({square, ghost, star});
        KeyFrameHelper::UpdateObjectFromFrame(doc, star->GetID(), 2, true);
    }
    CPtr<CBaseDo> square;
    CPtr<CBaseDo> ghost;
    CPtr<CBaseDo> star;
};

} // namespace

// The square's area is 1e10 and the star's about 3.67e9. The ghost must stay at least a fifth of
// the difference away from either, so roughly between 4.94e9 and 8.73e9. The range is wide because
// the exact halfway area depends on how the engine pairs the nodes.
TEST_F(ShapeKeys, ASquareKeyAndAStarKeyTweenToAShapeMorphedHalfwayBetweenThem)
{
    ASSERT_NE(KeyFrameMorph::Get(), nullptr) << "the blend engine installs itself when the model loads";
    MakeSquareToStar();
    const double squareArea = PolygonArea(*square);
    const double starArea = PolygonArea(*star);
    // Also checks PolygonArea against a known shape before its other results are relied on.
    ASSERT_DOUBLE_EQ(squareArea, 1e10);
    const double ghostArea = PolygonArea(*ghost);
    EXPECT_GT(ghostArea, starArea + 0.2 * (squareArea - starArea)) << "not yet the star";
    EXPECT_LT(ghostArea, squareArea - 0.2 * (squareArea - starArea)) << "no longer the square";
    // A plain square has four nodes, so more than that shows that the ghost received a new outline
    // and was not merely scaled.
    EXPECT_GT(dynamic_cast<CPolyCurveDo*>(ghost.get())->GetNodeCount(), 4);
    EXPECT_NEAR(CentreOf(ghost).x, (CentreOf(square).x + CentreOf(star).x) / 2, 1000);
    EXPECT_EQ(PolygonArea(*square), squareArea) << "the keys keep their shapes";
    EXPECT_EQ(PolygonArea(*star), starArea);
}

// A missing engine is not an error. The ghost keeps the square's outline and size but still
// travels, so its centre is halfway, here within 2 units and not the 1000 allowed for a morphed
// shape.
TEST_F(ShapeKeys, WithoutTheMorphEngineTheGhostsKeepTheEarlierShapeUntilTheNextKey)
{
    // Must come before MakeSquareToStar, which already runs the tween.
    WithoutMorphEngine noEngine;
    MakeSquareToStar();
    EXPECT_EQ(ghost->GetBounds().Width(), square->GetBounds().Width());
    EXPECT_DOUBLE_EQ(PolygonArea(*ghost), PolygonArea(*square));
    EXPECT_NEAR(CentreOf(ghost).x, (CentreOf(square).x + CentreOf(star).x) / 2, 2);
}

namespace {

// A main window's progress bar as the model reports to it.
class ProgressRecorder : public IProgressFrame {
public:
    COLORREF GetCaptionColour() const override { return 0; }
    bool IsThemed() const override { return false; }
    void ShowProgress(const ProgressHint& hint) override
    {
        // Captions are collected and not overwritten, so the test can tell one showing of the bar
        // from several.
        captions.push_back(hint.GetCaption());
        maximum = hint.GetMax();
    }
    void UpdateProgressPos(const ProgressHint& hint) override { position = hint.GetPosition(); }
    void UpdateProgressRange(const ProgressHint& hint) override { maximum = hint.GetMax(); }
    void HideProgress() override { ++hidden; }

    std::vector<QString> captions;
    // Starts at -1, as position does, so that a value never reported differs from a reported 0.
    int maximum = -1;
    int position = -1;
    int hidden = 0;
};

} // namespace

// The bar counts objects on the frame, not ghosts: frame 1 holds the ghost and one loose square,
// so the maximum is 2 and the position must get there. It is shown once and hidden once. The
// ghost's centre lies midway between 500 and 2500, at 1500.
TEST_F(Movie, RetweeningAFrameShowsGeneratingTweensOverEveryObjectOfIt)
{
    Make(3);
    const CPtr<CBaseDo> first = Place(0, 0);
    const CPtr<CBaseDo> between = Place(1, 0);
    const CPtr<CBaseDo> last = Place(2, 2000);
    between->SetGhost(true);
    Join({first, between, last});
    Place(1, 5000);   // not animated, counted all the same
    ProgressRecorder bar;
    // The address of a local is registered, so it must be cleared before bar goes out of scope. Do
    // not put an ASSERT between the two SetMainFrame calls, as its early return would leave a
    // dangling pointer behind.
    VNProgress::SetMainFrame(&bar);
    KeyFrameHelper::UpdateFrame(doc, 1);
    VNProgress::SetMainFrame(nullptr);
    EXPECT_EQ(bar.captions, std::vector<QString>{QStringLiteral("Generating Tweens")});
    EXPECT_EQ(bar.maximum, 2);
    EXPECT_EQ(bar.position, 2);
    EXPECT_EQ(bar.hidden, 1);
    EXPECT_EQ(CentreOf(between).x, 1500) << "and the ghost is tweened halfway";
}
