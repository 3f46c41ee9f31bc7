// Which layers a draw context draws, and frozen layers drawn from their bitmap.
#include "LayerPictureSupport.h"
#include "render/DrawContext.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace OrvexGDI;

namespace {

using namespace LayerPicture;

// The value of a target pixel that nothing drew on. Its alpha is 0 too, so it differs from opaque
// black, which would read 0xFF000000.
constexpr std::uint32_t kNothing = 0x00000000u;

// Background: a red square on the left half; Layer 1 (current): a blue square on the right half.
CPtr<CSpread> TwoLayerSpread()
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    // Fill colours are COLORREF, with red in the low byte, while pixels are read as 0xAARRGGBB. So
    // 0x0000FF here is what kRed reads back, and 0xFF0000 on the next layer is kBlue.
    spread->GetLayer(0)->AddObject(Square(Units(0, 0, 32, 64), 0x0000FF));
    spread->GetLayer(1)->AddObject(Square(Units(32, 0, 64, 64), 0xFF0000));
    spread->AttachLayers();
    return spread;
}

// A 64 by 64 pixel target with a draw context on it, both new for each picture. Options set on the
// context before rendering decide what reaches the target.
struct Picture {
    CPtr<BitmapRenderTarget> target;
    CPtr<CDrawContext> context;

    Picture()
    {
        target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        // Fits the square of 64 000 units to the 64 pixels of the target, so one pixel covers 1000
        // units. The edge between the two squares at 32 000 units then falls on pixel column 32.
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
        context = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
    }
    // Columns 16 and 48 are the middles of the two halves, well away from the shared edge at
    // column 32, so edge smoothing cannot affect the result.
    std::uint32_t Left() const { return target->GetBitmap()->GetPixelARGB(16, 32); }
    std::uint32_t Right() const { return target->GetBitmap()->GetPixelARGB(48, 32); }
};

TEST(DrawContextTest, ANewContextHasTheDefaultOptionsAndACopyKeepsThem)
{
    Picture picture;
    CDrawContext& context = *picture.context;
    EXPECT_EQ(context.GetRasterDpi(), 96);
    EXPECT_TRUE(context.IsTextDrawn());
    EXPECT_FALSE(context.GetCurrentLayerOnly() || context.GetDrawMaskLayers() || context.GetOutputQuality()
                 || context.GetShowGuides() || context.GetShowPageGuides() || context.GetShowPageHints());
    EXPECT_EQ(context.GetRenderingMode(), 1);
    context.SetOutputQuality(true);
    // The rendering mode follows the output quality flag: 1 without it, 2 with it. The last check
    // of the test switches the flag off again and expects 1, so the mode must not stick.
    EXPECT_EQ(context.GetRenderingMode(), 2);
    context.SetShowGuides(true);

    CPtr<BitmapRenderTarget> other = BitmapRenderTarget::Create(CSize(8, 8));
    // The copy takes over the options but draws on the target passed to it, not on that of the
    // original context.
    const CDrawContext copy(context, other.get());
    EXPECT_TRUE(copy.GetOutputQuality());
    EXPECT_TRUE(copy.GetShowGuides());
    EXPECT_EQ(copy.GetRenderingMode(), 2);
    EXPECT_EQ(copy.GetRenderTarget().get(), static_cast<IRenderTarget*>(other.get()));
    context.SetOutputQuality(false);
    EXPECT_EQ(context.GetRenderingMode(), 1);
}

