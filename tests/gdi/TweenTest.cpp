// Tweening of colours and fills between two states, as blends and animation ask for it.
#include "FillTestSupport.h"

#include "platform/common/OCInterpolater.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyTween.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvexGDI;
using PaintTest::Argb;
using PaintTest::Image;

// 1600 units at a scale of 0.01 cover the 16 x 16 images used below, so pixel (8, 8) is the middle
// of the bounds.
const CRect kTweenBounds(0, 0, 1600, 1600);
const O2DLtGeneral kTweenToDevice = PaintTest::ScaleMove(0.01);

// Fading straight through RGB is the default, so tests that pass just a position do not depend on
// the hue modes.
OCInterpolater At(double pos, int mode = OCInterpolater::ColourFade) { return OCInterpolater(pos, mode); }

// Compares channel by channel with some tolerance, because painting and blending in 8 bits can
// round each channel differently.
void ExpectArgb(const Argb& got, int a, int r, int g, int b, int tolerance = 2)
{
    EXPECT_NEAR(got.a, a, tolerance);
    EXPECT_NEAR(got.r, r, tolerance);
    EXPECT_NEAR(got.g, g, tolerance);
    EXPECT_NEAR(got.b, b, tolerance);
}

CFillLinear Linear(std::initializer_list<std::pair<COLORREF, int>> keys)
{
    CFillLinear fill;
    // A new gradient may hold keys of its own. Clearing them leaves the listed ones alone, so the
    // key counts checked below are those of the list. Positions run from 0 to 10000 along the
    // ramp.
    fill.Clear();
    for (const auto& [colour, pos] : keys)
        fill.Add(CRGBColour(colour), pos);
    return fill;
}

} // namespace

TEST(InterpolaterTest, StepsAndBetween)
{
    struct Case { int i, n; double pos; };
    // Step i of n gives i / n, so 1 of 4 is 0.25. A count of zero or less gives 0 instead of a
    // division. One interpolater serves all the cases, so the 0 after 3 of 3 also shows that the
    // old position of 1 is replaced, not kept.
    const Case kCases[] = {{1, 4, 0.25}, {3, 3, 1.0}, {2, 0, 0.0}, {1, -2, 0.0}};
    OCInterpolater interp;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.i);
        interp.SetPos(c.i, c.n);
        EXPECT_DOUBLE_EQ(interp.GetPos(), c.pos);
    }
    interp.SetPos(0.5);
    EXPECT_DOUBLE_EQ(interp.Between(10.0, 20.0), 15.0);
    // Halfway from 0 to 3 is 1.5, which becomes 2; cutting off the fraction would give 1.
    EXPECT_EQ(interp.Between(0, 3), 2);   // whole numbers round to the nearest
    const POINT p = interp.Between(POINT{0, 100}, POINT{100, 0});
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 50);
    const O2DDblPoint q = interp.Between(O2DDblPoint(0.0, 1.0), O2DDblPoint(1.0, 0.0));
    EXPECT_EQ(q, O2DDblPoint(0.5, 0.5));
}

TEST(InterpolaterTest, PropertiesCloneAndSwap)
{
    OCInterpolater interp(0.375, OCInterpolater::ColourLongest);
    const std::unique_ptr<OCInterpolater> read = PaintTest::RoundTrip(interp, false);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == interp);
    const CPtr<OCInterpolater> copy = interp.Clone();
    EXPECT_TRUE(*copy == interp);
    OCInterpolater other;
    other.swap(interp);
    EXPECT_DOUBLE_EQ(other.GetPos(), 0.375);
    EXPECT_EQ(other.GetColourMode(), OCInterpolater::ColourLongest);
    // The swap goes both ways: interp now holds the starting position of the freshly made object.
    EXPECT_DOUBLE_EQ(interp.GetPos(), 0.0);
}

