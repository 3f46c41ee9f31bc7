// The paper side of a spread's drawing: paper textures over layers, the page paper and the page hints' icons.
#include "LayerPictureSupport.h"
#include "PageModelTestSupport.h"
#include "support/GoldenPicture.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/AnimationOptions.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/DrawContext.h"

#include <algorithm>
#include <cstdint>
#include <functional>

using namespace OrvexGDI;
using namespace LayerPicture;
using namespace PageModelTest;

namespace {

// Opaque white as GetPixelARGB gives it, with the alpha in the top byte.
constexpr std::uint32_t kPaperDrawWhite = 0xFFFFFFFFu;

// A grain of grey levels: each texel's level changes along the row and down the column. A layer keeps its
// paper as a shared-bitmap transparency, on which white is clear: the grain's light texels let the drawing
// beneath show.
CTransparencyBitmap Grain()
{
    constexpr int kSide = 4;
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(kSide, kSide), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < kSide; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = 0; x < kSide; ++x) {
            // The levels are 0, 85, 170 and 255. Texel 3,2 gives 5 % 4 = 1 and so 85; each row is
            // the one above moved by one texel.
            const auto level = static_cast<std::uint8_t>(std::clamp(85 * ((x + y) % kSide), 0, 255));
            // Blue, green and red get the same level and the alpha byte is full, so the grey alone
            // carries the texture.
            std::fill(row + 4 * x, row + 4 * x + 3, level);
            row[4 * x + 3] = 255;
        }
    }
    CTransparencyBitmap grain;
    grain.SetBitmapForFill(bitmap);
    grain.SetDefaultControls(CFill::GetDefaultControlRect());
    return grain;
}

// A kPixels square target showing the spread's 64 000 units, drawn by draw through a draw context set up by
// options.
CPtr<CLtBitmap> Picture(const std::function<void(CDrawContext&)>& draw, const std::function<void(CDrawContext&)>& options = {})
{
    // Answers null when no target can be made, so callers check the picture before they read
    // pixels.
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
    if (!target)
        return nullptr;
    // As many units as pixels are shown, so a test can use the number given to Units directly as a
    // pixel coordinate.
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
    // Runs before the drawing, which reads these flags. Without options the context keeps its
    // defaults, and the tests use that to show that paper and hints are off unless asked for.
    if (options)
        options(*context);
    draw(*context);
    return target->GetBitmap();
}

// Blue beneath; on the left a red square whose texture gives it opacity, on the right one whose texture shades it.
CPtr<CSpread> TexturedSpread()
{
    // A new spread already has layers 0 and 1, which take the blue ground and the left square;
    // only the right square needs a layer of its own.
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->GetLayer(0)->AddObject(Square(Units(0, 0, 64, 64), RGB(0, 0, 255)));
    spread->GetLayer(1)->AddObject(Square(Units(4, 4, 30, 60), RGB(255, 0, 0)));
    CPtr<CLayer> shaded = MakePtr<CLayer>(QStringLiteral("Shaded"));
    shaded->AddObject(Square(Units(34, 4, 60, 60), RGB(255, 0, 0)));
    spread->AddLayer(shaded, false);
    const CTransparencyBitmap grain = Grain();
    // A quarter inch tile: 18 pixels at this zoom.
    spread->GetLayer(1)->SetPaperTexture(&grain, 0.25, 0);
    // The last argument decides how the same grain acts: 0 on the left layer changes the opacity,
    // 1 here darkens the colour and leaves the square opaque.
    shaded->SetPaperTexture(&grain, 0.25, 1);
    spread->AttachLayers();
    return spread;
}

// The starting values are the opposite ends of the range, so the first pixel replaces them.
struct Channels {
    int minRed = 255, maxRed = 0, maxBlue = 0;
};

// The reddest and least red pixel, and the bluest, within a rectangle of the spread (units).
Channels Extremes(const CLtBitmap& picture, const CRect& units)
{
    Channels c;
    // Dividing by kUnit turns units into pixels, which fits only the zoom that Picture sets up.
    // The right and bottom edges are not included.
    for (int y = units.top / kUnit; y < units.bottom / kUnit; ++y) {
        for (int x = units.left / kUnit; x < units.right / kUnit; ++x) {
            const std::uint32_t p = picture.GetPixelARGB(x, y);
            c.minRed = std::min(c.minRed, int((p >> 16) & 0xFF));
            c.maxRed = std::max(c.maxRed, int((p >> 16) & 0xFF));
            c.maxBlue = std::max(c.maxBlue, int(p & 0xFF));
        }
    }
    return c;
}

} // namespace

