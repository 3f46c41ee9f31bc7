// The layer-effect set: how far effects reach, scaling, persistence with clamping, and the pixel pass.
#include "platform/common/OCInterpolater.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MonoColour.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"
#include "support/GoldenPicture.h"
#include "platform/common/OCClassPropertySession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <numbers>

namespace {

// A session fork to write effects into and read them back from.
struct PropertyTree {
    // Members are initialised in the order they are declared, and root is taken from session, so
    // session has to stay first.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
    IClassProperty* Root() const { return root; }
    // These two switches change how missing values behave: the first says whether values equal to
    // their defaults are written at all, the second whether reading resets what the tree does not
    // mention. Tests set them before writing or reading.
    void SetWritesDefaults(bool on) { session->SetWritesDefaults(on); }
    void SetResetsMissing(bool on) { session->SetResetsMissing(on); }
};

struct Argb {
    int a, r, g, b;
};

Argb PixelAt(const CLtBitmap& bitmap, int x, int y)
{
    // Alpha is the top byte and blue the lowest: 0xFF123456 gives a 255, r 18, g 52, b 86.
    const std::uint32_t v = bitmap.GetPixelARGB(x, y);
    return {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

// A source raster: an opaque red square of side `side` centred in a transparent size x size raster.
CPtr<CLtBitmap> RedSquare(int size, int side)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(size, size), 32);
    // The position follows from the two sizes, and the tests count on it: (64, 20) puts the square
    // on pixels 22 to 41, (64, 30) on 17 to 46 and (64, 40) on 12 to 51. An odd difference is
    // rounded down.
    const int from = (size - side) / 2;
    for (int y = from; y < from + side; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = from; x < from + side; ++x) {
            // Only red and alpha are written. At full opacity straight and premultiplied colours
            // are the same, so the source does not depend on which of the two the effects expect.
            row[4 * x + 2] = 255;
            row[4 * x + 3] = 255;
        }
    }
    return bitmap;
}

// The number of a kind is also its index in the set. The one effect is switched on with its
// default values, which is why the tests can work with the default radius or distance without
// setting it.
CLayerEffects WithOnly(LayerEffectKind kind)
{
    CLayerEffects set;
    set.GetEffect(int(kind))->SetEnabled(true);
    return set;
}

// Runs a whole pass of set over source at scale; the target covers the same pixels.
CPtr<CLtBitmap> RunPass(CLayerEffects& set, const CLtBitmap& source, double scale, bool noObject,
                        const AbortFlag* abort = nullptr)
{
    CPtr<CLtBitmap> target = CLtBitmap::CreateNoFill(source.GetSize(), 32);
    // The pass is scale, Open, the choice about the object, PreProcess, Draw, Close. The set is
    // the caller's and keeps its scale afterwards; callers also ask HasFailed only after the
    // return, so the result of the pass has to outlive Close.
    set.SetScale(scale);
    set.Open(&source, CRect(CPoint(0, 0), source.GetSize()), CPoint(0, 0));
    set.SetDrawNoObject(noObject);
    set.PreProcess(&source, abort);
    set.Draw(target.get(), O2DLtGeneral(), 255, 0, false, nullptr, abort);
    set.Close();
    return target;
}

TEST(LayerEffects, ANewSetHoldsElevenDisabledEffectsAtTheirIndexes)
{
    const CLayerEffects set;
    EXPECT_FALSE(set.IsAnyEnabled());
    for (int i = 0; i < CLayerEffects::kCount; ++i) {
        SCOPED_TRACE(i);
        if (i == int(LayerEffectKind::Unused)) {
            // One index has no effect behind it and gives null. A loop over the indexes must test
            // the pointer before using it, as the scaling test below does.
            EXPECT_FALSE(set.GetEffect(i));
            continue;
        }
        ASSERT_TRUE(set.GetEffect(i));
        EXPECT_EQ(set.GetEffect(i)->GetIndex(), i);
    }
    // The other tests cast by these numbers (0 the drop shadow, 4 the bevel, 8 the outline), so
    // moving an effect to another index breaks them as well.
    EXPECT_TRUE(dynamic_cast<const CDropShadowEffect*>(set.GetEffect(0)));
    EXPECT_TRUE(dynamic_cast<const CBevelEmbossEffect*>(set.GetEffect(4)));
    EXPECT_TRUE(dynamic_cast<const CFeatherAlphaEffect*>(set.GetEffect(7)));
    EXPECT_TRUE(dynamic_cast<const CStrokeEffect*>(set.GetEffect(8)));
    // An index without an effect gives null, on the negative side too, and not a read outside the
    // array.
    EXPECT_FALSE(set.GetEffect(11));
    EXPECT_FALSE(set.GetEffect(-1));
}