TEST(ColourTweenTest, ColourModesTravelAsAsked)
{
    // Red (hue 0) to green (hue 120) halfway: straight through RGB, or round the hue circle.
    struct Case { int mode; COLORREF expected; };
    // From hue 0 to 120 the clockwise way is 120 degrees and the anticlockwise way 240. Shortest
    // therefore agrees with clockwise here and longest with anticlockwise. The fade takes half of
    // 255 in each channel, 127.5, rounded up to 128.
    const Case kCases[] = {
        {OCInterpolater::ColourFade, RGB(128, 128, 0)},
        {OCInterpolater::ColourClockwise, RGB(255, 255, 0)},       // hue 60
        {OCInterpolater::ColourAntiClockwise, RGB(0, 0, 255)},     // hue 0 - 120 = 240
        {OCInterpolater::ColourShortest, RGB(255, 255, 0)},
        {OCInterpolater::ColourLongest, RGB(0, 0, 255)},
        {99, RGB(128, 128, 0)},                                    // unknown modes fade
    };
    const CRGBColour red(RGB(255, 0, 0)), green(RGB(0, 255, 0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(red.MakeTween(green, At(0.5, c.mode))->GetRGB(), c.expected);
    }
    // The ends are the colours themselves in every mode.
    EXPECT_EQ(red.MakeTween(green, At(0.0, OCInterpolater::ColourLongest))->GetRGB(), RGB(255, 0, 0));
    // Checked with the longest way round because a hue walk converts to hue and back, where an end
    // colour could drift.
    EXPECT_EQ(red.MakeTween(green, At(1.0, OCInterpolater::ColourLongest))->GetRGB(), RGB(0, 255, 0));
}

TEST(ColourTweenTest, GreyTakesTheOtherHueAndAlphaMoves)
{
    // White has no hue: going round the circle must not pass through other hues on the way to red.
    const CRGBColour white(RGB(255, 255, 255), {}, 0, 55), red(RGB(255, 0, 0));
    const std::unique_ptr<CColour> pink = white.MakeTween(red, At(0.5, OCInterpolater::ColourClockwise));
    // White takes red's hue, and saturation 0 to 100 and lightness 100 to 50 meet at 50 and 75.
    // That puts the channels at 0.875 and 0.625 of 255, which is 223 and 159.
    EXPECT_EQ(pink->GetRGB(), RGB(223, 159, 159));   // hue 0, saturation 50, lightness 75
    EXPECT_EQ(pink->GetAlpha(), 155);
    EXPECT_TRUE(pink->GetName().isEmpty());
}

TEST(ColourTweenTest, GreyLevelsStayGreyLevels)
{
    const std::unique_ptr<CColour> level = CMonoColour(0).MakeTween(CMonoColour(200), At(0.25));
    // The result must keep the grey-level type, not become an RGB colour of the same look. The
    // static_cast on the next line depends on this check.
    ASSERT_TRUE(dynamic_cast<CMonoColour*>(level.get()));
    // A quarter of the way from 0 to 200.
    EXPECT_EQ(static_cast<CMonoColour&>(*level).GetLevel(), 50);
}

TEST(FillTweenTest, SolidsOfOneKindMixColourAndSettings)
{
    // The last arguments are alphas: 255 and 55 meet at 155. The shades 0 and 40 set below meet at
    // 20 in the same way.
    CFillSolid from(RGB(255, 0, 0), {}, 255), to(RGB(0, 0, 255), {}, 55);
    from.SetShade(0);
    to.SetShade(40);
    const std::unique_ptr<CFill> tween = from.MakeTween(to, At(0.5));
    const auto* solid = dynamic_cast<const CFillSolid*>(tween.get());
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->GetColour().GetRGB(), RGB(128, 0, 128));
    EXPECT_EQ(solid->GetAlpha(), 155);
    EXPECT_EQ(solid->GetShade(), 20);

    // Flat transparencies stay flat with a level in between.
    const std::unique_ptr<CFill> level = CTransparencyFlat(255).MakeTween(CTransparencyFlat(55), At(0.5));
    const auto* flat = dynamic_cast<const CTransparencyFlat*>(level.get());
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetLevel(), 155);
}

