// A known face's metrics, cmap, advances and glyph outlines.
#include "PrivateFontConfig.h"

#include "platform/fonts/FontFace.h"
#include "platform/fonts/OsFontMetrics.h"
#include "platform/fonts/UnicodeCMap.h"

#include <algorithm>

namespace {

struct OutlineBox {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    int contours = 0;
};

OutlineBox BoxOfOutline(const OCGlyphOutline& outline)
{
    OutlineBox box;
    for (const OCGlyphOutline::Point& p : outline.points) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    box.contours = int(std::count(outline.ops.begin(), outline.ops.end(), OCGlyphOutline::Op::Close));
    return box;
}

TEST(FaceMetricsTest, AKnownFaceAnswersItsMetrics)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(kDejaVuSansFile);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(face->GetFullName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(face->GetWeight(), 400);
    EXPECT_FALSE(face->IsItalic());
    const OCFaceMetrics& m = face->GetMetrics();
    EXPECT_EQ(m.unitsPerEm, 2048);
    EXPECT_EQ(m.ascent, 1901);   // the OS/2 Windows ascent and descent
    EXPECT_EQ(m.descent, 483);
    EXPECT_LT(m.underlinePosition, 0);
    EXPECT_GT(m.underlineThickness, 0);
    EXPECT_GT(m.strikePosition, 0);
    EXPECT_EQ(face, OCFontFace::Open(kDejaVuSansFile));   // shared per process
    EXPECT_NE(face, OCFontFace::Open(kDejaVuSansFile, 0, true, false));
}

TEST(FaceMetricsTest, TheCMapGoesBothWays)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(kDejaVuSansFile);
    ASSERT_TRUE(face);
    OCTrueTypeUnicodeCMap cmap;
    ASSERT_TRUE(cmap.Load(*face));
    EXPECT_EQ(cmap.GetGlyphCount(), face->GetGlyphCount());
    for (char32_t ch : {U'A', U'z', U'\u00E9', U'\u20AC'}) {
        const unsigned glyph = face->GetGlyphIndex(ch);
        ASSERT_NE(glyph, 0u);
        EXPECT_EQ(cmap.GetGlyph(ch), glyph);
        EXPECT_EQ(cmap.GetChar(glyph), ch);
    }
    EXPECT_EQ(cmap.GetGlyph(U'\u0915'), 0u);   // no Devanagari in this face
    EXPECT_EQ(face->GetGlyphIndex(U'\u0915'), 0u);
    EXPECT_EQ(cmap.GetChar(0), 0u);
}

TEST_F(PrivateFontsTest, UnicodeRangesComeFromTheFacesCoverage)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(UsePrivateFontConfig() + QStringLiteral("/Lohit-Devanagari.ttf"));
    ASSERT_TRUE(face);
    std::vector<std::pair<char32_t, char32_t>> ranges;
    const int count = OCGetFontUnicodeRanges(*face, &ranges);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, int(ranges.size()));
    const auto covers = [&](char32_t ch) {
        return std::any_of(ranges.begin(), ranges.end(), [ch](const auto& r) { return r.first <= ch && ch <= r.second; });
    };
    EXPECT_TRUE(covers(U'\u0915'));
    EXPECT_FALSE(covers(U'\u0633'));
    EXPECT_TRUE(std::is_sorted(ranges.begin(), ranges.end()));
}