TEST(LayerEffects, OutputRectGrowsByTheOuterEffectsAtTheGivenScale)
{
    struct Case {
        LayerEffectKind kind;
        double f;
        CRect expected;
    };
    // The factor divides the lengths: at 0.5 the glow's radius of 10 becomes 20 units on each
    // side.
    const CRect r(0, 0, 100, 50);
    // Defaults: glow radius 10, outline width 3, blur radius 4; the shadow moves 6 down-right, blurred by 8.
    const double shadowMove = 6.0 / std::numbers::sqrt2;
    // k is the inverse of the factor. For k = 1 the blur adds 8 and the move is 4.24 each way,
    // giving (-4, -4, 113, 63). For k = 2 they are 16 and 8.49, giving (-8, -8, 125, 75). Rounding
    // goes outwards, so no part of the shadow is cut off.
    const auto shadow = [&](double k) {
        const LONG g = LONG(std::ceil(8 * k));
        // The result also has to contain the object, so the near side can never lie beyond 0,
        // however far the shadow moves away from it.
        const LONG from = std::min(LONG(0), LONG(std::floor(shadowMove * k)) - g);
        return CRect(from, from, LONG(std::ceil(100 + shadowMove * k)) + g, LONG(std::ceil(50 + shadowMove * k)) + g);
    };
    const Case cases[] = {
        {LayerEffectKind::OuterGlow, 1.0, CRect(-10, -10, 110, 60)},
        {LayerEffectKind::OuterGlow, 0.5, CRect(-20, -20, 120, 70)},
        {LayerEffectKind::Outline, 1.0, CRect(-3, -3, 103, 53)},
        {LayerEffectKind::Outline, 0.5, CRect(-6, -6, 106, 56)},
        {LayerEffectKind::Blur, 1.0, CRect(-4, -4, 104, 54)},
        {LayerEffectKind::DropShadow, 1.0, shadow(1.0)},
        {LayerEffectKind::DropShadow, 0.5, shadow(2.0)},
        {LayerEffectKind::InnerGlow, 1.0, r},
        {LayerEffectKind::BevelEmboss, 0.5, r},
        {LayerEffectKind::Feather, 0.5, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " at " << c.f);
        EXPECT_EQ(WithOnly(c.kind).GetOutputRect(r, nullptr, c.f), c.expected);
    }
    // The grown rectangle, -10 to 110 across, covers the whole clip, so cutting it to the clip
    // must give exactly the clip.
    const CRect clip(0, 0, 10, 10);
    EXPECT_EQ(WithOnly(LayerEffectKind::OuterGlow).GetOutputRect(r, &clip, 1.0), clip);
}

TEST(LayerEffects, ScaleByScalesEveryLengthAndNothingElse)
{
    CLayerEffects set;
    auto* shadow = dynamic_cast<CDropShadowEffect*>(set.GetEffect(0));
    // The third and the sixth argument are the moves across and down. Only these are lengths; the
    // other four describe the shape and have to stay as they are.
    shadow->SetTransform(O2DLtGeneral(1, 0, 10, 0, 1, -4));
    const int opacity = shadow->GetOpacity();
    for (int i = 0; i < CLayerEffects::kCount; ++i)
        if (CLayerEffect* e = set.GetEffect(i))
            e->ScaleBy(2.0, set);
    // The defaults doubled: radius 8 to 16, distance 6 to 12, outline width 3 to 6, bevel size 6
    // to 12 and blur radius 4 to 8. A changed default shows up here as well as in the output
    // rectangles.
    EXPECT_DOUBLE_EQ(shadow->GetRadius(), 16.0);
    EXPECT_DOUBLE_EQ(shadow->GetDistance(), 12.0);
    EXPECT_DOUBLE_EQ(shadow->GetTransform().GetM13(), 20.0);
    EXPECT_DOUBLE_EQ(shadow->GetTransform().GetM11(), 1.0) << "the shadow's shape is not a length";
    EXPECT_EQ(shadow->GetOpacity(), opacity);
    EXPECT_DOUBLE_EQ(dynamic_cast<CStrokeEffect*>(set.GetEffect(8))->GetWidth(), 6.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<CBevelEmbossEffect*>(set.GetEffect(4))->GetSize(), 12.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<CBlurredAlphaEffect*>(set.GetEffect(10))->GetRadius(), 8.0);
}

TEST(LayerEffects, PropertiesRoundTripAndStayIndependentOfTheScale)
{
    CLayerEffects set;
    auto* shadow = dynamic_cast<CDropShadowEffect*>(set.GetEffect(0));
    shadow->SetEnabled(true);
    shadow->SetRadius(6000);
    shadow->SetOpacity(90);
    shadow->SetTransform(O2DLtGeneral(1, 0.5, 100, 0, 1, 200));
    shadow->SetLock(3);
    auto* bevel = dynamic_cast<CBevelEmbossEffect*>(set.GetEffect(4));
    bevel->SetEnabled(true);
    bevel->SetDepth(40);
    bevel->SetColour(0x123456);
    dynamic_cast<CStrokeEffect*>(set.GetEffect(8))->SetWidth(1500);
    // A scale that must not be saved: the set read back has to report 1.0, while all its other
    // values match.
    set.SetScale(3.0);

    // With defaults left out, the reader has to fill the gaps from its own. This fails if the
    // writer skips a value against one default and a new set starts from another.
    for (const bool defaults : {false, true}) {
        SCOPED_TRACE(defaults);
        PropertyTree tree;
        tree.SetWritesDefaults(defaults);
        ASSERT_TRUE(set.GetProperties(tree.Root()));
        CLayerEffects read;
        ASSERT_TRUE(read.SetProperties(tree.Root()));
        EXPECT_TRUE(read.IsEqualWithoutScale(set));
        EXPECT_DOUBLE_EQ(read.GetScale(), 1.0);
    }
}

