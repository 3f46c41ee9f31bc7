// How the paragraphs of text on a path spread over its curves: the first N - 1 paragraphs end their own lines,
// the rest run on in the last line after a space, and plain layouts keep every paragraph on its own line.
#include "textengine/LayoutFixture.h"

#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/textengine/Glyph.h"
#include "text/CurveTextFieldExpander.h"
#include "text/TextAtt.h"

#include <memory>

namespace {

using namespace Lettrix;

// Checks where lines break when a layout carries a CCurveTextFieldExpander, first on bare laid
// stories and then through the objects that put text on a path. The tests choose an expander,
// compose the layout again and compare the glyph ranges and positions of its lines; the paragraphs
// in the story must come through unchanged. The last test goes the whole way round: art text is
// fitted to a path and composed as one line, then converted back and composed as three.
class CurveTextFieldExpanderTest : public PrivateFontsTest {};

// The composed lines as (first glyph, end glyph, baseline).
struct ComposedLine {
    int first;
    int end;
    double baseline;
};

std::vector<ComposedLine> ComposedLines(textengine_test::LaidStory& laid)
{
    // Callers set the artistic flag and the expander just before this, so the lines are composed
    // anew before they are read.
    laid.layout->Compose(true);
    std::vector<ComposedLine> lines;
    for (const CLinePart& line : laid.Lines())
        lines.push_back({line.GetFirst(), line.GetEnd(), line.GetBaselinePos().y});
    return lines;
}

TEST_F(CurveTextFieldExpanderTest, ParagraphsAfterTheLastCurveRunOnInOneLine)
{
    struct Case {
        const char* name;
        const char16_t* text;
        int curves;           // 0: the plain expander
        std::vector<std::pair<int, int>> lines;   // first and end glyph of each line
    };
    // Ranges are half open and every paragraph end counts as a glyph. "ab\ncd\nef" has its ends at
    // 2, 5 and 8, the last one being the story's own, hence 0-3, 3-6 and 6-9. In "ab\ncd\n" the
    // typed end at 5 closes the run-on line, and the empty paragraph after it keeps a line of its
    // own, 6-7.
    const Case cases[] = {
        {"plain: a line per paragraph", u"ab\ncd\nef", 0, {{0, 3}, {3, 6}, {6, 9}}},
        {"one curve: everything in one line", u"ab\ncd\nef", 1, {{0, 9}}},
        {"two curves: the first paragraph alone, then the rest", u"ab\ncd\nef", 2, {{0, 3}, {3, 9}}},
        {"as many curves as paragraphs", u"ab\ncd\nef", 3, {{0, 3}, {3, 6}, {6, 9}}},
        {"a closing paragraph end adds no space", u"ab\ncd\n", 1, {{0, 6}, {6, 7}}},
        {"one paragraph", u"abc", 1, {{0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        textengine_test::LaidStory laid =
            textengine_test::MakeLaidStory(QString::fromUtf16(c.text), {0, 0, 400000, 400000});
        laid.layout->SetIsArtistic(true);
        // With 0 curves no expander is set, so that case measures the layout's default one.
        if (c.curves > 0)
            laid.layout->SetFieldExpander(std::make_unique<CCurveTextFieldExpander>(c.curves));
        const std::vector<ComposedLine> lines = ComposedLines(laid);
        // This has to stop the test, since the loop indexes the expected lines by the composed
        // count.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].first, c.lines[i].first) << "line " << i;
            EXPECT_EQ(lines[i].end, c.lines[i].second) << "line " << i;
        }
        EXPECT_EQ(laid.story->GetText(), QString::fromUtf16(c.text)) << "the story itself is not changed";
    }
}

TEST_F(CurveTextFieldExpanderTest, ARunOnParagraphFollowsOnTheSameBaselineAfterASpace)
{
    // The two stories differ only at index 2, a space in one and a paragraph end in the other, so
    // "c" is glyph 3 and "d" glyph 4 in both.
    textengine_test::LaidStory plain = textengine_test::MakeLaidStory(QStringLiteral("ab cd"), {0, 0, 400000, 400000});
    textengine_test::LaidStory runOn = textengine_test::MakeLaidStory(QStringLiteral("ab\ncd"), {0, 0, 400000, 400000});
    for (textengine_test::LaidStory* laid : {&plain, &runOn})
        laid->layout->SetIsArtistic(true);
    runOn.layout->SetFieldExpander(std::make_unique<CCurveTextFieldExpander>(1));
    plain.layout->Compose(true);
    runOn.layout->Compose(true);
    ASSERT_EQ(runOn.Lines().size(), 1u);
    const CLinePart& a = plain.Lines()[0];
    const CLinePart& b = runOn.Lines()[0];
    // "cd" stands where it stands after a typed space.
    for (int i : {3, 4}) {
        const auto x = a.GetGlyphPos(i);
        const auto y = b.GetGlyphPos(i);
        ASSERT_TRUE(x && y);
        EXPECT_NEAR(y->x, x->x, 1.0) << i;
        EXPECT_NEAR(y->y, x->y, 1.0) << i;
    }
    // A copied layout keeps the expander; the plain one comes back when none is given.
    EXPECT_NE(dynamic_cast<const CCurveTextFieldExpander*>(&runOn.layout->Clone(true)->GetFieldExpander()), nullptr);
    // The change of expander shows in the lines only after another Compose; "ab\ncd" then breaks
    // in two again.
    runOn.layout->SetFieldExpander(nullptr);
    runOn.layout->Compose(true);
    EXPECT_EQ(runOn.Lines().size(), 2u);
}

TEST_F(CurveTextFieldExpanderTest, TextOnAPathReadsItsParagraphsAsOneLineAndStraightTextSplitsThemAgain)
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("first\nsecond\nthird"));
    CStory& story = art->GetTextAtts()->GetStory();
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, 12000));
    // The path is a single curve, so index 0 is its only text curve and all three paragraphs must
    // share it.
    O2DCurve curve;
    curve.StartCurve(CPoint(0, 0));
    curve.AddLine(CPoint(400000, 0));
    O2DPolyCurve path;
    path.Add(curve);
    auto curved = MakePtr<CCurveTextDo>();
    curved->FitTextToPath(*art, nullptr, path);
    curved->SetFirstCurve(0);
    const auto record = curved->GetTextCurve(0);
    ASSERT_TRUE(record && record->TextAtts);
    CTextAtt& run = *record->TextAtts;
    {
        // The lock covers composing and reading the lines, and the inner block gives it up before
        // the conversion below.
        const auto guard = run.Lock();
        run.Compose();
        ASSERT_EQ(run.GetColumn().Lines().size(), 1u) << "one line along the path, not three stacked";
        EXPECT_EQ(run.GetStory().GetParagraphCount(), 3) << "the paragraphs themselves stay";
    }
    const CPtr<CArtTextDo> straight = curved->ConvertToArtisticText(true);
    ASSERT_TRUE(straight);
    CTextAtt& text = *straight->GetTextAtts();
    const auto guard = text.Lock();
    text.Compose();
    EXPECT_EQ(text.GetColumn().Lines().size(), 3u);
}

} // namespace