TEST(PaperDrawTest, APaperTextureLiesOverTheLayersDrawingOnly)
{
    CPtr<CSpread> spread = TexturedSpread();
    CPtr<CLtBitmap> picture = Picture([&](CDrawContext& c) { spread->Render(&c); });
    ASSERT_TRUE(picture);
    ExpectMatchesGolden(*picture, QStringLiteral("document/layer-paper-texture.png"), 2);
    // Pixel 62 lies right of both squares, which end at 60, so only the blue ground is there.
    EXPECT_EQ(picture->GetPixelARGB(62, 32), kBlue) << "the texture adds nothing where the layer draws nothing";
    // Left: where the texture is clear the blue beneath shows through the red; it is never darkened.
    const Channels left = Extremes(*picture, Units(5, 5, 29, 59));
    // The rectangle lies one pixel inside the square, which keeps its edges out of the result. A
    // high blue comes from the clear texels and a high red from the dense ones.
    EXPECT_GE(left.maxBlue, 200);
    EXPECT_GE(left.maxRed, 240);
    // Right: the red darkens towards black where the texture is clear, and nothing shows through.
    const Channels right = Extremes(*picture, Units(35, 5, 59, 59));
    EXPECT_LE(right.minRed, 40);
    // Any blue here would mean that the texture had made the square transparent as well.
    EXPECT_EQ(right.maxBlue, 0);
}

TEST(PaperDrawTest, TheClassicPathLaysTheSamePaperTexture)
{
    CPtr<CSpread> spread = TexturedSpread();
    const CPtr<CLayer> layer = spread->GetLayer(1);
    // The layer is drawn alone on an empty target, without the blue ground, so the alpha of a
    // pixel is the opacity the texture gave the square.
    CPtr<CLtBitmap> rendered = Picture([&](CDrawContext& c) { layer->RenderObjects(&c); });
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(kPixels, kPixels), 32, Units(0, 0, kPixels, kPixels)));
    layer->DrawObjects(&rc);
    ASSERT_TRUE(rendered);
    int least = 255, most = 0;
    // Samples every third pixel well inside the left square and compares only the alpha, allowing
    // a difference of 2 between the two ways of drawing.
    for (int y = 6; y < 58; y += 3) {
        for (int x = 6; x < 28; x += 3) {
            const std::uint32_t classic = rc.GetBitmap()->GetPixelARGB(x, y), target = rendered->GetPixelARGB(x, y);
            least = std::min(least, int(target >> 24));
            most = std::max(most, int(target >> 24));
            EXPECT_NEAR(int(classic >> 24), int(target >> 24), 2) << x << "," << y;
        }
    }
    // Without this spread of more than 100 the comparison could pass on two evenly filled squares.
    EXPECT_LT(least + 100, most) << "the texture varies the square's opacity";
}

TEST(PaperDrawTest, PaperTextureKeysRoundTrip)
{
    CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Grain"));
    const CTransparencyBitmap grain = Grain();
    layer->SetPaperTexture(&grain, 0.5, 2);
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(layer.get(), layer->GetRuntimeClassName());
    // The copy starts without texture, so what it has afterwards was read from the fork.
    CPtr<CLayer> copy = MakePtr<CLayer>();
    ASSERT_TRUE(copy->SetProperties(fork));
    EXPECT_EQ(copy->GetPaperTextureScale(), 0.5);
    EXPECT_EQ(copy->GetPaperTextureBlendModel(), 2);
    const auto* texture = dynamic_cast<const CTransparencyBitmap*>(copy->GetPaperTexture());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetControls(), grain.GetControls());
    ASSERT_TRUE(texture->GetBitmapForFill());
    // Texel 1,0 has level 85, neither black nor white, so an empty or plainly filled bitmap
    // wouldn't match it.
    EXPECT_EQ(texture->GetBitmapForFill()->GetPixelARGB(1, 0), grain.GetBitmapForFill()->GetPixelARGB(1, 0));

    // A layer read without the child loses its texture.
    CPtr<CLayer> plain = MakePtr<CLayer>(QStringLiteral("Plain"));
    CPtr<OCClassPropertySession> second = MakeSession(false, true);
    IClassProperty* node = second->GetFork("document", true);
    node->PutObject(plain.get(), plain->GetRuntimeClassName());
    // The same copy still has its texture and a scale of 0.5. The session resets what is missing,
    // so the texture goes and the scale returns to 1.
    ASSERT_TRUE(copy->SetProperties(node));
    EXPECT_EQ(copy->GetPaperTexture(), nullptr);
    EXPECT_EQ(copy->GetPaperTextureScale(), 1.0);
}