TEST(LayerEffects, ValuesFromFilesAreClampedToTheirRanges)
{
    struct Case {
        const char* node;
        const char* key;
        CVariant value;
        const char* what;
    };
    const Case cases[] = {
        {"DropShadow", "Opacity", CVariant(qint32(999)), "opacity"},
        {"DropShadow", "Blend", CVariant(qint32(-4)), "blend"},
        {"DropShadow", "Radius", CVariant(-50.0), "radius"},
        {"DropShadow", "Radius", CVariant(std::nan("")), "nan radius"},
        {"DropShadow", "Intensity", CVariant(qint32(50)), "intensity"},
        {"DropShadow", "Lock", CVariant(qint32(2)), "lock"},
        {"BevelEmboss", "Depth", CVariant(qint32(0)), "depth"},
        {"BevelEmboss", "Elevation", CVariant(9.0), "elevation"},
        {"Outline", "Width", CVariant(1e300), "width"},
    };
    // Each case spoils one value, but all the limits are checked every time. The checks on the
    // values it left alone show that one bad entry does not disturb its neighbours.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyTree tree;
        tree.Root()->PutChild(c.node)->PutValue(c.key, c.value);
        CLayerEffects set;
        set.SetProperties(tree.Root());
        const auto* shadow = dynamic_cast<const CDropShadowEffect*>(set.GetEffect(0));
        const auto* bevel = dynamic_cast<const CBevelEmbossEffect*>(set.GetEffect(4));
        const auto* outline = dynamic_cast<const CStrokeEffect*>(set.GetEffect(8));
        EXPECT_GE(shadow->GetOpacity(), 0);
        EXPECT_LE(shadow->GetOpacity(), 255);
        EXPECT_GE(shadow->GetBlendMode(), 0);
        // Comparisons with NaN are false, so an ordinary clamp lets it through unchanged. It needs
        // its own test on reading, hence isfinite beside the lower limit.
        EXPECT_TRUE(std::isfinite(shadow->GetRadius()) && shadow->GetRadius() >= 0);
        EXPECT_LE(shadow->GetIntensity(), 10);
        // The lock takes the values 0 and 3 only. A 2 lies between them, so holding it to a range
        // of 0 to 3 would not be enough.
        EXPECT_TRUE(shadow->GetLock() == 0 || shadow->GetLock() == 3);
        EXPECT_GE(bevel->GetDepth(), 1);
        EXPECT_LE(bevel->GetElevation(), std::numbers::pi / 2);
        EXPECT_LE(outline->GetWidth(), 1.0e7);
    }
    // The loop above accepts anything in range. Here 999 has to become the upper limit itself, not
    // the default.
    PropertyTree tree;
    tree.Root()->PutChild("DropShadow")->PutValue("Opacity", CVariant(qint32(999)));
    CLayerEffects set;
    set.SetProperties(tree.Root());
    EXPECT_EQ(set.GetEffect(0)->GetOpacity(), 255);
}

TEST(LayerEffects, ReadingWithoutANodeKeepsOrResetsAsTheTreeSays)
{
    CLayerEffects set;
    // The glow is disabled in a new set, so switching it on makes the difference visible: kept
    // means still enabled, reset means disabled again. The tree stays empty in both rounds.
    set.GetEffect(2)->SetEnabled(true);
    for (const bool resets : {false, true}) {
        CLayerEffects copy(set);
        PropertyTree tree;
        tree.SetResetsMissing(resets);
        copy.SetProperties(tree.Root());
        EXPECT_EQ(copy.GetEffect(2)->IsEnabled(), !resets);
    }
}

// Copies share their effects until one side changes them: whatever the change and whichever side makes it,
// the other side keeps what it had.
TEST(LayerEffects, ACopyKeepsItsEffectsWhicheverSideChanges)
{
    CLayerEffects original;
    // An opacity of its own tells the original's values from the defaults; the last check in the
    // loop looks for this 40.
    original.GetEffect(0)->SetOpacity(40);
    CLayerEffects far;
    // The far end has to differ from the original, or the tween would change nothing. Halfway
    // between the radii 10 and 80 is 45.
    dynamic_cast<CBlurredAlphaEffect*>(far.GetEffect(2))->SetRadius(80);
    struct Case {
        const char* name;
        std::function<void(CLayerEffects&)> change;
    };
    const Case cases[] = {
        {"effects changed in place",
         [](CLayerEffects& set) {
             // The change goes through a pointer that GetEffect has handed out, with no call on
             // the set after it. Parting from the other side cannot be left to some later call on
             // the set.
             set.GetEffect(0)->SetOpacity(200);
             set.GetEffect(2)->SetEnabled(true);
         }},
        {"a length changed",
         [](CLayerEffects& set) { dynamic_cast<CBlurredAlphaEffect*>(set.GetEffect(2))->SetRadius(99); }},
        {"a tween", [&](CLayerEffects& set) { set.SetTween(original, far, OCInterpolater(0.5)); }},
        {"read from a file",
         [](CLayerEffects& set) {
             PropertyTree tree;
             tree.Root()->PutChild("DropShadow")->PutValue("Opacity", CVariant(qint32(17)));
             set.SetProperties(tree.Root());
         }},
    };
    for (const Case& c : cases) {
        for (const bool changeTheCopy : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (changeTheCopy ? ", the copy changed" : ", the original changed"));
            // The original itself is never changed, so it can serve as the measure. The source, an
            // assigned copy and a constructed one all start from its effects, which covers both
            // ways of copying.
            CLayerEffects source(original);
            CLayerEffects copy;
            copy = source;
            CLayerEffects constructed(source);
            CLayerEffects& changed = changeTheCopy ? copy : source;
            c.change(changed);
            // Makes sure the change took place. Without this, the checks on the untouched sides
            // would pass even if nothing had happened.
            EXPECT_FALSE(changed.IsEqualWithoutScale(original));
            EXPECT_TRUE((changeTheCopy ? source : copy).IsEqualWithoutScale(original));
            EXPECT_TRUE(constructed.IsEqualWithoutScale(original));
            EXPECT_EQ(constructed.GetEffect(0)->GetOpacity(), 40);
        }
    }
}