// With equal key counts the keys pair up by index, and both position and colour move. The first
// pair goes from 0 to 2000 and meets at 1000, the second from 10000 to 8000 and meets at 9000. The
// control points pair up by index too.
TEST(FillTweenTest, GradientKeysAndControlsMove)
{
    CFillLinear from = Linear({{RGB(255, 0, 0), 0}, {RGB(0, 0, 255), 10000}});
    CFillLinear to = Linear({{RGB(0, 0, 0), 2000}, {RGB(255, 255, 255), 8000}});
    from.SetControls({0, 0}, {1000, 0});
    to.SetControls({1000, 1000}, {3000, 1000});
    const std::unique_ptr<CFill> tween = from.MakeTween(to, At(0.5));
    const auto* linear = dynamic_cast<const CFillLinear*>(tween.get());
    ASSERT_TRUE(linear);
    const ColourIntPairs& keys = linear->GetColourIntPairs();
    ASSERT_EQ(keys.GetCount(), 2);
    EXPECT_EQ(keys[0].GetPos(), 1000);
    EXPECT_EQ(keys[0].GetColour().GetRGB(), RGB(128, 0, 0));
    EXPECT_EQ(keys[1].GetPos(), 9000);
    // Blue against white: red and green go halfway from 0 to 255, while the blue channel is 255 on
    // both sides and stays.
    EXPECT_EQ(keys[1].GetColour().GetRGB(), RGB(128, 128, 255));
    ASSERT_EQ(linear->GetControls().size(), 2u);
    EXPECT_EQ(linear->GetControls()[0], O2DDblPoint(500, 500));
    EXPECT_EQ(linear->GetControls()[1], O2DDblPoint(2000, 500));
}

TEST(FillTweenTest, GradientsWithDifferentKeyCountsMixTheirRamps)
{
    // A three-key ramp against a two-key one: both are sampled at every key position of either.
    const CFillLinear from = Linear({{RGB(0, 0, 0), 0}, {RGB(255, 255, 255), 5000}, {RGB(0, 0, 0), 10000}});
    const CFillLinear to = Linear({{RGB(255, 0, 0), 0}, {RGB(255, 0, 0), 10000}});
    const std::unique_ptr<CFill> tween = from.MakeTween(to, At(0.5));
    const auto* linear = dynamic_cast<const CFillLinear*>(tween.get());
    ASSERT_TRUE(linear);
    const ColourIntPairs& keys = linear->GetColourIntPairs();
    // The key positions of both ramps together are 0, 5000 and 10000. The two ends are shared, so
    // they count once and three keys remain.
    ASSERT_EQ(keys.GetCount(), 3);
    EXPECT_EQ(keys[0].GetColour().GetRGB(), RGB(128, 0, 0));
    EXPECT_EQ(keys[1].GetPos(), 5000);
    // At 5000 the first ramp has a white key, and the second has none there and is sampled as red
    // between its ends. White and red halfway give (255, 128, 128).
    EXPECT_EQ(keys[1].GetColour().GetRGB(), RGB(255, 128, 128));
    EXPECT_EQ(keys[2].GetColour().GetRGB(), RGB(128, 0, 0));
}