TEST(FaceMetricsTest, OutlinesMatchTheGlyphsInkAndFollowSyntheticStyles)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(kDejaVuSansFile);
    const CPtr<OCFontFace> slanted = OCFontFace::Open(kDejaVuSansFile, 0, false, true);
    const CPtr<OCFontFace> bolder = OCFontFace::Open(kDejaVuSansFile, 0, true, false);
    ASSERT_TRUE(face && slanted && bolder);
    const double em = 2048.0;   // one font unit per unit

    // "I" is a plain bar: one contour of lines, exactly the ink box, standing on the baseline (y down).
    const unsigned bar = face->GetGlyphIndex(U'I');
    const OCGlyphOutline outline = face->GetOutline(bar, em);
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(std::count(outline.ops.begin(), outline.ops.end(), OCGlyphOutline::Op::CubicTo), 0);
    const OutlineBox box = BoxOfOutline(outline);
    const auto [bearing, ink] = face->GetHorizontalInk(bar);
    EXPECT_EQ(box.contours, 1);
    EXPECT_DOUBLE_EQ(box.left, bearing);
    EXPECT_DOUBLE_EQ(box.right, bearing + ink);
    EXPECT_DOUBLE_EQ(box.bottom, 0.0);
    EXPECT_LT(box.top, -1000.0);

    // "o" is two contours of curves; at half the em the outline is half the size.
    const unsigned o = face->GetGlyphIndex(U'o');
    const OCGlyphOutline round = face->GetOutline(o, em);
    EXPECT_EQ(BoxOfOutline(round).contours, 2);
    EXPECT_GT(std::count(round.ops.begin(), round.ops.end(), OCGlyphOutline::Op::CubicTo), 0);
    const OCGlyphOutline half = face->GetOutline(o, em / 2);
    ASSERT_EQ(half.points.size(), round.points.size());
    for (size_t i = 0; i < half.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(half.points[i].x * 2, round.points[i].x);
        EXPECT_DOUBLE_EQ(half.points[i].y * 2, round.points[i].y);
    }

    // Synthetic italic shears the top of the bar right; synthetic bold widens the ink, not the advance.
    const OutlineBox leaning = BoxOfOutline(slanted->GetOutline(bar, em));
    EXPECT_NEAR(leaning.right, box.right - box.top * OCFontFace::kSyntheticSlant, 1e-9);
    const OutlineBox heavy = BoxOfOutline(bolder->GetOutline(bar, em));
    EXPECT_GT(heavy.right - heavy.left, box.right - box.left);
    EXPECT_EQ(bolder->GetAdvance(bar), face->GetAdvance(bar));

    EXPECT_TRUE(face->GetOutline(face->GetGlyphIndex(U' '), em).empty());
    EXPECT_TRUE(face->GetOutline(unsigned(face->GetGlyphCount()) + 5, em).empty());
    EXPECT_EQ(face->GetAdvance(unsigned(face->GetGlyphCount()) + 5), 0);
}

TEST_F(PrivateFontsTest, LogFontMetricsScaleToTheLogFontsHeight)
{
    using Lettrix::COsFontMetrics;
    // 20 points (em) at 1000 units per point; a positive height is the cell, ascent plus descent.
    const CPtr<COsFontMetrics> em = Lettrix::COsFontMetricsManager::Instance().Get(
        OCMakeLogFont(QStringLiteral("DejaVu Sans"), 400, false, -20000));
    ASSERT_TRUE(em && em->GetFont().GetFace());
    EXPECT_DOUBLE_EQ(em->GetEmSize(), 20000.0);
    EXPECT_NEAR(em->GetAscent(), 1901 * 20000.0 / 2048, 1e-6);
    EXPECT_NEAR(em->GetInternalLeading(), (1901 + 483 - 2048) * 20000.0 / 2048, 1e-6);
    const COsFontMetrics cell(OCMakeLogFont(QStringLiteral("DejaVu Sans"), 400, false, 2384));
    EXPECT_NEAR(cell.GetEmSize(), 2048.0, 1e-9);
    EXPECT_EQ(Lettrix::COsFontMetricsManager::Instance().Get(OCMakeLogFont(QStringLiteral("DejaVu Sans"), 400, false, -20000)), em);

    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(em->GetABCWidths(U'W', a, b, c));
    const CPtr<OCFontFace>& face = em->GetFont().GetFace();
    EXPECT_NEAR(a + b + c, face->GetAdvance(face->GetGlyphIndex(U'W')) * 20000.0 / 2048, 1e-6);
    EXPECT_GT(b, 0.0);
    EXPECT_FALSE(em->GetABCWidths(U'\u0915', a, b, c));
    EXPECT_EQ(a + b + c, 0.0);
}

} // namespace