TEST(LayerEffects, TweenLiesBetweenItsEnds)
{
    CLayerEffects a, b;
    dynamic_cast<CBlurredAlphaEffect*>(a.GetEffect(2))->SetRadius(10);
    dynamic_cast<CBlurredAlphaEffect*>(b.GetEffect(2))->SetRadius(30);
    a.GetEffect(2)->SetColour(0x000000);
    // A COLORREF keeps red in its lowest byte, so this is a red of 200. A quarter of the way from
    // 0 is 50, or 0x32, and the radius goes from 10 to 10 + 0.25 * 20 = 15.
    b.GetEffect(2)->SetColour(0x0000C8);
    CLayerEffects mid;
    mid.SetTween(a, b, OCInterpolater(0.25));
    EXPECT_DOUBLE_EQ(dynamic_cast<CBlurredAlphaEffect*>(mid.GetEffect(2))->GetRadius(), 15.0);
    EXPECT_EQ(mid.GetEffect(2)->GetColour(), COLORREF(0x000032));
}

TEST(LayerEffects, InputRectCoversTheVisiblePartAndWhatReachesIt)
{
    CLayerEffects set = WithOnly(LayerEffectKind::OuterGlow);
    set.SetScale(1.0);
    const CRect bounds(0, 0, 100, 100);
    // The visible part, 40 to 50, grows by the glow's radius of 10 on each side, since object
    // pixels that far away still colour it.
    EXPECT_EQ(set.GetInputRectRequiredByDraw(bounds, CRect(40, 40, 50, 50), {}, true, nullptr), CRect(30, 30, 60, 60));
    // However large the visible part is, nothing is needed beyond the object's bounds grown by the
    // same reach.
    EXPECT_EQ(set.GetInputRectRequiredByDraw(bounds, CRect(-500, -500, 500, 500), {}, true, nullptr),
              CRect(-10, -10, 110, 110));
    // Even after growing to 190 the visible part misses the object, whose glow ends at 110, so the
    // pass needs no input at all.
    EXPECT_TRUE(set.GetInputRectRequiredByDraw(bounds, CRect(200, 200, 300, 300), {}, true, nullptr).IsRectEmpty());
    set.SetScale(2.0);
    // The set's scale multiplies the reach, 10 to 20, whereas the factor given to GetOutputRect
    // divides it.
    EXPECT_EQ(set.GetInputRectRequiredByDraw(bounds, CRect(40, 40, 50, 50), {}, true, nullptr), CRect(20, 20, 70, 70));
}

TEST(LayerEffects, ADropShadowPassDrawsTheShadowAloneWhenAskedNotToDrawTheObject)
{
    CPtr<CLtBitmap> source = RedSquare(64, 20);
    CLayerEffects set = WithOnly(LayerEffectKind::DropShadow);
    // With a drop shadow alone, the set says that it does not draw the object; the caller then has
    // to paint it. A feather changes the object's own pixels, so for that one the answer is yes.
    EXPECT_FALSE(set.IsObjectDrawn());
    CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
    EXPECT_FALSE(set.HasFailed());
    // The shadow lies down and to the right: below-right of the square is dark, above-left is clear.
    const Argb below = PixelAt(*target, 45, 45);
    // The square covers 22 to 41. Moved by 4.24, its shadow lies at about 26 to 46 before
    // blurring, so (45, 45) is in the shadow but outside the square.
    EXPECT_GT(below.a, 20);
    EXPECT_LT(below.r, 10);
    // The blur reaches 8 pixels, back to about 18.2, so this pixel lies just outside it.
    EXPECT_EQ(PixelAt(*target, 18, 18).a, 0);
    EXPECT_LT(PixelAt(*target, 32, 32).r, 10) << "the object itself is not in the raster";

    // The same set runs a second pass, so Close must leave it ready to be opened again.
    CPtr<CLtBitmap> withObject = RunPass(set, *source, 1.0, false);
    EXPECT_EQ(PixelAt(*withObject, 32, 32).r, 255);
}

TEST(LayerEffects, AFeatherSoftensTheEdgeInwardsAndKeepsTheMiddle)
{
    CPtr<CLtBitmap> source = RedSquare(64, 40);
    CLayerEffects set = WithOnly(LayerEffectKind::Feather);
    EXPECT_TRUE(set.IsObjectDrawn());
    CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
    EXPECT_EQ(PixelAt(*target, 32, 32).a, 255);
    // The square starts at x 12, so this is its outermost column. The fade is taken out of the
    // object, and x 5 outside has to stay clear.
    EXPECT_LT(PixelAt(*target, 12, 32).a, 64) << "the edge fades";
    EXPECT_EQ(PixelAt(*target, 5, 32).a, 0) << "nothing grows outside";
}