TEST(FillTweenTest, DifferentKindsCrossFade)
{
    const CFillSolid red(RGB(255, 0, 0), {});
    const CFillLinear blue = Linear({{RGB(0, 0, 255), 0}, {RGB(0, 0, 255), 10000}});
    // The cases hold plain pointers, so the fills they name have to be declared before the table
    // and outlive the loop.
    struct Case { const CFill* from; const CFill* to; double pos; int a, r, g, b; };
    const CFillNone none;
    // Red towards nothing at 0.25 keeps three quarters of its opacity, 255 * 0.75 = 191. The
    // expected red is still 255, so the colour is compared with alpha divided out; a mix towards
    // black would lower it.
    const Case kCases[] = {
        {&red, &blue, 0.5, 255, 128, 0, 128},
        {&red, &blue, 0.0, 255, 255, 0, 0},
        {&red, &none, 0.25, 191, 255, 0, 0},     // fading out keeps the colour, loses opacity
        {&none, &blue, 1.0, 255, 0, 0, 255},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pos);
        const std::unique_ptr<CFill> tween = c.from->MakeTween(*c.to, At(c.pos));
        // Even at positions 0 and 1 the result is the mixing type rather than a copy of one end,
        // so code that inspects the type sees no jump at the ends of an animation.
        ASSERT_TRUE(dynamic_cast<CFillTween*>(tween.get()));
        EXPECT_FALSE(tween->IsTransparency());
        Image image(16, 16);
        ASSERT_TRUE(image.Paint(tween->CreatePattern(kTweenBounds, kTweenToDevice)));
        ExpectArgb(image.At(8, 8), c.a, c.r, c.g, c.b);
    }
}

TEST(FillTweenTest, TransparenciesCrossFadeWithNoneAsOpaque)
{
    CTransparencyLinear ramp;   // opaque at the start, clear at the end
    ramp.SetControls({0, 800}, {1600, 800});
    // No transparency stands for full opacity here, not for level 0. Treating it as clear would
    // make the object fade away in the middle of the tween.
    const std::unique_ptr<CFill> tween = CTransparencyNone().MakeTween(ramp, At(0.5));
    ASSERT_TRUE(dynamic_cast<CTransparencyTween*>(tween.get()));
    EXPECT_TRUE(tween->IsTransparency());
    Image image(16, 16);
    ASSERT_TRUE(image.Paint(tween->CreatePattern(kTweenBounds, kTweenToDevice)));
    // Halfway between opaque and the ramp: the ramp's opacity raised halfway towards 255.
    EXPECT_NEAR(image.At(0, 8).a, 255, 3);
    // At pixel 15 the ramp is down to about 8. Halfway from there to 255 is about 132, written as
    // 128 + 4.
    EXPECT_NEAR(image.At(15, 8).a, 128 + 4, 6);
}

TEST(FillTweenTest, FillAgainstTransparencyIsRefused)
{
    // The counter covers the whole run, so the test compares before and after instead of expecting
    // a total of 1.
    const long before = OCAssertFailureCount();
    // Position 0.75 is nearer the second side, so the flat transparency is the one that comes
    // back.
    const std::unique_ptr<CFill> tween = CFillSolid().MakeTween(CTransparencyFlat(10), At(0.75));
    EXPECT_EQ(OCAssertFailureCount() - before, 1);
    // The nearer side, unchanged: never a paint that mixes a colour with an opacity.
    EXPECT_TRUE(dynamic_cast<CTransparencyFlat*>(tween.get()));
}

TEST(FillTweenTest, TweenRoundTripsAndMovesWithTheObject)
{
    CFillRadial radial;
    CFillTween tween(CFillSolid(RGB(1, 2, 3), {}), radial, 0.3);
    // Both ways of writing are tried, with default values left out and with them written, because
    // a reader has to give an equal object from either.
    for (bool writesDefaults : {false, true}) {
        const std::unique_ptr<CFillTween> read = PaintTest::RoundTrip(tween, writesDefaults);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == tween);
        EXPECT_DOUBLE_EQ(read->GetPos(), 0.3);
    }
    CTransparencyTween fade(CTransparencyFlat(40), CTransparencyNone(), 0.5);
    const std::unique_ptr<CTransparencyTween> read = PaintTest::RoundTrip(fade, false);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == fade);

    // Moving the tween must move the fills inside it. A separate copy of the radial goes through
    // the same transform with the same two rectangles and has to match the tween's second side.
    tween.Transform(CRect(0, 0, 144000, 144000), CFill::GetDefaultControlRect());
    CFillRadial moved = radial;
    moved.Transform(CRect(0, 0, 144000, 144000), CFill::GetDefaultControlRect());
    EXPECT_TRUE(tween.GetTo() == moved);
}

