// Text drawn through render contexts and render targets: fonts, glyph runs, alignment boxes.
#include "platform/gdi/BitmapRC.h"
#include "BrushTestSupport.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/VectorRenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/Shaper.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace OrvexGDI;

constexpr COLORREF kTextRed = RGB(255, 0, 0);
// Negated by default in Font(), which makes it an em height. Used with its positive sign in the
// first test it is a cell height.
constexpr int kEm = 20000;   // 20 pixels at 1000 units a pixel

// The sign of the height picks what it measures: negative is the em, positive is the whole cell
// from ascent to descent. Most tests take the default, so 20000 units come out as a 20 pixel em in
// the contexts and targets below.
CPtr<CGDIFont> Font(int height = -kEm) { return CGDIFont::CreatePointFont(height, QStringLiteral("DejaVu Sans")); }

// 120 x 40 pixels showing 120000 x 40000 world units.
std::unique_ptr<CBitmapRC> Context()
{
    // The context maps 120000 units onto 120 pixels, so world coordinates divide by 1000 to give
    // pixels. The pixel positions expected by the tests depend on that ratio; change the size and
    // the world rectangle together.
    auto rc = std::make_unique<CBitmapRC>();
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed Create is
    // recorded here and the context is still handed back.
    EXPECT_TRUE(rc->Create(CSize(120, 40), 32, CRect(0, 0, 120000, 40000)));
    return rc;
}

// Pixels with any ink, as a box in pixels (empty when none).
CRect InkBox(CLtBitmap& bitmap)
{
    // The box starts inside out, so the first inked pixel sets all four sides through min and max.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            // The top byte is alpha. Any non-zero value counts, so faint anti-aliased edge pixels
            // widen the box too, which is why the tests allow a pixel or two of tolerance.
            if (bitmap.GetPixelARGB(x, y) >> 24) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive: a single inked pixel at (3, 5) gives the box (3,
                // 5, 4, 6).
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    // An untouched left side means that no pixel had ink. The inside-out box is replaced by an
    // empty one so that callers can use IsRectEmpty and take widths without overflow.
    return box.left == INT_MAX ? CRect() : box;
}

// Gives the font's glyph index for the first character of the text, or 0 when there are no glyphs.
// Index 0 is also the missing-glyph slot of a font, so callers must treat 0 as failure.
unsigned GlyphOf(const CGDIFont& font, const char* utf8)
{
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // A length of -1 means the text ends at its null byte. Because glyphs goes in as null, cairo
    // allocates the array, and it has to be released with cairo_glyph_free after the index is
    // read. The cluster outputs are not wanted, hence the three nulls.
    cairo_scaled_font_text_to_glyphs(font.GetLayoutFont(), 0, 0, utf8, -1, &glyphs, &count, nullptr, nullptr, nullptr);
    const unsigned index = count > 0 ? unsigned(glyphs[0].index) : 0;
    cairo_glyph_free(glyphs);
    return index;
}

} // namespace

TEST(GDIFontTest, HeightsAndFaces)
{
    const CPtr<CGDIFont> em = Font(-kEm);
    // A negative height is taken as the em itself, so the comparison is exact rather than within a
    // font-dependent tolerance.
    EXPECT_DOUBLE_EQ(em->GetEmHeight(), kEm);
    // Ascent and descent come from the face's own metrics, so only loose bounds are set.
    EXPECT_GT(em->GetAscent(), 0.5 * kEm);
    EXPECT_GT(em->GetDescent(), 0.0);
    // A positive height is the cell: ascent plus descent.
    const CPtr<CGDIFont> cell = Font(kEm);
    EXPECT_NEAR(cell->GetAscent() + cell->GetDescent(), kEm, 1e-6 * kEm);
    // In this face ascent plus descent is more than one em. Fitting both into 20000 units
    // therefore leaves an em smaller than 20000.
    EXPECT_LT(cell->GetEmHeight(), kEm);
    // The dialog face callers name is the desktop's sans-serif face.
    EXPECT_EQ(CGDIFont::CreatePointFont(-100, QStringLiteral("MS Shell Dlg"))->GetFamily(), QStringLiteral("sans-serif"));
    const CPtr<CGDIFont> bold = CGDIFont::CreatePointFont(-100, QStringLiteral("DejaVu Serif"), 700, true);
    EXPECT_TRUE(bold->IsBold());
    EXPECT_TRUE(bold->IsItalic());
    EXPECT_EQ(bold->GetFaceName(), QStringLiteral("DejaVu Serif"));
}

