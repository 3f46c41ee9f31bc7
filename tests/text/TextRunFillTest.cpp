// Text painted with its own fill: a gradient text fill shades across the glyphs, on a render-context stack and
// on a render target alike, instead of painting them in one colour.
#include "textengine/LayoutFixture.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "text/TextFillAtt.h"
#include "text/TextRunRenderer.h"

#include <functional>

namespace {

using namespace Lettrix;

class TextRunFillTest : public PrivateFontsTest {};

// The mean red and blue of the inked (non-white) pixels in a stretch of columns.
struct InkMean {
    double red = 0.0;
    double blue = 0.0;
    int count = 0;
};

// Columns run from x0 up to but not including x1, and rows cover the whole height. With no ink in
// the stretch, count stays 0 and both means stay 0.0, which is why the test checks count before it
// trusts the colours.
InkMean MeanInk(const std::function<std::uint32_t(int, int)>& pixel, int x0, int x1, int height)
{
    InkMean mean;
    for (int x = x0; x < x1; ++x) {
        for (int y = 0; y < height; ++y) {
            const std::uint32_t p = pixel(x, y);
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            // The limit is a channel sum of 600 out of 765. Pure red sums to 255 and red blended
            // half with white, (255, 128, 128), to 511, so both count; a faint (255, 200, 200)
            // sums to 655 and is left out, since near-white pixels would pull red and blue
            // together.
            if (r + g + b > 3 * 200)
                continue;   // paper, or the faint edge of a glyph
            mean.red += r;
            mean.blue += b;
            ++mean.count;
        }
    }
    if (mean.count > 0) {
        mean.red /= mean.count;
        mean.blue /= mean.count;
    }
    return mean;
}

// Where ink lies across the picture: the first and last inked columns.
std::pair<int, int> InkedColumns(const std::function<std::uint32_t(int, int)>& pixel, int width, int height)
{
    // The starting values are inverted, so a picture without ink returns {width, -1}. The caller's
    // check that last exceeds first + 40 then fails before any quarter is worked out.
    int first = width, last = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if ((pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(TextRunFillTest, AGradientTextFillShadesAcrossTheGlyphsOnEveryDrawingPath)
{
    // Four full blocks, 40 points, in a column of 200000 by 80000 units drawn at 250 by 100 pixels.
    textengine_test::LaidStory laid =
        textengine_test::MakeLaidStory(QString::fromUtf16(u"\u2588\u2588\u2588\u2588"), {4000, 4000, 196000, 76000},
                                       QStringLiteral("DejaVu Sans"), 40);
    OrvexGDI::CFillLinear gradient;
    OrvexGDI::ColourIntPairs keys;
    keys.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 0);
    keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), OrvexGDI::CColourIntPair::kMaxPos);
    gradient.SetColourIntPairs(keys);
    // The ramp runs along x in layout units, from the column's left edge at 4000 to 110000. At 800
    // units to a pixel that is about pixel 5 to pixel 137, so the blocks have to cover a good part
    // of it for both colours to show.
    gradient.SetControls({4000.0, 0.0}, {110000.0, 0.0});
    laid.story->ApplyGlyphDelta(0, laid.story->GetClientGlyphCount() + 1,
                                *CTextFillAtt::MakeFillDelta(GlyphAttFill, gradient));
    ASSERT_FALSE(laid.Lines().empty());
    const CSize size(250, 100);

    struct Path {
        const char* name;
        // Returns null when the drawing surface can't be made; the ASSERT_TRUE in the loop stops
        // the test there.
        std::function<CPtr<CLtBitmap>()> draw;
    };
    const Path paths[] = {
        {"render-context stack", [&] {
             OrvexGDI::CBitmapRC rc;
             if (!rc.Create(size, 32, CRect(0, 0, 200000, 80000)))
                 return CPtr<CLtBitmap>();
             // Ink is measured as anything that is not white, so the ground has to be white before
             // the text goes on.
             rc.Clear(RGB(255, 255, 255), 255);
             CPlainTextRenderer renderer(rc);
             renderer.VisitColumn(*laid.column);
             return CPtr<CLtBitmap>(rc.GetBitmap());
         }},
        {"render target", [&] {
             CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size, 0, true, false);
             if (!target)
                 return CPtr<CLtBitmap>();
             // The bitmap context takes its mapping from the rectangle given to Create, whereas
             // the target needs it as a transform. Both factors are 0.00125, or 800 units to a
             // pixel, so the two paths draw at the same scale and share the checks below.
             target->SetViewTransform(O2DLtGeneral(250.0 / 200000.0, 0, 0, 0, 100.0 / 80000.0, 0));
             CPlainTextRendererTarget renderer(*target);
             renderer.VisitColumn(*laid.column);
             return target->GetBitmap();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const CPtr<CLtBitmap> bitmap = path.draw();
        ASSERT_TRUE(bitmap);
        const auto pixel = [&bitmap](int x, int y) { return bitmap->GetPixelARGB(x, y); };
        const auto [first, last] = InkedColumns(pixel, size.cx, size.cy);
        ASSERT_LT(first + 40, last) << "the blocks are drawn";
        // For example, ink from column 5 to 125 gives a quarter of 30: the left stretch is columns
        // 5 to 34 and the right one 95 to 125. The last column is itself inked, hence last + 1 as
        // the right stretch's open end.
        const int quarter = (last - first) / 4;
        const InkMean left = MeanInk(pixel, first, first + quarter, size.cy);
        const InkMean right = MeanInk(pixel, last - quarter, last + 1, size.cy);
        ASSERT_GT(left.count, 100);
        ASSERT_GT(right.count, 100);
        // The two expectations only work as a pair. One flat colour has the same mean at both
        // ends, so it could meet this one or the next but not both.
        EXPECT_GT(left.red, left.blue + 60) << "red where the gradient starts";
        EXPECT_GT(right.blue, right.red + 60) << "blue where it ends";
    }
}

} // namespace