namespace {

// Three pages: two side by side, the third under the second.
CPtr<CSpread> PagedSpread()
{
    // The pages leave two corners of their common rectangle empty, at the lower left and the upper
    // right, which lets the tests see how far the paper reaches.
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(Units(4, 8, 30, 32)));
    spread->InsertPage(1, MakePtr<CPage>(Units(30, 8, 56, 32)));
    spread->InsertPage(2, MakePtr<CPage>(Units(30, 32, 56, 56)));
    return spread;
}

} // namespace

TEST(PaperDrawTest, ThePaperCoversThePagesWithLinesWhereTheyMeet)
{
    CPtr<CSpread> spread = PagedSpread();
    CPtr<CLtBitmap> picture =
        Picture([&](CDrawContext& c) { spread->RenderPaper(&c); }, [](CDrawContext& c) { c.SetDrawPages(true); });
    ASSERT_TRUE(picture);
    ExpectMatchesGolden(*picture, QStringLiteral("document/spread-paper.png"), 2);
    // Pixel 10,45 lies on none of the three pages, only in the rectangle around them, so the paper
    // fills the gaps too.
    EXPECT_EQ(picture->GetPixelARGB(10, 45), kPaperDrawWhite) << "the union of the pages is paper";
    EXPECT_EQ(picture->GetPixelARGB(2, 20) >> 24, 0u) << "outside it nothing";
    EXPECT_NE(picture->GetPixelARGB(30, 20), kPaperDrawWhite) << "a line between the pages side by side";
    // Below the first page there is no other page, yet the line at y 32 passes here: it runs
    // across the paper and not just between the second and third page.
    EXPECT_NE(picture->GetPixelARGB(10, 32), kPaperDrawWhite) << "a line across where a page lies under another";

    CPtr<CLtBitmap> off = Picture([&](CDrawContext& c) { spread->RenderPaper(&c); });
    ASSERT_TRUE(off);
    EXPECT_EQ(off->GetPixelARGB(10, 45) >> 24, 0u) << "no paper unless the context draws pages";
}

TEST(PaperDrawTest, TheClassicPaperIsDrawnInDevicePixels)
{
    CPtr<CSpread> spread = PagedSpread();
    for (const bool drawPages : {false, true}) {
        // A new bitmap for each pass, so the one without pages isn't judged on the paper of
        // another.
        CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(kPixels, kPixels), 32, Units(0, 0, kPixels, kPixels)));
        COGdiDrawContext context(&rc);
        context.SetDrawPages(drawPages);
        spread->DrawPaper(context);
        const std::uint32_t inside = rc.GetBitmap()->GetPixelARGB(10, 45);
        EXPECT_EQ(inside, drawPages ? kPaperDrawWhite : 0u);
        if (drawPages) {
            // A one-pixel line in the page outline colour, black, on one side or the other of x 30.
            const std::uint32_t left = rc.GetBitmap()->GetPixelARGB(29, 20), right = rc.GetBitmap()->GetPixelARGB(30, 20);
            // The mask drops the alpha, so only the colour has to be black. Either side is
            // accepted because the shared edge falls between the two pixels.
            EXPECT_TRUE((left & 0xFFFFFFu) == 0 || (right & 0xFFFFFFu) == 0) << std::hex << left << " " << right;
        }
    }
}

