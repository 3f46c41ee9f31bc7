// Preview pictures of objects and spreads: what lands where, the shadow's size, empty content, and the
// premultiplication of colour by alpha.
#include "AssetFixtures.h"
#include "assets/AssetPreviewRendering.h"
#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPreview.h"
#include "platform/kernel/IClassProperty.h"
#include "objects/DoFX.h"
#include "objects/DrawPreferences.h"
#include "support/VerifyRecorder.h"
#include "platform/gdi/LtBitmap.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Draws simple coloured rectangles through AssetRender and checks the resulting bitmaps pixel by
// pixel, as 0xAARRGGBB values. Spread, object and shadow cases call the renderer directly, while
// the background case goes through an asset, writes its preview to a property tree and reads it
// back. Cases that involve layer effects or a background first install a preferences source, which
// is shared by the whole process, and take it out again at their end. The premultiplication case
// skips drawing and works on the raw bytes of one-pixel bitmaps.
std::uint32_t PreviewPixel(const OrvexGDI::CLtBitmap& bitmap, int x, int y) { return bitmap.GetPixelARGB(x, y); }

// Preferences that draw layer effects, as the program's defaults do.
class PreviewDrawPreferences final : public CDrawPreferences {
public:
    bool ShowsTextFrames() const override { return false; }
    int GetEffectRasterLimit() const override { return 4000; }
    bool DrawsFilterEffects() const override { return true; }
};

const CDrawPreferences* PreviewPreferencesSource()
{
    // Static, so the pointer handed out stays valid after the call; CDrawPreferences is given this
    // function rather than the object.
    static const PreviewDrawPreferences preferences;
    return &preferences;
}

bool IsTransparentEverywhere(const OrvexGDI::CLtBitmap& bitmap)
{
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            // The shift leaves the alpha byte alone, so a pixel with colour bytes but zero alpha
            // still counts as transparent.
            if (PreviewPixel(bitmap, x, y) >> 24)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(AssetPreviewRendering, SpreadOfTwoLayersShowsThePageCentred)
{
    // Red on the left half of a 2:1 page, blue over the right half on the layer above.
    const CPtr<CSpread> spread = OnePageSpread(
        CRect(0, 0, 144000, 72000), {{QStringLiteral("Bottom"), {AssetFixtureRect(CRect(0, 0, 144000, 72000), RGB(255, 0, 0))}},
                                     {QStringLiteral("Top"), {AssetFixtureRect(CRect(72000, 0, 144000, 72000), RGB(0, 0, 255))}}});
    // The page is twice as wide as high, so in 100 x 100 pixels it takes the full width and 50
    // rows, 25 to 75. The blue rectangle starts at 72000 of 144000, which is column 50; columns 25
    // and 75 are thus well inside the red and the blue half.
    const CPtr<OrvexGDI::CLtBitmap> preview =
        AssetRender::RenderSpreadPreview(*spread, CSize(100, 100), CSize(144000, 72000));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(100, 100));
    EXPECT_EQ(PreviewPixel(*preview, 25, 50), 0xFFFF0000u);
    EXPECT_EQ(PreviewPixel(*preview, 75, 50), 0xFF0000FFu);
    // Above and below the page nothing is drawn.
    EXPECT_EQ(PreviewPixel(*preview, 50, 5) >> 24, 0u);
    EXPECT_EQ(PreviewPixel(*preview, 50, 95) >> 24, 0u);
    // A size with a zero side gives no bitmap at all, not an empty one.
    EXPECT_EQ(AssetRender::RenderSpreadPreview(*spread, CSize(0, 10), CSize(144000, 72000)), nullptr);
}

TEST(AssetPreviewRendering, ObjectsWithAndWithoutShadow)
{
    // The source is static state, so it has to be set before anything is drawn and cleared at the
    // end, or later tests would draw with these preferences.
    CDrawPreferences::SetSource(&PreviewPreferencesSource);
    const std::vector<CPtr<CBaseDo>> objects{AssetFixtureRect(CRect(0, 0, 675000, 675000), RGB(0, 160, 0))};
    const CPtr<OrvexGDI::CLtBitmap> plain = AssetRender::RenderObjectsPreview(100, 100, objects, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(PreviewPixel(*plain, 50, 50), 0xFF00A000u);
    // Without a shadow the square object fills the square picture right up to its corner, which is
    // what the shadowed picture is compared with below.
    EXPECT_EQ(PreviewPixel(*plain, 2, 2), 0xFF00A000u);

    const CPtr<OrvexGDI::CLtBitmap> shadowed = AssetRender::RenderObjectsPreview(100, 100, objects, true);
    ASSERT_TRUE(shadowed);
    EXPECT_EQ(PreviewPixel(*shadowed, 50, 50), 0xFF00A000u);
    // The shadow widens the area: the object no longer reaches the corner, and grey shows beside it.
    EXPECT_NE(PreviewPixel(*shadowed, 1, 1), 0xFF00A000u);
    int grey = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = PreviewPixel(*shadowed, x, y);
            // Grey means some alpha and equal red, green and blue. The object's own 0, 160, 0
            // fails this, and untouched pixels fail on alpha, so what is counted comes from the
            // shadow.
            if ((p >> 24) && ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 8) & 0xFF))
                ++grey;
        }
    }
    EXPECT_GT(grey, 20);
    // The given object itself is not changed by the shadow.
    EXPECT_FALSE(objects[0]->GetEffects().HasEnabledEffects());
    CDrawPreferences::SetSource(nullptr);
}

