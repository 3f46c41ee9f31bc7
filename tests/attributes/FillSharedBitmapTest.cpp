// Shared-bitmap fills and transparencies: what they draw, which fills count as the same, and how they persist.
#include "AttributeTestSupport.h"
#include "SharedBitmapTestSupport.h"
#include "tests/gdi/FillTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/FillSharedBitmap.h"
#include "attributes/FillSharedBitmapHq.h"
#include "attributes/SharedBitmap.h"
#include "attributes/TransparencySharedBitmap.h"
#include "platform/common/OCInterpolater.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/TransparencyTween.h"
#include "platform/kernel/Verify.h"

namespace {

using PaintTest::Argb;
using PaintTest::Image;
using SharedBitmapTest::UniqueBitmap;

// A 16 x 16 pixel image shows the object (0, 0, 1600, 1600); one picture pixel covers one device pixel.
const CRect kBounds(0, 0, 1600, 1600);
// The scale takes 100 object units to one device pixel, so the 1600 units of kBounds fill the 16
// pixels of the image.
const O2DLtGeneral kToDevice = PaintTest::ScaleMove(0.01);

// The three points are the tile's corner and the ends of its two sides. A side of 200 units covers
// 2 device pixels, which is why the picture starts again at pixel 2.
void OnePixelPerPixel(OrvexGDI::CFillBitmap& fill) { fill.SetControlsForTiling({0, 0}, {200, 0}, {0, 200}); }

// Drawing may round, so each channel can be off by 3. Alpha is expected opaque unless a caller
// says otherwise.
void ExpectColour(const Argb& got, int r, int g, int b, int a = 255)
{
    EXPECT_NEAR(got.a, a, 3);
    EXPECT_NEAR(got.r, r, 3);
    EXPECT_NEAR(got.g, g, 3);
    EXPECT_NEAR(got.b, b, 3);
}

// Paints the fill over kBounds into a new image. A failed paint is recorded without stopping,
// because a fatal check cannot be used in a function that returns a value.
Image Painted(const CFill& fill)
{
    Image image(16, 16);
    EXPECT_TRUE(image.Paint(fill.CreatePattern(kBounds, kToDevice)));
    return image;
}

TEST(FillSharedBitmapTest, DrawsTheSharedPicture)
{
    CFillSharedBitmap fill{CSharedBitmapRef(UniqueBitmap().get())};
    OnePixelPerPixel(fill);
    const Image image = Painted(fill);
    ExpectColour(image.At(0, 0), 255, 0, 0);
    ExpectColour(image.At(1, 0), 0, 255, 0);
    ExpectColour(image.At(0, 1), 0, 0, 255);
    ExpectColour(image.At(2, 0), 255, 0, 0);   // tiled

    // The clone is painted by itself, which shows that it carries both the picture reference and
    // the tiling. Pixel (1, 0) is green only if both came across.
    const std::unique_ptr<CFill> copy = fill.Clone();
    ExpectColour(Painted(*copy).At(1, 0), 0, 255, 0);
}

TEST(FillSharedBitmapTest, ARoundTripStoresTheReferenceAndDrawsTheSamePicture)
{
    CFillSharedBitmap fill{CSharedBitmapRef(UniqueBitmap().get())};
    OnePixelPerPixel(fill);
    fill.SetInvertedTiling(true);
    // With false, values equal to their defaults are left out of the tree; with true they are
    // written too. Reading has to give the same fill in both forms.
    for (const bool writesDefaults : {false, true}) {
        SCOPED_TRACE(writesDefaults);
        PaintTest::Tree tree(writesDefaults);
        tree.Write(fill);
        EXPECT_FALSE(tree.node->GetChild("Bitmap")) << "the picture lives in the table, not in the fill";
        const std::unique_ptr<CFillSharedBitmap> read = tree.Read<CFillSharedBitmap>();
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->GetSharedBitmap() == fill.GetSharedBitmap());
        EXPECT_TRUE(read->IsSameFill(&fill));
        // Pixel 2 is the first column of the second tile. Plain tiling would show red there, as in
        // the drawing test; a mirrored tile begins with the picture's second column, which is
        // green.
        ExpectColour(Painted(*read).At(2, 0), 0, 255, 0);   // mirrored
    }
}