TEST(LayerEffects, AnAbortedPassLeavesTheTargetUntouched)
{
    CPtr<CLtBitmap> source = RedSquare(32, 10);
    CLayerEffects set = WithOnly(LayerEffectKind::OuterGlow);
    CPtr<AbortFlag> abort = MakePtr<AbortFlag>();
    // Set before the pass begins, so the flag is already up when PreProcess and Draw look at it.
    // RunPass still makes every call, and none of them may leave a mark on the target.
    abort->Set();
    CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true, abort.get());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(target->GetPixelARGB(x, y), 0u);
}

TEST(LayerEffects, APassWithoutASourceFails)
{
    CLayerEffects set = WithOnly(LayerEffectKind::OuterGlow);
    CPtr<CLtBitmap> target = CLtBitmap::CreateNoFill(CSize(8, 8), 32);
    // Without a source every step must still get through its null pointers. The failure is
    // remembered and can be asked for after Close, as there is no status to check on the way.
    set.Open(nullptr, CRect(0, 0, 8, 8), CPoint());
    set.PreProcess(nullptr, nullptr);
    set.Draw(target.get(), O2DLtGeneral(), 255, 0, false, nullptr, nullptr);
    set.Close();
    EXPECT_TRUE(set.HasFailed());
}

// Every effect on the same small shape at two zooms: the second doubles the scale and the shape.
TEST(LayerEffects, EachEffectMatchesItsPictureAtTwoZooms)
{
    const LayerEffectKind kinds[] = {
        LayerEffectKind::DropShadow, LayerEffectKind::InnerShadow, LayerEffectKind::OuterGlow,
        LayerEffectKind::InnerGlow,  LayerEffectKind::BevelEmboss, LayerEffectKind::ThreeD,
        LayerEffectKind::ColourFill, LayerEffectKind::Feather,     LayerEffectKind::Outline,
        LayerEffectKind::Blur};
    for (const LayerEffectKind kind : kinds) {
        for (const int zoom : {1, 2}) {
            SCOPED_TRACE(testing::Message() << int(kind) << " at zoom " << zoom);
            // The square goes from 18 to 36 pixels and the raster from 40 to 80 while RunPass gets
            // the same zoom as its scale, so the lengths of the effect grow together with the
            // shape.
            CPtr<CLtBitmap> source = RedSquare(40 * zoom, 18 * zoom);
            CLayerEffects set = WithOnly(kind);
            CPtr<CLtBitmap> target = RunPass(set, *source, zoom, false);
            ASSERT_FALSE(set.HasFailed());
            // The number of the effect is part of the file name: the drop shadow at zoom 2 is
            // effect_0_zoom2.png. Renumbering the kinds would compare effects with each other's
            // pictures.
            ExpectMatchesGolden(*target, QStringLiteral("raster/effect_%1_zoom%2.png").arg(int(kind)).arg(zoom), 2);
        }
    }
}

} // namespace

namespace {

// A cast to a reference throws if another type sits at index 8, so a test stops there and does not
// carry on with a null pointer.
CStrokeEffect& OutlineOf(CLayerEffects& set) { return dynamic_cast<CStrokeEffect&>(*set.GetEffect(8)); }

// A gradient from black to white whose opacity falls from 255 to 0.
CStrokeGradient BlackToWhiteFading()
{
    CStrokeGradient g = CStrokeGradient::FromTwo(0x000000, 0xFFFFFF);
    // Cleared first, so that the ramp consists of exactly the two stops added here, whatever
    // FromTwo has set up.
    g.transparencies.Clear();
    g.transparencies.Add(OrvexGDI::CMonoColour(255), 0);
    g.transparencies.Add(OrvexGDI::CMonoColour(0), CColourIntPair::kMaxPos);
    return g;
}

} // namespace

// The red square runs from 17 to 46; the blue line is 4 pixels wide.
TEST(LayerEffects, AnOutlineLiesOutsideAcrossOrInsideTheEdgeAsItsAlignmentSays)
{
    struct Case {
        int alignment;
        bool twoOutsideBlue, oneInsideBlue;
    };
    // With a width of 4 and the edge at 17, the line covers x 13 to 16 outside, 15 to 18 across
    // the edge and 17 to 20 inside.
    const Case kCases[] = {{CStrokeEffect::Outside, true, false},
                           {CStrokeEffect::Centre, true, true},
                           {CStrokeEffect::Inside, false, true}};
    CPtr<CLtBitmap> source = RedSquare(64, 30);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.alignment);
        CLayerEffects set = WithOnly(LayerEffectKind::Outline);
        CStrokeEffect& outline = OutlineOf(set);
        outline.SetWidth(4.0);
        // Blue is the high byte of a COLORREF, so this is pure blue, and red can only come from
        // the object.
        outline.SetColour(0xFF0000);
        outline.SetAlignment(c.alignment);
        // The set sorts the outline under inner or outer effects by its alignment. Across the edge
        // it counts as both, since it paints on either side.
        EXPECT_EQ(set.HasInnerEffects(), c.oneInsideBlue);
        EXPECT_EQ(set.HasOuterEffects(), c.twoOutsideBlue);
        CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, false);
        ASSERT_FALSE(set.HasFailed());
        // x 15 is two pixels outside the square and x 18 its second column. The line across the
        // edge covers both, the other two alignments just one of them.
        const Argb outside = PixelAt(*target, 15, 32), inside = PixelAt(*target, 18, 32);
        EXPECT_EQ(outside.a, c.twoOutsideBlue ? 255 : 0);
        // The colour is looked at only where there is a line; a clear pixel has none to compare.
        if (c.twoOutsideBlue) {
            EXPECT_EQ(outside.b, 255);
        }
        EXPECT_EQ(inside.b, c.oneInsideBlue ? 255 : 0);
        EXPECT_EQ(inside.r, c.oneInsideBlue ? 0 : 255);
        EXPECT_EQ(PixelAt(*target, 32, 32).r, 255) << "the middle of the object stays its own";
        EXPECT_EQ(PixelAt(*target, 8, 32).a, 0) << "nothing beyond the line";
    }
}

