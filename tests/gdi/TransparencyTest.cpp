// Transparencies drawn: their patterns carry opacity in alpha (level 255 opaque), for use as masks.
#include "FillTestSupport.h"

#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyRadial.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

// At a scale of 0.01, 1600 units fill the 16 x 16 pixel test image exactly, so one pixel is 100
// units.
const CRect kTransparencyBounds(0, 0, 1600, 1600);
const O2DLtGeneral kTransparencyToDevice = PaintTest::ScaleMove(0.01);

// Paints the pattern into a new image on every call, so samples cannot build up on one another.
// The position is in pixels, not in world units.
int AlphaAt(const CFill& transparency, int x, int y)
{
    Image image(16, 16);
    EXPECT_TRUE(image.Paint(transparency.CreatePattern(kTransparencyBounds, kTransparencyToDevice)));
    return int(image.Raw(x, y) >> 24);
}

// Pictures with white for clear, as paper textures are.
class WhiteClear : public CTransparencyBitmap {
public:
    bool IsWhiteTransparent() const override { return true; }
};

TEST(TransparencyTest, FlatLevelIsOpacityClampedWhenDrawn)
{
    struct Case { int level; int alpha; };
    const Case kCases[] = {{0, 0}, {64, 64}, {128, 128}, {255, 255}, {300, 255}, {-5, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        CTransparencyFlat flat(c.level);
        // The level is stored as given, even 300 or -5. The limit to 0..255 is applied when the
        // pattern is made.
        EXPECT_EQ(flat.GetLevel(), c.level);
        EXPECT_EQ(AlphaAt(flat, 5, 5), c.alpha);
    }
    // The transparency's own alpha scales its opacity.
    CTransparencyFlat half(200);
    half.SetAlpha(128);
    // 200 * 128 / 255 is 100.4, drawn as 100.
    EXPECT_EQ(AlphaAt(half, 5, 5), 100);
}

TEST(TransparencyTest, NoneNeedsNoMask)
{
    // A null pattern is the agreed sign that no mask is needed, so callers must check for it
    // before masking.
    EXPECT_FALSE(CTransparencyNone().CreatePattern(kTransparencyBounds, kTransparencyToDevice));
}

TEST(TransparencyTest, GradientRunsFromOpaqueToClearByDefault)
{
    CTransparencyLinear linear;
    linear.SetControls({0, 0}, {1600, 0});
    for (int x : {0, 7, 15}) {
        SCOPED_TRACE(x);
        // A pixel is sampled at its centre, hence the half. Pixel 0 gives 255 - 0.5 / 16 * 255,
        // about 247, and pixel 15 gives about 8.
        EXPECT_NEAR(AlphaAt(linear, x, 3), 255 - (x + 0.5) / 16 * 255, 2);
    }
    // Only opacity: colour channels stay empty.
    Image image(16, 16);
    image.Paint(linear.CreatePattern(kTransparencyBounds, kTransparencyToDevice));
    EXPECT_EQ(image.Raw(4, 4) & 0xFFFFFF, 0u);

    CTransparencyRadial radial;
    // The default keys must go first, or they would mix with the two added here.
    radial.Clear();
    radial.Add(CMonoColour(0), 0);
    radial.Add(CMonoColour(200), 10000);
    radial.SetControls({800, 800}, {1600, 800});
    // The centre is the corner shared by four pixels, so pixel (8, 8) is sampled about 0.7 pixels
    // out. On a radius of 8 that is 200 * 0.7 / 8, about 18.
    EXPECT_LE(AlphaAt(radial, 8, 8), 20);
    // This corner is about 10.6 pixels from the centre, beyond the radius of 8, and keeps the last
    // key's level.
    EXPECT_EQ(AlphaAt(radial, 0, 0), 200);
}

TEST(TransparencyTest, MaskingAFillLeavesItsOpacity)
{
    Image image(16, 16);
    const CFillSolid red(RGB(255, 0, 0), {});
    CTransparencyFlat flat(64);
    // Cairo takes its own reference to the source, so the temporary pattern may go at the end of
    // the statement.
    cairo_set_source(image.cr(), red.CreatePattern(kTransparencyBounds, kTransparencyToDevice).get());
    cairo_mask(image.cr(), flat.CreatePattern(kTransparencyBounds, kTransparencyToDevice).get());
    // Colours are stored multiplied by alpha: at opacity 64 (0x40) full red is stored as 0x40 as
    // well.
    EXPECT_EQ(image.Raw(2, 2), 0x40400000u);
}

TEST(TransparencyTest, PictureIntensityIsOpacity)
{
    // White, black / grey 128 at half alpha, grey 200; B, G, R, A.
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
    const std::uint8_t rows[2][8] = {{255, 255, 255, 255, 0, 0, 0, 255}, {128, 128, 128, 128, 200, 200, 200, 255}};
    // Rows are copied one at a time through GetRowData, so the test does not assume that they
    // follow each other without padding.
    for (int y = 0; y < 2; ++y)
        std::copy(rows[y], rows[y] + 8, bitmap->GetRowData(y));
    CTransparencyBitmap plain;
    EXPECT_FALSE(plain.CreatePattern(kTransparencyBounds, kTransparencyToDevice)) << "no picture: nothing masked";
    plain.SetBitmapForFill(bitmap);
    // One tile is 200 units, or 2 pixels, each way, so every picture pixel falls on exactly one
    // image pixel and can be read without blending.
    plain.SetControlsForTiling({0, 0}, {200, 0}, {0, 200});
    EXPECT_EQ(AlphaAt(plain, 0, 0), 255);
    EXPECT_EQ(AlphaAt(plain, 1, 0), 0);
    EXPECT_NEAR(AlphaAt(plain, 0, 1), 64, 1);   // level 128 of a half-transparent pixel
    EXPECT_EQ(AlphaAt(plain, 1, 1), 200);

    WhiteClear paper;
    paper.SetBitmapForFill(bitmap);
    paper.SetControlsForTiling({0, 0}, {200, 0}, {0, 200});
    // The override turns the scale round to 255 minus the level: white 255 gives 0, black gives
    // 255 and grey 200 gives 55.
    EXPECT_EQ(AlphaAt(paper, 0, 0), 0);
    EXPECT_EQ(AlphaAt(paper, 1, 0), 255);
    EXPECT_EQ(AlphaAt(paper, 1, 1), 55);
}

TEST(TransparencyTest, GreyScaleFlagMakesTheCachedPictureGrey)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGRA32);
    const std::uint8_t red[4] = {0, 0, 255, 255};
    std::copy(red, red + 4, bitmap->GetRowData(0));
    CTransparencyBitmap transparency;
    transparency.SetBitmapForFill(bitmap);
    transparency.UpdateCache();
    EXPECT_EQ(transparency.GetCachedBitmap().get(), bitmap.get()) << "nothing to change: the picture itself";
    transparency.SetGreyScale(true);
    // The cache is refreshed again after the flag changes and before it is read. The grey result
    // has to be a separate bitmap, since the source must stay red.
    transparency.UpdateCache();
    ASSERT_TRUE(transparency.GetCachedBitmap());
    EXPECT_EQ(transparency.GetCachedBitmap()->GetPixelARGB(0, 0), 0xFF4C4C4Cu);   // intensity of red: 76
    EXPECT_EQ(bitmap->GetPixelARGB(0, 0), 0xFFFF0000u) << "the picture itself is untouched";
}

} // namespace