// The solid mix uses the last key of a gradient: red at 10000 with blue gives (128, 0, 128).
// Taking the first key, black, would give (0, 0, 128).
TEST(FillTweenTest, TweenSolidMixesTheLastColours)
{
    const CFillLinear ramp = Linear({{RGB(0, 0, 0), 0}, {RGB(255, 0, 0), 10000}});
    const std::unique_ptr<CFill> solid = ramp.MakeTweenSolid(CFillSolid(RGB(0, 0, 255), {}), At(0.5));
    const auto* flat = dynamic_cast<const CFillSolid*>(solid.get());
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetColour().GetRGB(), RGB(128, 0, 128));
    // Without colours on one side it is the ordinary tween.
    EXPECT_TRUE(dynamic_cast<CFillTween*>(ramp.MakeTweenSolid(CFillNone(), At(0.5)).get()));
}

TEST(LineStyleTweenTest, LengthsMoveAndKindsSwitchHalfway)
{
    CLineStyleSolid thin(1000.0);
    thin.SetJoin(CLineStyle::JoinMitre);
    CLineStyleDashed wide(3000.0);
    wide.SetJoin(CLineStyle::JoinBevel);
    struct Case { double pos; bool dashed; double width; int join; };
    // The width moves evenly, 1000 + 0.25 * 2000 = 1500 and 1000 + 0.75 * 2000 = 2500. Line type
    // and join have no in-between, so they come from the nearer side.
    const Case kCases[] = {{0.25, false, 1500.0, CLineStyle::JoinMitre}, {0.75, true, 2500.0, CLineStyle::JoinBevel}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pos);
        const std::unique_ptr<CLineStyle> tween = thin.MakeTween(wide, At(c.pos));
        EXPECT_EQ(dynamic_cast<CLineStyleDashed*>(tween.get()) != nullptr, c.dashed);
        EXPECT_DOUBLE_EQ(tween->GetWidth(), c.width);
        EXPECT_EQ(tween->GetJoin(), c.join);
    }

    CLineStyleDashed dots(1000.0), dashes(1000.0);
    dots.SetSegmentSpacing({100.0, 300.0});
    dashes.SetSegmentSpacing({500.0, 100.0});
    const std::unique_ptr<CLineStyle> dashTween = dots.MakeTween(dashes, At(0.5));
    const auto& segments = static_cast<CLineStyleDashed&>(*dashTween).GetSegmentSpacing();
    // Dashes and gaps pair up by index: (100 + 500) / 2 = 300 and (300 + 100) / 2 = 200.
    EXPECT_EQ(segments, (std::vector<double>{300.0, 200.0}));

    // A nib turns the short way: 170 degrees to 10 degrees passes through 0, not 90.
    CLineStyleCalligraphic a(1000.0), b(1000.0);
    // Angles are in hundredths of a degree, so 17000 is 170 degrees.
    a.SetNibAngle(17000);
    b.SetNibAngle(1000);
    const std::unique_ptr<CLineStyle> nib = a.MakeTween(b, At(0.5));
    // A nib looks the same after half a turn, so 10 degrees equals 190, and halfway from 170 is
    // 180. The remainder accepts 0 and 18000 alike, as both are the same nib.
    EXPECT_EQ(static_cast<CLineStyleCalligraphic&>(*nib).GetNibAngle() % 18000, 0);

    // No line at the start: it stays off until halfway, then comes in at full width.
    const CLineStyleNone none;
    EXPECT_TRUE(none.MakeTween(wide, At(0.4))->IsNone());
    // The width is the full 3000 at 0.6, not the 1800 that growing evenly from zero would give.
    EXPECT_DOUBLE_EQ(none.MakeTween(wide, At(0.6))->GetWidth(), 3000.0);
}