// The line's left side lies before the start of a linear gradient across the object, its right side beyond
// its end; reversing swaps them, and the transparency ramp clears the end only while it is used.
TEST(LayerEffects, AnOutlineGradientRunsAcrossTheObjectReversesAndFades)
{
    struct Case {
        bool reversed, transparency;
        int leftGrey, rightGrey, leftAlpha, rightAlpha;
    };
    // Reversing swaps the transparency ramp together with the colours: in the last case the white
    // end has moved to the left and is clear there, while black stands opaque on the right.
    const Case kCases[] = {{false, false, 0, 255, 255, 255},
                           {true, false, 255, 0, 255, 255},
                           {false, true, 0, 255, 255, 0},
                           {true, true, 255, 0, 0, 255}};
    CPtr<CLtBitmap> source = RedSquare(64, 30);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "reversed " << c.reversed << " transparency " << c.transparency);
        CLayerEffects set = WithOnly(LayerEffectKind::Outline);
        CStrokeEffect& outline = OutlineOf(set);
        outline.SetWidth(4.0);
        outline.SetFillType(CStrokeEffect::Linear);
        // The gradient fades in all four cases. Where transparency is off, both ends must still
        // come out opaque, so the ramp is ignored and not lost.
        outline.SetGradient(BlackToWhiteFading());
        outline.SetReversed(c.reversed);
        outline.SetHasTransparency(c.transparency);
        CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
        // The object covers 17 to 46, so x 15 and x 48 lie before and after the gradient's run.
        // They take the colour of the nearest end, which allows exact values here.
        const Argb left = PixelAt(*target, 15, 32), right = PixelAt(*target, 48, 32);
        EXPECT_EQ(left.a, c.leftAlpha);
        if (c.leftAlpha) {
            EXPECT_EQ(left.g, c.leftGrey);
        }
        EXPECT_EQ(right.a, c.rightAlpha);
        if (c.rightAlpha) {
            EXPECT_EQ(right.g, c.rightGrey);
        }
    }
}

TEST(LayerEffects, AContourOutlineRunsFromTheEdgeOutwardsAndAPatternOutlineTilesItsPicture)
{
    CPtr<CLtBitmap> source = RedSquare(64, 30);
    CLayerEffects set = WithOnly(LayerEffectKind::Outline);
    CStrokeEffect& outline = OutlineOf(set);
    outline.SetWidth(8.0);
    outline.SetFillType(CStrokeEffect::Contour);
    outline.SetGradient(CStrokeGradient::FromTwo(0x000000, 0xFFFFFF));
    CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
    // The line covers x 9 to 16. Pixel 16 is half a pixel from the edge, about 16 of 255 on the
    // way from black to white, and pixel 10 is 6.5 pixels out, about 207. The limits leave room
    // for an inexact distance.
    EXPECT_LT(PixelAt(*target, 16, 32).g, 60) << "next to the edge";
    EXPECT_GT(PixelAt(*target, 10, 32).g, 180) << "at the far side of the line";

    // Two picture pixels, green then blue, each one pixel of the library's own: at the pass's scale one target
    // pixel, tiled from the object's corner (x 17).
    CPtr<CLtBitmap> picture = CLtBitmap::CreateNoFill(CSize(2, 1), 32);
    std::uint8_t* row = picture->GetRowData(0);
    // Bytes 1 and 3 are green and alpha of the first pixel, 4 and 7 blue and alpha of the second.
    row[1] = 255, row[3] = 255, row[4] = 255, row[7] = 255;
    outline.SetFillType(CStrokeEffect::Pattern);
    outline.SetPattern(picture);
    // The width is multiplied by the same number that the scale below divides by, so the line is
    // again 4 target pixels wide, and one picture pixel covers one target pixel.
    outline.SetWidth(4.0 * CLayerEffects::kWorldUnitsPerPixel);
    target = RunPass(set, *source, 1.0 / CLayerEffects::kWorldUnitsPerPixel, true);
    // Both pixels lie left of the tiling's start at 17: 15 is two steps back and shows the first
    // picture pixel, 16 is one step back and shows the second. A plain % gives -1 for 16, so the
    // tiling has to wrap negative remainders upwards.
    const Argb first = PixelAt(*target, 15, 32), second = PixelAt(*target, 16, 32);
    EXPECT_EQ(first.g, 255);
    EXPECT_EQ(first.b, 0);
    EXPECT_EQ(second.b, 255);
    EXPECT_EQ(second.g, 0);
}