TEST(TextOutTest, DrawsOnTheBaselineWithTheBrush)
{
    auto rc = Context();
    // The sessions are declared after the context they work on, so they are destroyed before it.
    // Keep that order.
    CBrushSession brush(*rc, SolidBrush(kTextRed));
    CFontSession font(*rc, Font());
    // The point is the pen's start on the baseline: 10 pixels in and 30 pixels down. Null glyphs
    // and advances leave both to be worked out from the text.
    const CRect box = rc->TextOutW(POINT{10000, 30000}, QStringLiteral("HH"), nullptr, nullptr);
    const CRect ink = InkBox(*rc->GetBitmap());
    ASSERT_FALSE(ink.IsRectEmpty());
    // Capitals stand on the baseline (y 30 px) and start at the origin.
    EXPECT_NEAR(ink.bottom, 30, 1);
    // The first H has a small blank margin before its stem, so ink begins slightly right of the
    // origin at pixel 10. The tolerance accepts 9 to 13.
    EXPECT_NEAR(ink.left, 11, 2);
    // With the baseline at 30, a top above 18 means the capitals are more than 12 pixels tall, a
    // plausible height for a 20 pixel em.
    EXPECT_LT(ink.top, 18);
    EXPECT_EQ(box.left, 10000);
    // The returned box is in world units and the ink box in pixels, hence the factor of 1000. The
    // box may end up to 2 pixels short of the last inked column.
    EXPECT_GT(box.right, ink.right * 1000 - 2000);
    // The box reaches above the capitals, so its top is not simply the top of the ink.
    EXPECT_LT(box.top, ink.top * 1000);
    // TextSolid red where the ink is full.
    bool sawRed = false;
    // Row 24 lies inside the letters, between their top (above 18) and the baseline at 30. Edge
    // pixels are only partly covered, so the scan looks for at least one pixel of full, opaque
    // red.
    for (int x = ink.left; x < ink.right; ++x)
        sawRed = sawRed || rc->GetBitmap()->GetPixelARGB(x, 24) == 0xFFFF0000u;
    EXPECT_TRUE(sawRed);
}

TEST(TextOutTest, GlyphIdsAndAdvancesPlaceTheRun)
{
    const CPtr<CGDIFont> f = Font();
    const WORD h = WORD(GlyphOf(*f, "H"));
    // With index 0 the run would show the missing-glyph shape or nothing, and the ink checks below
    // would say nothing about placing an H.
    ASSERT_NE(h, 0);
    // Glyph ids of another text, spaced by the caller: 60 px apart.
    const WORD glyphs[2] = {h, h};
    // The first advance carries the pen from 10000 to 70000. The last is 0, so the width of the
    // returned box is the plain sum, 60000, with no share for the second letter's own width.
    const int advances[2] = {60000, 0};
    auto rc = Context();
    CBrushSession brush(*rc, SolidBrush(kTextRed));
    CFontSession font(*rc, f);
    const int options = CRenderContextStack::TextGlyphIndex | CRenderContextStack::TextAdvances;
    // The string is two characters long to match the two glyphs, but its letters are not what gets
    // drawn: with the glyph index flag the ids in the array decide the shapes.
    const CRect box = rc->TextOutW(POINT{10000, 30000}, QStringLiteral("xy"), glyphs, advances, CRect(), options);
    EXPECT_EQ(box.Width(), 60000);
    const CRect ink = InkBox(*rc->GetBitmap());
    EXPECT_NEAR(ink.left, 11, 2);
    EXPECT_GT(ink.right, 80);   // the second H starts at x 70
    // Column 45 lies well past the first H, which starts at 10, and before the second at 70. Row
    // 24 crosses both letters, so ink here would mean the caller's spacing was ignored.
    EXPECT_EQ(rc->GetBitmap()->GetPixelARGB(45, 24) >> 24, 0u);   // nothing between them
}