TEST(FillSharedBitmapTest, SameFillNeedsTheSameTableEntry)
{
    CPtr<CLtBitmap> picture = UniqueBitmap();
    const CSharedBitmapRef ref(picture.get());
    CFillSharedBitmap a{ref}, b{ref};
    EXPECT_TRUE(a.IsSameFill(&b));
    // Alpha is part of the comparison, so two fills on one table entry still differ once their
    // alpha does.
    b.SetAlpha(100);
    EXPECT_FALSE(a.IsSameFill(&b));

    // The same picture registered a second time under an id of its own.
    CPtr<CSharedBitmap> twin = MakePtr<CSharedBitmap>(picture->Clone().get());
    // The id is given before the entry is added, so that the table holds the twin under its own id
    // and not under that of the first picture.
    twin->SetId(CBitmapTableVn::NewId());
    CBitmapTableVn::Instance().AddBitmapById(twin);
    CSharedBitmapRef twinRef;
    PaintTest::Tree tree;
    tree.node->PutValue("BitmapId", twin->GetId());
    // A reference names its picture with its own resource: an id alone never picks a picture from the table.
    tree.node->PutChild("Resource")->PutObject(twin->GetResource().get(), twin->GetResource()->GetRuntimeClassName());
    twinRef.SetProperties(tree.node);
    // This must hold before the comparison below means anything: a reference that failed to find
    // the twin would also make the fills differ, but for the wrong reason.
    ASSERT_EQ(twinRef.GetBitmap(), twin);
    CFillSharedBitmap onTwin{twinRef};
    // The pixels are equal and only the table entry differs, so sameness goes by entry and not by
    // picture content.
    EXPECT_FALSE(a.IsSameFill(&onTwin));
    EXPECT_FALSE(a.IsSameFill(nullptr));
}

TEST(FillSharedBitmapTest, ADefaultHighQualityFillWritesNoPlacementAndReadsBackItsDefaults)
{
    CFillSharedBitmapHq fill;
    PaintTest::Tree tree(false);
    tree.Write(fill);
    for (const char* key : {"Rect", "Transform", "Plain"}) {
        CVariant value;
        EXPECT_FALSE(tree.node->GetValue(key, value)) << key;
    }
    // All three values are moved away from their defaults first; otherwise the checks after
    // reading could not tell a reset from a value left alone.
    CFillSharedBitmapHq changed;
    changed.SetRect(CRect(1, 2, 3, 4));
    changed.SetTransform(O2DLtGeneral(2, 0, 5, 0, 2, 6));
    changed.SetPlain(false);
    // The tree holds none of the three keys, so this setting is what makes reading put defaults in
    // place of the values set above.
    tree.session->SetResetsMissing(true);
    ASSERT_TRUE(changed.SetProperties(tree.node));
    EXPECT_TRUE(changed.GetRect().IsRectNull());
    EXPECT_TRUE(changed.GetTransform().IsIdentity());
    EXPECT_TRUE(changed.IsPlain());
}

TEST(FillSharedBitmapTest, HighQualityPlacementSurvivesARoundTrip)
{
    CFillSharedBitmapHq plain{CSharedBitmapRef(UniqueBitmap().get())};
    plain.SetRect(CRect(0, 0, 400, 200));
    plain.SetTransform(O2DLtGeneral(1, 0, 100, 0, 1, 50));
    // The controls are laid on the rectangle as it stands, without the placement transform.
    plain.SetDefaultControls(plain.GetRect());
    const std::unique_ptr<CFillSharedBitmapHq> read = PaintTest::RoundTrip(plain, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetRect(), plain.GetRect());
    EXPECT_EQ(read->GetTransform(), plain.GetTransform());
    EXPECT_TRUE(read->IsPlain());
    EXPECT_TRUE(read->IsSameFill(&plain));
    ASSERT_EQ(read->GetControls().size(), 3u);
    // Control 1 sits on the right edge of Rect, 400. Had the transform's shift of 100 been added
    // on reading, it would be 500.
    EXPECT_EQ(read->GetControls()[1].x, 400.0) << "a plain fill takes its controls from Rect";

    // Moved tiling controls are the user's: reading must not put them back onto Rect.
    CFillSharedBitmapHq moved(plain);
    // Setting controls that no longer fit the rectangle switches plain drawing off, and that flag
    // has to be stored for the reader to leave the controls alone.
    moved.SetTilingControls({10, 10}, {60, 10}, {10, 90});
    const std::unique_ptr<CFillSharedBitmapHq> readMoved = PaintTest::RoundTrip(moved, false);
    ASSERT_TRUE(readMoved);
    EXPECT_FALSE(readMoved->IsPlain());
    EXPECT_EQ(readMoved->GetControls(), moved.GetControls());
}