TEST(LayerEffects, AnOutlinesGradientPatternAndPlacementRoundTripAndTakePartInEquality)
{
    CLayerEffects set;
    CStrokeEffect& outline = OutlineOf(set);
    outline.SetEnabled(true);
    outline.SetAlignment(CStrokeEffect::Centre);
    outline.SetFillType(CStrokeEffect::Radial);
    outline.SetReversed(true);
    outline.SetHasTransparency(false);
    outline.SetScale(2.5);
    outline.SetAngle(0.75);
    outline.SetGradient(BlackToWhiteFading());
    CPtr<CLtBitmap> picture = RedSquare(4, 2);
    outline.SetPattern(picture);
    for (const bool defaults : {false, true}) {
        SCOPED_TRACE(defaults);
        PropertyTree tree;
        tree.SetWritesDefaults(defaults);
        ASSERT_TRUE(set.GetProperties(tree.Root()));
        CLayerEffects read;
        ASSERT_TRUE(read.SetProperties(tree.Root()));
        EXPECT_TRUE(read.IsEqualWithoutScale(set));
        const CStrokeEffect& back = OutlineOf(read);
        ASSERT_TRUE(back.GetGradient());
        // Compared with a newly built gradient, so the transparency stops must have been saved
        // too, although their use is switched off in this outline.
        EXPECT_TRUE(*back.GetGradient() == BlackToWhiteFading());
        ASSERT_TRUE(back.GetPattern());
        // The picture is compared by its contents: the one read back is a bitmap of its own.
        EXPECT_TRUE(*back.GetPattern() == *picture);
    }
    CLayerEffects other = set;
    OutlineOf(other).SetGradient(CStrokeGradient::FromTwo(0x000000, 0xFFFFFF));
    EXPECT_FALSE(other.IsEqualWithoutScale(set));
    // Taking the whole set again undoes the change of gradient, so that the pattern alone makes
    // the difference in the next check.
    other = set;
    OutlineOf(other).SetPattern(nullptr);
    EXPECT_FALSE(other.IsEqualWithoutScale(set));
}

TEST(LayerEffects, AShadowsScalesAndShearsArePartsOfItsPlacementAndOneWithoutAnInverseIsRefused)
{
    CShadowEffect shadow(LayerEffectKind::DropShadow);
    shadow.SetTransform(O2DLtGeneral(1, 0, 300, 0, 1, 400));
    // Each setter replaces one entry of the matrix and has to leave it invertible. The
    // determinants on the way are 2, 2, 1.625 and 2.625, so all four are accepted and the moves of
    // 300 and 400 stay.
    shadow.SetScaleX(2.0);
    shadow.SetShearX(0.5);
    shadow.SetShearY(0.75);
    shadow.SetScaleY(1.5);
    EXPECT_TRUE(shadow.GetTransform() == O2DLtGeneral(2.0, 0.5, 300, 0.75, 1.5, 400));
    EXPECT_DOUBLE_EQ(shadow.GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(shadow.GetShearY(), 0.75);
    shadow.SetScaleX(0.25);   // 0.25 * 1.5 - 0.5 * 0.75 = 0: flat
    // A refused value leaves the old scale in place. A flat matrix squeezes the shadow onto a line
    // and has no way back from a target pixel to the object.
    EXPECT_DOUBLE_EQ(shadow.GetScaleX(), 2.0);

    CLayerEffects set = WithOnly(LayerEffectKind::DropShadow);
    const CRect plain = set.GetOutputRect(CRect(0, 0, 100, 50), nullptr, 1.0);
    dynamic_cast<CShadowEffect*>(set.GetEffect(0))->SetScaleX(3.0);
    const CRect wide = set.GetOutputRect(CRect(0, 0, 100, 50), nullptr, 1.0);
    // Three times a width of 100 adds about 200 to the shadow; 150 leaves some slack. The height
    // must not change at all, as only the horizontal scale was set.
    EXPECT_GT(wide.Width(), plain.Width() + 150);
    EXPECT_EQ(wide.Height(), plain.Height());
}

// A 40-pixel square from 12 to 51: the inner glow lies along the edge, or fills the middle and fades out at the
// edge.
TEST(LayerEffects, AnInnerGlowLiesAlongTheEdgeOrFillsFromTheCentre)
{
    CPtr<CLtBitmap> source = RedSquare(64, 40);
    for (const bool edge : {true, false}) {
        SCOPED_TRACE(edge);
        CLayerEffects set = WithOnly(LayerEffectKind::InnerGlow);
        auto& glow = dynamic_cast<CInnerGlowEffect&>(*set.GetEffect(3));
        glow.SetEdge(edge);
        glow.SetColour(0xFF0000);
        glow.SetOpacity(255);
        glow.SetRadius(6.0);
        CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
        // x 12 is the first column of the square, and (32, 32) is about 20 pixels from every side,
        // far beyond the radius of 6. The middle can therefore be checked exactly: no blue with an
        // edge glow, full blue with one from the centre.
        const Argb rim = PixelAt(*target, 12, 32), middle = PixelAt(*target, 32, 32);
        EXPECT_EQ(middle.a, 255);
        if (edge) {
            EXPECT_GT(rim.b, 100);
            EXPECT_EQ(middle.b, 0);
        } else {
            EXPECT_LT(rim.b, 60);
            EXPECT_EQ(middle.b, 255);
        }
    }
}

// A bevel lit from the left: the highlight has its own opacity, and the style says whether the slope lies
// inside the object, outside it, or both.
TEST(LayerEffects, ABevelsHighlightHasItsOwnOpacityAndItsStylePlacesTheSlope)
{
    struct Case {
        int style;
        int highlightOpacity;
        bool litInside, litOutside;
    };
    // The first two cases differ in the highlight's opacity alone. At 0 the lit side must vanish
    // although the bevel's own opacity is 255.
    const Case kCases[] = {{CBevelEmbossEffect::InnerBevel, 255, true, false},
                           {CBevelEmbossEffect::InnerBevel, 0, false, false},
                           {CBevelEmbossEffect::OuterBevel, 255, false, true},
                           {CBevelEmbossEffect::Emboss, 255, true, true}};
    CPtr<CLtBitmap> source = RedSquare(64, 30);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " highlight " << c.highlightOpacity);
        CLayerEffects set = WithOnly(LayerEffectKind::BevelEmboss);
        auto& bevel = dynamic_cast<CBevelEmbossEffect&>(*set.GetEffect(4));
        bevel.SetStyle(c.style);
        bevel.SetSize(4.0);
        bevel.SetLightAngle(std::numbers::pi);   // from the left
        bevel.SetElevation(0.5);
        bevel.SetColour(0x00FF00);
        bevel.SetOpacity(255);
        // Set after the general opacity, which must keep its 255. Until it is set, the highlight
        // follows the general value, as the last test shows.
        bevel.SetHighlightOpacity(c.highlightOpacity);
        EXPECT_EQ(bevel.GetOpacity(), 255) << "the shadow side keeps its own";
        CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, false);
        // The left edge faces the light: green inside it (x 17) when lit there, and outside it (x 15).
        EXPECT_EQ(PixelAt(*target, 17, 32).g > 60, c.litInside);
        // The object is pure red and the surroundings are clear, so any green comes from the
        // highlight. With a size of 4, x 15 lies well within an outer slope beginning at 17.
        EXPECT_EQ(PixelAt(*target, 15, 32).g > 60, c.litOutside);
    }
}