TEST(LayerDrawOptionsTest, TheContextChoosesTheLayers)
{
    struct Case {
        const char* name;
        // Runs after the layers are attached and before rendering. It gets both the spread and the
        // context because some cases change a layer's bits, others the drawing options, and some
        // both.
        std::function<void(CSpread&, CDrawContext&)> setUp;
        std::uint32_t left, right;
    };
    const Case cases[] = {
        {"every visible layer", [](CSpread&, CDrawContext&) {}, kRed, kBlue},
        {"current layer only", [](CSpread&, CDrawContext& c) { c.SetCurrentLayerOnly(true); }, kNothing, kBlue},
        {"a hidden layer", [](CSpread& s, CDrawContext&) { s.GetLayer(0)->SetVisible(false); }, kNothing, kBlue},
        {"a hidden layer when the layer test is skipped",
         [](CSpread& s, CDrawContext& c) {
             // The same hidden layer as in the case before. With the layer test skipped its
             // visible bit no longer counts, so the picture equals that of the first case.
             s.GetLayer(0)->SetVisible(false);
             c.SetSkipLayerTest(true);
         },
         kRed, kBlue},
        {"output tests the printable bit",
         [](CSpread& s, CDrawContext& c) {
             // Layer 1 is visible but not printable. Whether output then leaves it out depends on
             // the WYSIWYG preference, so the expected colour is taken from the preference instead
             // of being fixed.
             s.GetLayer(1)->SetPrintable(false);
             c.SetOutputLayerTest(true);
         },
         kRed, CPreferences::Instance()->GetWYSIWYG() ? kBlue : kNothing},
        {"the screen ignores the printable bit", [](CSpread& s, CDrawContext&) { s.GetLayer(1)->SetPrintable(false); },
         kRed, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new spread and picture, because setUp changes layer bits and context
        // options that would otherwise carry over to the next case.
        CPtr<CSpread> spread = TwoLayerSpread();
        Picture picture;
        c.setUp(*spread, *picture.context);
        spread->Render(picture.context.get());
        EXPECT_EQ(picture.Left(), c.left);
        EXPECT_EQ(picture.Right(), c.right);
    }
}

TEST(LayerDrawOptionsTest, AFrozenLayerDrawsItsBitmapUntilOutputQualityAsksForLiveDrawing)
{
    CPtr<CSpread> spread = TwoLayerSpread();
    CPtr<CLayer> layer = spread->GetLayer(1);
    layer->Freeze();
    // The bitmap must exist straight after Freeze, before anything has been rendered. It is
    // therefore a picture of the blue square, and recolouring the object later does not touch it.
    ASSERT_TRUE(layer->GetFrozenBitmap());
    // The frozen rectangle is the extent of the layer's one object in spread units, x from 32 000
    // to 64 000, and not the whole spread.
    EXPECT_EQ(layer->GetFrozenRect(), Units(32, 0, 64, 64));
    // Changed behind the frozen bitmap: the screen still shows it as frozen.
    const CFillSolid red(0x0000FF, QString());
    layer->GetObject(0)->SetBrushFill(&red, false, false);

    Picture screen;
    spread->Render(screen.context.get());
    EXPECT_EQ(screen.Right(), kBlue) << "drawn from the frozen bitmap";

    Picture output;
    output.context->SetOutputQuality(true);
    spread->Render(output.context.get());
    // The layer is still frozen here. With output quality set the bitmap is passed over and the
    // object shows its present brush, the red set after freezing.
    EXPECT_EQ(output.Right(), kRed) << "output draws the objects live";

    layer->Unfreeze();
    EXPECT_FALSE(layer->GetFrozenBitmap());
}

TEST(LayerDrawOptionsTest, AFrozenLayerWithoutObjectsBuildsNothingAndDrawsNothing)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->AttachLayers();
    CPtr<CLayer> layer = spread->GetLayer(1);
    layer->Freeze();
    // The second pass shows that drawing an empty frozen layer leaves nothing behind: neither the
    // first nor a repeated render may create a bitmap.
    for (int pass = 0; pass < 2; ++pass) {
        Picture picture;
        spread->Render(picture.context.get());
        EXPECT_FALSE(layer->GetFrozenBitmap());
        EXPECT_EQ(picture.Right(), kNothing);
    }
}

TEST(LayerDrawOptionsTest, AFrozenCopyRendersItsOwnBitmap)
{
    CPtr<CSpread> spread = TwoLayerSpread();
    CPtr<CLayer> frozen = spread->GetLayer(1);
    frozen->Freeze();
    CPtr<CLayer> other = spread->GetLayer(0);
    // The background is frozen first so that it has a bitmap of its own, the red square, which the
    // copied attributes must then make it give up.
    other->Freeze();
    ASSERT_TRUE(other->GetFrozenBitmap());
    // Copies the frozen state without the picture. The layer stays frozen, but its old bitmap goes
    // and that of the source is not taken over, as the two layers hold different objects.
    other->CopyAttributes(*frozen);
    EXPECT_TRUE(other->GetFrozen());
    EXPECT_FALSE(other->GetFrozenBitmap()) << "the old bitmap showed other objects";

    // Unlike CopyAttributes above, this makes a new layer that does take the bitmap along,
    // together with the rectangle that places it.
    CPtr<CLayer> copy = frozen->CloneEmpty();
    EXPECT_TRUE(copy->GetFrozenBitmap()) << "a full copy keeps the bitmap";
    EXPECT_EQ(copy->GetFrozenRect(), frozen->GetFrozenRect());
}