TEST(TextOutTest, BoxFlagsAlignAboutThePoint)
{
    auto rc = Context();
    CFontSession font(*rc, Font());
    // Without flags the point is the top left corner of the box. The width and height measured
    // here are the base from which the aligned positions are worked out.
    const CRect plain = rc->TextOutBBox(POINT{60000, 20000}, QStringLiteral("Mivora"), 0);
    const int w = plain.Width(), h = plain.Height();
    ASSERT_GT(w, 0);
    EXPECT_EQ(plain.TopLeft(), CPoint(60000, 20000));
    struct Case { int flags; int left; int top; };
    // Each flag moves the box by half or all of its own size: a box 50000 wide would start at
    // 35000 when centred on 60000 and at 10000 when right-aligned. Two cases carry the extra bits
    // 0x10 and 0x20, which must not disturb the position given by the named flags.
    const Case kCases[] = {
        {CRenderContextStack::TextHCentre, 60000 - w / 2, 20000},
        {CRenderContextStack::TextRight, 60000 - w, 20000},
        {CRenderContextStack::TextVCentre, 60000, 20000 - h / 2},
        {CRenderContextStack::TextBottom | 0x10, 60000, 20000 - h},
        {CRenderContextStack::TextHCentre | CRenderContextStack::TextVCentre | 0x20, 60000 - w / 2, 20000 - h / 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.flags);
        const CRect box = rc->TextOutBBox(POINT{60000, 20000}, QStringLiteral("Mivora"), c.flags);
        // Halving an odd width or height rounds, so the sides may differ by 2 units, far less than
        // a pixel.
        EXPECT_NEAR(box.left, c.left, 2);
        EXPECT_NEAR(box.top, c.top, 2);
        EXPECT_NEAR(box.Width(), w, 2);
    }
    // Measuring draws nothing.
    EXPECT_TRUE(InkBox(*rc->GetBitmap()).IsRectEmpty());
}

TEST(TextTargetTest, DrawTextPosAndBoxOnBitmapAndPdf)
{
    const CPtr<CGDIFont> f = Font();
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(120, 80));
    ASSERT_TRUE(target);
    // The scale of 0.001 gives this target the same 1000 units a pixel as Context(), so 60000
    // lands on pixel 60.
    target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
    const CRect measured = target->CalculateDrawTextBBox(POINT{60000, 10000}, QStringLiteral("Top"), f,
                                                         IRenderTarget::TextHCentre | IRenderTarget::TextTop);
    EXPECT_EQ(measured.top, 10000);
    // The centre is taken in floating point, so an odd sum does not lose its half.
    EXPECT_NEAR((measured.left + measured.right) / 2.0, 60000, 2);
    target->DrawTextPos(POINT{60000, 10000}, QStringLiteral("Top"), nullptr, SolidBrush(kTextRed), nullptr, f, nullptr,
                        IRenderTarget::TextHCentre | IRenderTarget::TextTop);
    // Two words that do not fit side by side in 50 px wrap onto two lines of the box.
    target->DrawTextBBox(CRect(0, 40000, 50000, 80000), QStringLiteral("Word Word"), SolidBrush(kTextRed), nullptr, f,
                         IRenderTarget::TextLeft | IRenderTarget::TextTop | 0x500);
    const CPtr<CLtBitmap> bitmap = target->GetBitmap();
    ASSERT_TRUE(bitmap);
    // The crop keeps the wrapped words out of the ink box. It starts at the bitmap's origin, so
    // its pixel positions need no shifting.
    const CRect top = InkBox(*bitmap->CloneRect(CRect(0, 0, 120, 40)));
    EXPECT_GE(top.top, 10);
    EXPECT_NEAR((top.left + top.right) / 2.0, 60, 3);
    int linesWithInk = 0;
    for (int band : {0, 1}) {
        // Band 0 starts at row 40 and is sampled over rows 44 to 56; band 1 starts at 63 and is
        // sampled over 67 to 79. Leaving out the first 4 rows and stopping after 12 keeps each
        // sample within its own line. Had the words stayed on one line, the second sample would be
        // empty.
        const int y0 = 40 + band * 23;   // one line is ascent plus descent, about 23 px
        linesWithInk += !InkBox(*bitmap->CloneRect(CRect(0, y0 + 4, 50, y0 + 16))).IsRectEmpty();
    }
    EXPECT_EQ(linesWithInk, 2);

    CPtr<VectorRenderTarget> pdf = VectorRenderTarget::CreateInMemory(VectorRenderTarget::Pdf, CSize(120, 80));
    ASSERT_TRUE(pdf);
    pdf->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
    pdf->DrawTextPos(POINT{10000, 30000}, QStringLiteral("Mivora"), nullptr, SolidBrush(kTextRed), nullptr, f, nullptr);
    // The document is read after Finish has completed it; the checks on its bytes rely on that
    // order.
    ASSERT_TRUE(pdf->Finish());
    EXPECT_TRUE(pdf->GetData().startsWith("%PDF-"));
    // A floor on the size, so that a bare header does not pass as a drawn page.
    EXPECT_GT(pdf->GetData().size(), 600);
}