TEST(LayerEffects, AMotionBlurSmearsAlongItsDirectionAndAClippedBlurStaysInsideTheObject)
{
    CPtr<CLtBitmap> source = RedSquare(64, 20);   // 22 to 41
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped);
        CLayerEffects set = WithOnly(LayerEffectKind::Blur);
        auto& blur = dynamic_cast<CBlurEffect&>(*set.GetEffect(10));
        // Without a radius there is no even blur in all directions, so whatever appears beside the
        // square comes from the motion alone.
        blur.SetRadius(0.0);
        blur.SetType(CBlurEffect::Motion);
        blur.SetDistance(16.0);
        blur.SetClipped(clipped);
        // The distance of 16 widens the square of 20 by that much in total. This is asked of the
        // clipped blur too, whose rectangle grows although its pixels stay inside.
        EXPECT_GE(set.GetOutputRect(CRect(22, 22, 42, 42), nullptr, 1.0).Width(), 20 + 16);
        CPtr<CLtBitmap> target = RunPass(set, *source, 1.0, true);
        // x 18 is 4 pixels left of the square, within the 8 that the smear reaches on each side.
        // (32, 18) is just as far above it but stays clear, since the smear runs across.
        EXPECT_EQ(PixelAt(*target, 18, 32).a > 0, !clipped) << "left of the square";
        EXPECT_EQ(PixelAt(*target, 32, 18).a, 0) << "above it";
        EXPECT_LT(PixelAt(*target, 23, 32).a, 255) << "its edge is smeared";
        // The smear around x 32 takes in about 24 to 40, all of it inside the square, so the
        // average stays fully opaque.
        EXPECT_EQ(PixelAt(*target, 32, 32).a, 255);
    }
}

TEST(LayerEffects, TheGlowBevelAndBlurOptionsRoundTrip)
{
    CLayerEffects set;
    dynamic_cast<CInnerGlowEffect&>(*set.GetEffect(3)).SetEdge(false);
    auto& bevel = dynamic_cast<CBevelEmbossEffect&>(*set.GetEffect(4));
    bevel.SetHighlightBlendMode(5);
    bevel.SetHighlightOpacity(40);
    bevel.SetSoften(3.0);
    bevel.SetStyle(CBevelEmbossEffect::PillowEmboss);
    auto& blur = dynamic_cast<CBlurEffect&>(*set.GetEffect(10));
    blur.SetType(CBlurEffect::Radial);
    blur.SetClipped(true);
    blur.SetAngle(30.0);
    blur.SetDistance(1200.0);
    blur.SetIntensity(0.4);
    blur.SetXPos(-0.5);
    blur.SetYPos(0.25);
    // Shows that these options take part in equality. If the comparison ignored them, the round
    // trip below would pass even with values that were never written.
    EXPECT_FALSE(set.IsEqualWithoutScale(CLayerEffects()));
    for (const bool defaults : {false, true}) {
        SCOPED_TRACE(defaults);
        PropertyTree tree;
        tree.SetWritesDefaults(defaults);
        ASSERT_TRUE(set.GetProperties(tree.Root()));
        CLayerEffects read;
        ASSERT_TRUE(read.SetProperties(tree.Root()));
        EXPECT_TRUE(read.IsEqualWithoutScale(set));
    }
    // A bevel saved before its highlight had its own values lights it as the rest.
    CBevelEmbossEffect older;
    older.SetOpacity(90);
    older.SetBlendMode(2);
    // The highlight was never given values here, so it answers with the bevel's own opacity and
    // blend mode. The link has to hold for setters called later too, so the values cannot simply
    // be copied when the effect is made.
    EXPECT_EQ(older.GetHighlightOpacity(), 90);
    EXPECT_EQ(older.GetHighlightBlendMode(), 2);
}