TEST(FillSharedBitmapTest, MovingATilingControlEndsPlainDrawing)
{
    CFillSharedBitmapHq fill{CSharedBitmapRef(UniqueBitmap().get())};
    fill.SetDefaultControls(CRect(0, 0, 100, 100));
    // Rounded, these are (0, 0), (100, 0) and (0, 100), the controls the fill already has, so it
    // stays plain. The 120 further down is a real move.
    fill.SetTilingControls({0.3, 0}, {100, -0.2}, {0, 100});   // the same at integer coordinates
    EXPECT_TRUE(fill.IsPlain());
    EXPECT_TRUE(fill.IsReadyToDraw());
    fill.SetInvertedTiling(true);
    EXPECT_FALSE(fill.IsReadyToDraw());
    // Tiling is put back first, so that the refusal after the next move comes from the moved
    // control and not from the inversion.
    fill.SetInvertedTiling(false);
    fill.SetTilingControls({0, 0}, {120, 0}, {0, 100});
    EXPECT_FALSE(fill.IsPlain());
    EXPECT_FALSE(fill.IsReadyToDraw());
}

// A high-quality fill keeps its placement in two forms, the transform and the tiling controls, and
// both must follow. The corner starts at 0, so a shift of 10 applied twice would show as 20.
TEST(FillSharedBitmapTest, TransformingMovesPlacementAndControlsOnce)
{
    CFillSharedBitmapHq fill{CSharedBitmapRef(UniqueBitmap().get())};
    fill.SetDefaultControls(CRect(0, 0, 100, 100));
    fill.Transform(O2DLtGeneral(1, 0, 10, 0, 1, 20));
    EXPECT_EQ(fill.GetTransform(), O2DLtGeneral(1, 0, 10, 0, 1, 20));
    EXPECT_EQ(fill.GetControlsForTiling()[0].x, 10.0) << "the tile's corner";
    EXPECT_EQ(fill.GetControlsForTiling()[0].y, 20.0);
}

TEST(FillSharedBitmapTest, TransparencyFromTheAlphaChannelMatchesTheFillOnTheSamePicture)
{
    CPtr<CLtBitmap> picture = UniqueBitmap(255);
    // Byte 3 of the row is the alpha of its first pixel. The rest of the picture keeps the alpha
    // of 255 it was made with, so one image tests both ends.
    picture->GetRowData(0)[3] = 0;   // the first pixel fully clear
    const CSharedBitmapRef ref(picture.get());
    CTransparencySharedBitmap transparency;
    // Alpha use is switched on before the picture is given, so SetSharedBitmap already has to
    // fetch the alpha picture.
    transparency.SetUseAlpha(true);
    transparency.SetSharedBitmap(ref);
    ASSERT_TRUE(transparency.GetBitmapForFill());
    EXPECT_EQ(transparency.GetBitmapForFill(), ref.GetInvertedAlpha());
    OnePixelPerPixel(transparency);
    // The transparency works from the inverted alpha, but what it paints must match the picture's
    // own: 0 stays 0 and 255 stays 255.
    const Image image = Painted(transparency);
    EXPECT_NEAR(image.At(0, 0).a, 0, 3) << "clear where the picture is clear";
    EXPECT_NEAR(image.At(1, 0).a, 255, 3) << "opaque where the picture is opaque";

    CFillSharedBitmapHq fill{ref};
    EXPECT_TRUE(fill.UsesAlphaOf(&transparency));
    // The picture is unchanged and only the flag goes off, so a fill shares a transparency's alpha
    // only while that transparency really reads alpha.
    transparency.SetUseAlpha(false);
    EXPECT_FALSE(fill.UsesAlphaOf(&transparency));
    EXPECT_FALSE(fill.UsesAlphaOf(nullptr));
}

TEST(FillSharedBitmapTest, AlphaOfAPictureWithoutAlphaFallsBackToThePicture)
{
    // A 24-bit format has colour bytes only, so there is no alpha to take from this picture.
    CPtr<CLtBitmap> opaque = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGR24);
    opaque->GetRowData(1)[0] = 77;   // unique among the tests' pictures
    opaque->GetRowData(1)[1] = 78;
    const CSharedBitmapRef ref(opaque.get());
    CTransparencySharedBitmap transparency;
    transparency.SetUseAlpha(true);
    // The count is read just before the call because it runs on across tests; only the difference
    // says that this call raised one check.
    const long failures = OCAssertFailureCount();
    transparency.SetSharedBitmap(ref);
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    EXPECT_EQ(transparency.GetBitmapForFill(), ref.FindImage());
}