namespace {

// The four kinds in a row, and a kind without icon.
CPtr<CSpread> HintedSpread()
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    for (int kind = 0; kind < 5; ++kind) {
        CPtr<CPageHint> hint = MakePtr<CPageHint>();
        // The fifth hint gets type 9, which has no icon.
        hint->SetType(kind == 4 ? 9 : kind);
        // Two hints to a row, 32 units apart: kind 3 lands at 32,32. Kind 4 lands at 0,64, just
        // below the visible 64 units.
        hint->SetPosition(CPoint(kind % 2 * 32 * kUnit, kind / 2 * 32 * kUnit));
        spread->GetPageHints().GetHints().push_back(hint);
    }
    return spread;
}

} // namespace

TEST(PaperDrawTest, PageHintsShowTheirKindsIconAtItsOwnSize)
{
    CPtr<CSpread> spread = HintedSpread();
    const auto show = [](CDrawContext& c) { c.SetShowPageHints(true); };
    CPtr<CLtBitmap> picture = Picture([&](CDrawContext& c) { spread->RenderPageHints(&c); }, show);
    ASSERT_TRUE(picture);
    ExpectMatchesGolden(*picture, QStringLiteral("document/page-hints.png"), 2);
    for (const CPtr<CPageHint>& hint : spread->GetPageHints().GetHints())
        EXPECT_EQ(bool(hint->GetIcon()), hint->GetType() <= 3);

    CPtr<CLtBitmap> hidden = Picture([&](CDrawContext& c) { spread->RenderPageHints(&c); });
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetPixelARGB(16, 16), 0u) << "hints show only when the context asks";

    // Twice the zoom: the icons keep their pixel size.
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
    ASSERT_TRUE(target);
    // Half as many units on the same pixels doubles the zoom.
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels / 2, kPixels / 2)));
    CPtr<CDrawContext> zoomed = MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), nullptr, nullptr);
    zoomed->SetShowPageHints(true);
    spread->RenderPageHints(zoomed.get());
    CPtr<CLtBitmap> zoomedPicture = target->GetBitmap();
    // All three points lie in the first hint's icon. That hint sits at the origin, which the zoom
    // doesn't move, so equal pixels mean that the icon wasn't scaled.
    for (const CPoint& p : {CPoint(5, 5), CPoint(16, 16), CPoint(27, 20)})
        EXPECT_EQ(zoomedPicture->GetPixelARGB(p.x, p.y), picture->GetPixelARGB(p.x, p.y));
}

TEST(PaperDrawTest, TheClassicPageHintsMatchTheRenderedOnes)
{
    CPtr<CSpread> spread = HintedSpread();
    CPtr<CLtBitmap> rendered = Picture([&](CDrawContext& c) { spread->RenderPageHints(&c); },
                                       [](CDrawContext& c) { c.SetShowPageHints(true); });
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(kPixels, kPixels), 32, Units(0, 0, kPixels, kPixels)));
    COGdiDrawContext context(&rc);
    // Drawn once with the flag still off; the same bitmap is used again below, after the check
    // that it stayed empty.
    spread->DrawPageHints(context);
    EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(16, 16), 0u) << "off unless shown";
    context.SetShowPageHints(true);
    spread->DrawPageHints(context);
    ASSERT_TRUE(rendered);
    // The icons have to agree exactly, alpha included, and the first difference ends the test
    // instead of reporting hundreds.
    for (int y = 0; y < kPixels; y += 3) {
        for (int x = 0; x < kPixels; x += 3)
            ASSERT_EQ(rc.GetBitmap()->GetPixelARGB(x, y), rendered->GetPixelARGB(x, y)) << x << "," << y;
    }
}

TEST(PaperDrawTest, ThePaperHasTheAnimationOptionsBackgroundColour)
{
    CVantilDoc doc;
    doc.GetAnimationOptions().SetBackgroundColour(RGB(0, 128, 255));
    CPtr<CSpread> spread = PagedSpread();
    // The colour belongs to the document, so the spread has to be inserted before its paper can
    // take it.
    doc.InsertSpread(0, spread);
    CPtr<CLtBitmap> picture =
        Picture([&](CDrawContext& c) { spread->RenderPaper(&c); }, [](CDrawContext& c) { c.SetDrawPages(true); });
    ASSERT_TRUE(picture);
    // Red 0, green 128 and blue 255 read back as 00, 80 and FF behind a full alpha. The pixel is
    // away from the lines between the pages.
    EXPECT_EQ(picture->GetPixelARGB(10, 45), 0xFF0080FFu);
}