TEST(GDIFontTest, FirstUseFromTwoThreadsAtOnce)
{
    // The face is resolved lazily: render threads may be the first to ask.
    const CPtr<CGDIFont> f = Font();
    // Each thread writes its own element and both are joined before the values are read, so the
    // lazy lookup in the shared font is the one thing the threads contend for.
    double widths[2] = {0.0, 0.0};
    std::thread a([&] { widths[0] = f->GetAscent() + f->GetDescent(); });
    std::thread b([&] { widths[1] = f->GetAscent() + f->GetDescent(); });
    a.join();
    b.join();
    EXPECT_GT(widths[0], 0.0);
    // Exact equality is intended: both threads must see the same finished face, whichever came
    // first.
    EXPECT_EQ(widths[0], widths[1]);
}

TEST(TextOutTest, TextIsShapedWithTheSharedFace)
{
    auto rc = Context();
    CFontSession font(*rc, Font());
    // Widths come from the measuring call, so nothing is drawn here and the ink check at the end
    // sees the ligature alone.
    const auto width = [&rc](const char16_t* text) {
        return rc->TextOutBBox(POINT{0, 20000}, QString::fromUtf16(text), 0).Width();
    };
    // Kerning pulls "AV" together.
    EXPECT_LT(width(u"AV"), width(u"A") + width(u"V") - 500);
    // Glyph ids from the shared face's shaping draw with the same face: the ligature's glyph has ink.
    OCShapeRun run;
    run.text = QStringLiteral("fi");
    // The face is resolved from the same font description that the context's font has, because a
    // glyph index means something only within the face it was shaped with.
    run.face = OCResolveFont(Font()->GetLogFont()).face;
    run.size = kEm;
    const std::vector<OCShapedGlyph> shaped = OCShape(run);
    // Two characters giving one glyph shows that the ligature was formed.
    ASSERT_EQ(shaped.size(), 1u);
    CBrushSession brush(*rc, SolidBrush(kTextRed));
    const WORD glyph = WORD(shaped[0].glyph);
    const int advance = int(shaped[0].xAdvance);
    rc->TextOutW(POINT{10000, 30000}, QStringLiteral("fi"), &glyph, &advance, CRect(),
                 CRenderContextStack::TextGlyphIndex | CRenderContextStack::TextAdvances);
    EXPECT_FALSE(InkBox(*rc->GetBitmap()).IsRectEmpty());
}

// PDF and SVG keep text as text: a font resource, glyph symbols; the same run as outlines (flag 64 on a
// context) leaves no font behind.
TEST(TextTargetTest, VectorOutputKeepsTextAsText)
{
    const CPtr<CGDIFont> f = Font();
    struct VectorCase {
        VectorRenderTarget::Kind format;
        const char* textMark;
    };
    // Each mark shows text kept as text: an embedded font program in the PDF, and references to
    // glyph symbols in the SVG. Letters turned into plain outlines would leave neither.
    const VectorCase kCases[] = {{VectorRenderTarget::Pdf, "/FontFile"}, {VectorRenderTarget::Svg, "#glyph"}};
    for (const VectorCase& c : kCases) {
        SCOPED_TRACE(c.textMark);
        CPtr<VectorRenderTarget> target = VectorRenderTarget::CreateInMemory(c.format, CSize(120, 80));
        ASSERT_TRUE(target);
        target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
        target->DrawTextPos(POINT{10000, 30000}, QStringLiteral("Mivora"), nullptr, SolidBrush(kTextRed), nullptr, f,
                            nullptr);
        ASSERT_TRUE(target->Finish());
        EXPECT_TRUE(target->GetData().contains(c.textMark));
    }
}