TEST(LayerDrawOptionsTest, AFrozenLayerDrawsItsBitmapOnABitmapContext)
{
    CPtr<CSpread> spread = TwoLayerSpread();
    CPtr<CLayer> layer = spread->GetLayer(1);
    layer->Freeze();
    const CFillSolid red(0x0000FF, QString());
    // Recoloured after freezing, so a blue pixel at the end can come from nothing but the frozen
    // bitmap. Live drawing would give red.
    layer->GetObject(0)->SetBrushFill(&red, false, false);

    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(kPixels, kPixels), 32, Units(0, 0, kPixels, kPixels)));
    // The preferences are one instance shared by the whole process. The old value is kept and put
    // back right after the draw, so that other tests do not run with all layers shown.
    const bool viewAll = CPreferences::Instance()->GetViewAllLayers();
    CPreferences::Instance()->SetViewAllLayers(true);
    layer->DrawClassic(&rc);
    CPreferences::Instance()->SetViewAllLayers(viewAll);
    CPtr<CLtBitmap> picture = rc.DetachLtBitmap();
    ASSERT_TRUE(picture);
    // The alpha byte is masked off on both sides, so just the colour is compared: 0x0000FF for
    // blue.
    EXPECT_EQ(picture->GetPixelARGB(48, 32) & 0x00FFFFFFu, kBlue & 0x00FFFFFFu);
}

TEST(PageDrawTest, MarginsAndGuidesDrawOnlyWhenTheContextShowsThem)
{
    CPage page(Units(0, 0, 64, 64));
    // Just the left margin is set, 8000 units wide, so its line belongs at pixel column 8. The
    // guide added next lies at 40 000 units, which is pixel row 40.
    page.SetMargins(Units(8, 0, 0, 0));
    page.GetHGuides().Add(40 * kUnit);

    Picture hidden;
    page.Render(hidden.context.get());
    EXPECT_EQ(hidden.target->GetBitmap()->GetPixelARGB(8, 32), kNothing);

    Picture shown;
    shown.context->SetShowPageGuides(true);
    shown.context->SetShowGuides(true);
    page.Render(shown.context.get());
    CPtr<CLtBitmap> picture = shown.target->GetBitmap();
    // A line one pixel wide on a pixel edge lands on one of the two pixels beside it.
    const auto alpha = [&](int x, int y) { return picture->GetPixelARGB(x, y) >> 24; };
    // Full alpha in one of the two columns proves a sharp line. One smeared evenly over both
    // columns would give each about half, and the maximum would stay below 0xFF.
    EXPECT_EQ(std::max(alpha(7, 32), alpha(8, 32)), 0xFFu) << "the left margin line, pixel-aligned";
    EXPECT_EQ(alpha(32, 0), 0u) << "no top margin, no top line";
    // The guide need not be opaque, so any alpha above zero on row 39 or 40 is enough.
    EXPECT_NE(std::max(alpha(32, 39), alpha(32, 40)), 0u) << "the guide";
    // A point away from both lines: showing the guides must not fill the page itself.
    EXPECT_EQ(picture->GetPixelARGB(32, 20), kNothing);
}

} // namespace

TEST(LayerDrawOptionsTest, AMaskIsDrawnWithTheCallersOptions)
{
    // Layer 1 (the blue right half) masks the background; hidden, it still masks where the options draw it.
    CPtr<CSpread> spread = TwoLayerSpread();
    const CPtr<CLayer> mask = spread->GetLayer(1);
    mask->SetFlag(CLayer::kMask, true);
    mask->SetMaskDepth(1);
    mask->SetVisible(false);
    struct Case { const char* name; bool skipLayerTest; bool drawn; };
    // The two cases differ in the skip flag alone, while the mask layer stays hidden in both. What
    // changes in the picture is therefore due to the caller's context.
    const Case cases[] = {{"a hidden mask on screen", false, false}, {"drawing whatever the bits say", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        picture.context->SetSkipLayerTest(c.skipLayerTest);
        const CPtr<CLtBitmap> alpha =
            spread->GetLayerMask(0, picture.context.get(), CSize(kPixels, kPixels), Units(0, 0, kPixels, kPixels));
        // A hidden mask still yields a bitmap. It is empty rather than null, which is why the
        // pointer is required in both cases before any pixel is read.
        ASSERT_TRUE(alpha);
        // The low byte is read as the mask's coverage. Column 48 lies inside the blue square, so
        // it is nonzero exactly when the mask layer was drawn.
        EXPECT_EQ((alpha->GetPixelARGB(48, 32) & 0xFF) != 0, c.drawn);
        // Must hold in both cases: a mask that is drawn covers just its objects, not the whole
        // bitmap.
        EXPECT_EQ(alpha->GetPixelARGB(16, 32) & 0xFF, 0u) << "outside the mask's objects";
    }
}