TEST(AssetPreviewRendering, NothingToDrawGivesATransparentPictureOfTheAskedSize)
{
    for (bool shadow : {false, true}) {
        const CPtr<OrvexGDI::CLtBitmap> empty = AssetRender::RenderObjectsPreview(64, 32, {}, shadow);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetSize(), CSize(64, 32));
        EXPECT_TRUE(IsTransparentEverywhere(*empty));
        // A rectangle with neither width nor height has no extent to scale to the picture, so it
        // must come out like an empty list, with or without the shadow.
        const CPtr<OrvexGDI::CLtBitmap> flat =
            AssetRender::RenderObjectsPreview(64, 32, {AssetFixtureRect(CRect(100, 100, 100, 100), RGB(1, 2, 3))}, shadow);
        ASSERT_TRUE(flat);
        EXPECT_TRUE(IsTransparentEverywhere(*flat));
    }
    EXPECT_EQ(AssetRender::RenderObjectsPreview(0, 10, {}, false), nullptr);
}

TEST(AssetPreviewRendering, ShadowGrowsWithTheObjects)
{
    struct Case {
        LONG side;
        double distance;
        double blur;
    };
    // Distance and blur follow the side in proportion: 675000 gives 72000 and 52000, twice the
    // side gives twice both, and an empty rectangle gives zero for both.
    for (const Case& c : {Case{675000, 72000, 52000}, Case{1350000, 144000, 104000}, Case{0, 0, 0}}) {
        const AssetRender::PreviewShadow shadow = AssetRender::PreviewShadowFor(CRect(0, 0, c.side, c.side));
        EXPECT_DOUBLE_EQ(shadow.distance, c.distance) << c.side;
        EXPECT_DOUBLE_EQ(shadow.blur, c.blur) << c.side;
    }
}

TEST(AssetPreviewRendering, PremultiplyAlpha)
{
    struct Case {
        std::uint8_t in[4];   // blue, green, red, alpha as stored
        std::uint8_t out[4];
    };
    // Each colour byte becomes colour * alpha / 255 and alpha stays: with alpha 128, 200 gives
    // 100.4, stored as 100. Alpha 255 changes nothing, alpha 0 clears the colour, and 255 at alpha
    // 1 becomes 1.
    const Case cases[] = {
        {{50, 100, 200, 128}, {25, 50, 100, 128}},
        {{50, 100, 200, 255}, {50, 100, 200, 255}},
        {{50, 100, 200, 0}, {0, 0, 0, 0}},
        {{255, 255, 255, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::CreateNoFill(CSize(1, 1), 32);
        std::copy(std::begin(c.in), std::end(c.in), bitmap->GetRowData(0));
        AssetRender::PremultiplyAlpha(bitmap.get());
        const std::uint8_t* pixel = std::as_const(*bitmap).GetRowData(0);
        // Copied to vectors of int so that the contents are compared, not the addresses, and a
        // failure prints numbers instead of characters.
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4), std::vector<int>(std::begin(c.out), std::end(c.out)));
    }
    // A 24-bit pixel has no alpha byte to multiply by, so the call must leave it as it is. One
    // byte is set, and that same byte is checked.
    const CPtr<OrvexGDI::CLtBitmap> opaque = OrvexGDI::CLtBitmap::CreateNoFill(CSize(1, 1), 24);
    opaque->GetRowData(0)[0] = 77;
    AssetRender::PremultiplyAlpha(opaque.get());
    EXPECT_EQ(std::as_const(*opaque).GetRowData(0)[0], 77);
    // Has to exist before the call with null, which is expected to trip exactly one check and
    // return.
    VerifyRecorder checks;
    AssetRender::PremultiplyAlpha(nullptr);
    EXPECT_EQ(checks.Count(), 1);
}

// A background covering its page keeps its colour in its preview, drawn and as the pack stores and reads it back.
TEST(AssetPreviewRendering, ABackgroundsStoredPreviewKeepsTheColourItGivesThePage)
{
    CDrawPreferences::SetSource(&PreviewPreferencesSource);
    const std::vector<CPtr<CBaseDo>> page{AssetFixtureRect(CRect(0, 0, 612000, 792000), RGB(250, 240, 200))};
    const CPtr<CAsset> background = CreateAsset(AssetType::Background, &page);
    ASSERT_TRUE(background);
    // The paper size equals the rectangle, so the object covers the whole page, and it is set
    // before the preview is first asked for.
    background->SetPaperSize(CSize(612000, 792000));
    const CPtr<OrvexGDI::CLtBitmap> preview = background->GetPreviewBitmap();
    ASSERT_TRUE(preview);
    const QPoint middle(preview->GetWidth() / 2, preview->GetHeight() / 2);
    // qRgb carries alpha 255, so this asks for full opacity as well as the exact colour.
    EXPECT_EQ(preview->ToImage().pixel(middle), qRgb(250, 240, 200));
    CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* item = session->GetRoot()->PutChild("Item");
    MarkAsAssetPreview(*preview);
    WriteAssetPreview(item, "Preview", preview.get());
    const CPtr<OrvexGDI::CLtBitmap> stored = ReadAssetPreview(item->GetChild("Preview"));
    ASSERT_TRUE(stored);
    // QColor::fromRgb ignores alpha, so from here just the colour counts. Each channel may differ
    // by 4 after storing, where the drawn picture had to match exactly.
    const QColor back = QColor::fromRgb(stored->ToImage().pixel(middle));
    EXPECT_NEAR(back.red(), 250, 4);
    EXPECT_NEAR(back.green(), 240, 4);
    EXPECT_NEAR(back.blue(), 200, 4);
    CDrawPreferences::SetSource(nullptr);
}