TEST(FillSharedBitmapTest, TransparencyRoundTripKeepsUseAlphaAndTheEntry)
{
    CTransparencySharedBitmap transparency;
    transparency.SetUseAlpha(true);
    transparency.SetSharedBitmap(CSharedBitmapRef(UniqueBitmap(128).get()));
    transparency.SetGreyScale(true);
    // The settings here are not defaults, so both tree forms have to carry them.
    for (const bool writesDefaults : {false, true}) {
        SCOPED_TRACE(writesDefaults);
        const std::unique_ptr<CTransparencySharedBitmap> read = PaintTest::RoundTrip(transparency, writesDefaults);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->GetUseAlpha());
        EXPECT_TRUE(read->GetGreyScale());
        EXPECT_TRUE(read->IsSameTransparency(&transparency));
        // Both sides must end up with the same alpha bitmap, which they reach through the shared
        // table entry.
        EXPECT_EQ(read->GetBitmapForFill(), transparency.GetBitmapForFill());
    }
    CTransparencySharedBitmap plain;
    PaintTest::Tree tree(false);
    tree.Write(plain);
    CVariant value;
    // UseAlpha is off by default, and a tree that leaves defaults out must not mention it.
    EXPECT_FALSE(tree.node->GetValue("UseAlpha", value));
}

TEST(FillSharedBitmapTest, UpdatingTheCacheHandsItToTheTable)
{
    CTransparencySharedBitmap transparency;
    const CSharedBitmapRef ref(UniqueBitmap().get());
    transparency.SetSharedBitmap(ref);
    transparency.SetGreyScale(true);
    // Giving the picture and the grey setting does not fill the table's cache; that waits for
    // UpdateCache.
    EXPECT_FALSE(CBitmapTableVn::Instance().HasTransparencyCache(ref.GetBitmap()->GetId()));
    transparency.UpdateCache();
    ASSERT_TRUE(transparency.GetCachedBitmap());
    const std::uint32_t grey = transparency.GetCachedBitmap()->GetPixelARGB(0, 0);
    // Red is in bits 16 to 23 and blue in bits 0 to 7. The picture's first pixel is red, 255
    // against 0, so the two can only agree after the conversion to grey.
    EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF) << "made grey";
    EXPECT_TRUE(CBitmapTableVn::Instance().HasTransparencyCache(ref.GetBitmap()->GetId()));
}

// Both tween calls, on the same picture with equal settings, where a bitmap fill would tween its tiling.
TEST(FillSharedBitmapTest, TweensCrossFadeEvenOnTheSamePictureWithEqualSettings)
{
    const CSharedBitmapRef ref(UniqueBitmap().get());
    CFillSharedBitmap from{ref}, to{ref};
    OnePixelPerPixel(from);
    OnePixelPerPixel(to);
    // The premise of the test: with fills that differ, a cross-fade would prove nothing.
    ASSERT_TRUE(from.IsSameFill(&to));
    const OCInterpolater interp(0.25);
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        const std::unique_ptr<CFill> tween = solid ? from.MakeTweenSolid(to, interp) : from.MakeTween(to, interp);
        // The pointer form of the cast gives null for another tween class, so the fatal check
        // after it can report that cleanly.
        const auto* fade = dynamic_cast<const OrvexGDI::CFillTween*>(tween.get());
        ASSERT_TRUE(fade);
        EXPECT_FALSE(fade->IsTransparency());
        EXPECT_DOUBLE_EQ(fade->GetPos(), 0.25);
        const auto* side = dynamic_cast<const CFillSharedBitmap*>(&fade->GetTo());
        ASSERT_TRUE(side);
        EXPECT_TRUE(side->IsSameFill(&to));
        // Mixing a picture with itself at any position gives the picture back, so green is
        // expected at 0.25 as well.
        ExpectColour(Painted(*tween).At(1, 0), 0, 255, 0);   // both sides show the picture
    }
}

TEST(FillSharedBitmapTest, TransparencyTweensCrossFadeEvenOnTheSamePictureWithEqualSettings)
{
    const CSharedBitmapRef ref(UniqueBitmap().get());
    CTransparencySharedBitmap from, to;
    from.SetSharedBitmap(ref);
    to.SetSharedBitmap(ref);
    ASSERT_TRUE(from.IsSameTransparency(&to));
    const OCInterpolater interp(0.75);
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        // MakeTweenSolid and MakeTween must both answer with a cross-fade, so the same checks run
        // on either result.
        const std::unique_ptr<CFill> tween = solid ? from.MakeTweenSolid(to, interp) : from.MakeTween(to, interp);
        const auto* fade = dynamic_cast<const OrvexGDI::CTransparencyTween*>(tween.get());
        ASSERT_TRUE(fade);
        EXPECT_TRUE(fade->IsTransparency());
        EXPECT_DOUBLE_EQ(fade->GetPos(), 0.75);
        // The starting side is examined here, where the fill test looks at the target side.
        const auto* side = dynamic_cast<const CTransparencySharedBitmap*>(&fade->GetFrom());
        ASSERT_TRUE(side);
        EXPECT_TRUE(side->IsSameTransparency(&from));
    }
}

} // namespace
