// Composition of stories into lines: breaks, wrapping modes, alignments, leading, indents, tabs, wrap shapes,
// overflow and overset, bidi order, glyph positions against hit tests, and re-composition after an edit.
#include "LayoutFixture.h"

#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontMap.h"
#include "platform/fonts/Shaper.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ParagraphShaper.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/TabStops.h"
#include "platform/textengine/Unit.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace Lettrix;
using textengine_test::LaidStory;
using textengine_test::MakeLaidStory;

// The expected positions rest on real glyph widths, so the tests need the fonts that the base
// class sets up.
class LayoutTest : public PrivateFontsTest {};

// The lines as their text, joined by '/': "aaa bbb/ccc".
QString LinesText(const LaidStory& laid)
{
    QStringList lines;
    for (const CLinePart& line : laid.Lines()) {
        QString text = laid.story->GetText(CLogRange(laid.story->gpos(line.GetFirst()), laid.story->gpos(line.GetEnd())));
        // Paragraph ends and line breaks are cut off, but trailing spaces stay, which is why a
        // line broken at a space reads "aaaa bbbb /cccc dddd".
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QChar(0x0B)))
            text.chop(1);
        lines << text;
    }
    return lines.join(QLatin1Char('/'));
}

// The position is used without a test, so the line must hold its own first glyph.
double FirstGlyphX(const CLinePart& line) { return line.GetGlyphPos(line.GetFirst())->x; }

void SetPara(LaidStory& laid, const CPtr<CParaAttsDelta>& delta)
{
    // The last index is included, so the delta reaches every paragraph of the story.
    laid.story->ApplyParaDelta(0, laid.story->GetParagraphCount() - 1, *delta);
}

struct CompositionCase {
    const char* name;
    const char16_t* text;
    CLayRect box;
    // May be null when the layout is tested as MakeLaidStory leaves it. The check has no such
    // choice and is called untested.
    std::function<void(LaidStory&)> setup;
    std::function<void(LaidStory&)> check;
};

// 12 pt DejaVu Sans: "aaaa " is about 36 000 units wide.
const CLayRect kNarrow {0, 0, 80000, 500000};
// Sizes are in thousandths of a point. Two four-letter words with their spaces take about 72 000
// units, so the narrow box of 80 000 holds two and not three, while this one holds all the short
// texts on a single line.
const CLayRect kWide {0, 0, 400000, 500000};

TEST_F(LayoutTest, CompositionCases)
{
    const CompositionCase kCases[] = {
        {"breaks at spaces", u"aaaa bbbb cccc dddd", kNarrow, nullptr,
         [](LaidStory& l) { EXPECT_EQ(LinesText(l), QStringLiteral("aaaa bbbb /cccc dddd")); }},
        {"a word wider than the line breaks inside", u"abcdefghijklmnopqrstuvwxyz", {0, 0, 60000, 500000}, nullptr,
         [](LaidStory& l) {
             // The exact break points are left open; what matters is that joining the pieces gives
             // the alphabet back, with no letter lost or doubled at a break.
             EXPECT_GE(l.Lines().size(), 2u);
             EXPECT_EQ(LinesText(l).remove(QLatin1Char('/')), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
         }},
        {"line break and paragraph end end lines", u"ab\u000Bcd\nef", kWide, nullptr,
         [](LaidStory& l) {
             EXPECT_EQ(LinesText(l), QStringLiteral("ab/cd/ef"));
             EXPECT_TRUE(l.Lines()[0].IsHardLineEnd());
             EXPECT_TRUE(l.Lines()[1].EndsParagraph());
             EXPECT_TRUE(l.Lines()[2].BeginsParagraph());
         }},
        {"mode 1 does not wrap and measures the widest line", u"aaaa bbbb cccc\nxx", kNarrow,
         [](LaidStory& l) { l.layout->SetColumnWrapping(ColumnWrapping::NoWrapMeasureWidest); },
         [](LaidStory& l) {
             EXPECT_EQ(LinesText(l), QStringLiteral("aaaa bbbb cccc/xx"));
             // The measure follows the widest line instead of the flow box, so with three words on
             // one line it passes the box's 80 000.
             EXPECT_NEAR(l.column->GetMeasure(), l.Lines()[0].GetWidthUsed(false), 1.0);
             EXPECT_GT(l.column->GetMeasure(), kNarrow.right);
         }},
        {"mode 2 keeps the flow box: the long line is overset", u"aaaa bbbb cccc", kNarrow,
         [](LaidStory& l) { l.layout->SetColumnWrapping(ColumnWrapping::NoWrapKeepFlowBox); },
         [](LaidStory& l) {
             EXPECT_EQ(l.Lines().size(), 1u);
             // Overset and overflowed are different things: here the whole text has a line but
             // sticks out of the box sideways, whereas overflowed means that some text got no line
             // in any column.
             EXPECT_TRUE(l.layout->IsOverset());
             EXPECT_FALSE(l.layout->IsOverflowed());
         }},
        {"mode 0 fits: neither overset nor overflowed", u"aaaa bbbb cccc", kNarrow, nullptr,
         [](LaidStory& l) {
             EXPECT_FALSE(l.layout->IsOverset());
             EXPECT_FALSE(l.layout->IsOverflowed());
         }},
        {"right alignment ends lines at the box's right", u"ab", kWide,
         [](LaidStory& l) { SetPara(l, Delta(ParaIntAlign, int(Align::Right))); },
         [](LaidStory& l) {
             const CLinePart& line = l.Lines()[0];
             EXPECT_NEAR(FirstGlyphX(line) + line.GetWidthUsed(false), kWide.right, 1.0);
         }},
        {"centre alignment splits the slack", u"ab", kWide,
         [](LaidStory& l) { SetPara(l, Delta(ParaIntAlign, int(Align::Centre))); },
         [](LaidStory& l) {
             const CLinePart& line = l.Lines()[0];
             EXPECT_NEAR(FirstGlyphX(line) * 2 + line.GetWidthUsed(false), kWide.right, 1.0);
         }},
        {"justified lines fill the measure, the last one does not", u"aa bb cc dd ee ff gg hh ii jj", {0, 0, 100000, 500000},
         [](LaidStory& l) {
             SetPara(l, Delta(ParaIntAlign, int(Align::Justify)));
             SetPara(l, Delta(ParaFloatMaxWordSpacing, 4.0));
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             ASSERT_GE(lines.size(), 2u);
             // The bound leaves out the last line, which ends the paragraph and keeps its natural
             // width.
             for (std::size_t i = 0; i + 1 < lines.size(); ++i)
                 EXPECT_NEAR(lines[i].GetWidthUsed(false), 100000, 1.0) << i;
             EXPECT_LT(lines.back().GetWidthUsed(false), 90000);
         }},
        {"exact leading spaces baselines by the spacing", u"a\nb\nc", kWide,
         [](LaidStory& l) {
             SetPara(l, Delta(ParaIntLeadingType, 2));
             // Under leading type 2 the value alone sets the distance between baselines, here 30
             // 000 for 12 pt text, with no part taken from the font's own height.
             SetPara(l, Delta(ParaIntLeading, 30000));
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             ASSERT_EQ(lines.size(), 3u);
             EXPECT_NEAR(lines[1].GetBaselinePos().y - lines[0].GetBaselinePos().y, 30000, 0.5);
             EXPECT_NEAR(lines[2].GetBaselinePos().y - lines[1].GetBaselinePos().y, 30000, 0.5);
         }},
        {"double leading doubles the line height", u"a\nb", kWide,
         [](LaidStory& l) { SetPara(l, Delta(ParaFloatLeadingFactor, 2.0)); },
         [](LaidStory& l) {
             // The height is compared with the same text at default leading, so the check does not
             // depend on the metrics of the face.
             const LaidStory single = MakeLaidStory(QStringLiteral("a\nb"), kWide);
             EXPECT_NEAR(l.Lines()[0].GetHeight(), 2 * single.Lines()[0].GetHeight(), 1.0);
         }},
        {"at-least leading never shrinks a line", u"a\nb", kWide,
         [](LaidStory& l) {
             SetPara(l, Delta(ParaIntLeadingType, 1));
             // 1000 is far below the natural height of a 12 pt line. Were it taken as an exact
             // value, the line would fall well short of the 10 000 checked below.
             SetPara(l, Delta(ParaIntLeading, 1000));
         },
         [](LaidStory& l) { EXPECT_GT(l.Lines()[0].GetHeight(), 10000); }},
        {"space before and after separate paragraphs", u"a\nb", kWide,
         [](LaidStory& l) {
             SetPara(l, Delta(ParaIntSpaceAfter, 5000));
             SetPara(l, Delta(ParaIntSpaceBefore, 7000));
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             // The two spaces add up, 5000 + 7000 = 12 000; the larger does not swallow the
             // smaller.
             EXPECT_NEAR(lines[1].GetTop() - lines[0].GetBottom(), 12000, 0.5);
             EXPECT_NEAR(lines[0].GetTop(), 0, 0.5);   // no space before the column's first line
         }},
        {"start, first-line and right indents", u"aaaa bbbb cccc dddd eeee", {0, 0, 120000, 500000},
         [](LaidStory& l) {
             SetPara(l, Delta(ParaIntStartIndent, 20000));
             SetPara(l, Delta(ParaIntFirstIndent, 10000));
             SetPara(l, Delta(ParaIntRightIndent, 20000));
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             ASSERT_GE(lines.size(), 2u);
             // The first-line indent is added to the start indent, 20 000 + 10 000, and later
             // lines keep the 20 000 alone. On the right, 120 000 - 20 000 leaves 100 000 as the
             // limit for every line.
             EXPECT_NEAR(FirstGlyphX(lines[0]), 30000, 0.5);
             EXPECT_NEAR(FirstGlyphX(lines[1]), 20000, 0.5);
             for (const CLinePart& line : lines)
                 EXPECT_LE(FirstGlyphX(line) + line.GetWidthUsed(false), 100000 + 0.5);
         }},
        {"a left tab stop with a leader", u"a\tb", kWide,
         [](LaidStory& l) {
             auto stops = MakePtr<CTabStops>();
             CTabStop stop(100000, Tab::Left);
             stop.SetLeader(TabLeader::Character, U'.');
             stops->Set(stop);
             SetPara(l, Delta(ParaAttTabStops, stops.get()));
         },
         [](LaidStory& l) {
             const CLinePart& line = l.Lines()[0];
             // Glyph 0 is "a", 1 the tab and 2 the "b" that has to start at the stop. The stop
             // itself is looked up by the index of the tab glyph.
             EXPECT_NEAR(line.GetGlyphPos(2)->x, 100000, 0.5);
             ASSERT_TRUE(line.GetTabStop(1));
             EXPECT_EQ(line.GetTabStop(1)->GetLeaderType(), TabLeader::Character);
         }},
        {"a right tab stop ends the text at it", u"a\tbb", kWide,
         [](LaidStory& l) {
             auto stops = MakePtr<CTabStops>();
             stops->Set(CTabStop(200000, Tab::Right));
             SetPara(l, Delta(ParaAttTabStops, stops.get()));
         },
         [](LaidStory& l) {
             const CLinePart& line = l.Lines()[0];
             const CLaidGlyph* last = line.GetLaid(3);
             // With a right stop it is the end of the text that meets the stop, so the last
             // glyph's advance is added to its left edge.
             EXPECT_NEAR(last->x + last->advance, 200000, 0.5);
         }},
        {"default tabs go to the interval", u"a\tb", kWide, nullptr,
         [](LaidStory& l) { EXPECT_NEAR(l.Lines()[0].GetGlyphPos(2)->x, 36000, 0.5); }},
        {"text flows around a wrap shape", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm", {0, 0, 200000, 500000},
         [](LaidStory& l) {
             auto shape = MakePtr<CWrapShape>();
             // The shape covers the left half of the column down to 30 000, which is only a few
             // lines of 12 pt. The text is long enough to run on below it, so both widths are
             // seen.
             shape->SetRectangle({0, 0, 100000, 30000});
             shape->SetWrapStyle(WrapStyle::Square);
             l.column->SetWrapShapes({shape}, 1);
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             ASSERT_GE(lines.size(), 2u);
             EXPECT_GE(FirstGlyphX(lines[0]), 100000);
             EXPECT_NEAR(FirstGlyphX(lines.back()), 0, 0.5);   // below the shape the whole width again
         }},
        {"top-and-bottom wrap puts lines below the shape", u"aaaa", {0, 0, 200000, 500000},
         [](LaidStory& l) {
             auto shape = MakePtr<CWrapShape>();
             // There is free width on both sides of the shape, 50 000 on the left and 100 000 on
             // the right, where the short word would fit. This style must leave it unused.
             shape->SetRectangle({50000, 0, 100000, 30000});
             shape->SetWrapStyle(WrapStyle::TopAndBottom);
             l.column->SetWrapShapes({shape}, 1);
         },
         [](LaidStory& l) { EXPECT_GE(l.Lines()[0].GetTop(), 30000); }},
        {"text flows inside a shape", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", {0, 0, 300000, 500000},
         [](LaidStory& l) {
             // A triangle pointing down: lines get narrower as they go.
             auto shape = MakePtr<CWrapShape>();
             // At depth y the inside runs from y / 2 to 300 000 - y / 2: at 20 000 that is 10 000
             // to 290 000. Each lower line therefore starts further right and is narrower.
             shape->SetPolyPolygon({{0, 0}, {300000, 0}, {150000, 300000}}, {3});
             shape->SetWrapStyle(WrapStyle::Inside);
             l.column->SetWrapShapes({shape}, 0);
         },
         [](LaidStory& l) {
             const auto& lines = l.Lines();
             ASSERT_GE(lines.size(), 2u);
             EXPECT_GT(FirstGlyphX(lines[1]), FirstGlyphX(lines[0]));
             EXPECT_LT(lines[1].GetRight() - lines[1].GetLeft(), lines[0].GetRight() - lines[0].GetLeft());
         }},
        {"text past the last column overflows", u"aaaa bbbb cccc dddd eeee", {0, 0, 80000, 20000}, nullptr,
         [](LaidStory& l) {
             EXPECT_TRUE(l.layout->IsOverflowed());
             EXPECT_EQ(l.Lines().size(), 1u);
             // Glyph 20 is the first "e". The box is only 20 000 high and takes one line, so this
             // glyph was never placed and has no position to return.
             EXPECT_FALSE(l.layout->GetGlyphPos(20));
         }},
        {"a second column takes what the first leaves", u"aaaa bbbb cccc dddd eeee", {0, 0, 80000, 20000},
         [](LaidStory& l) {
             auto second = MakePtr<CColumn>();
             // The column starts at 100 000, clear of the first one, so the x of a line's first
             // glyph tells which column it stands in.
             second->SetFlowBox({100000, 0, 180000, 100000});
             l.layout->ClientAppend(second);
         },
         [](LaidStory& l) {
             EXPECT_FALSE(l.layout->IsOverflowed());
             const CLinePart& first = l.layout->GetColumn(1)->Lines().front();
             EXPECT_GE(FirstGlyphX(first), 100000);
         }},
        {"artistic text grows and never wraps", u"aaaa bbbb cccc dddd", {0, 0, 10000, 10000},
         [](LaidStory& l) {
             l.layout->SetIsArtistic(true);
             // The origin fixes the start of the line and its baseline, not its top. The flow box
             // of 10 000 by 10 000 is far too small for the text and must neither wrap it nor make
             // it overset.
             l.column->SetArtisticOrigin({5000, 40000});
         },
         [](LaidStory& l) {
             EXPECT_EQ(l.Lines().size(), 1u);
             EXPECT_NEAR(l.Lines()[0].GetBaselinePos().y, 40000, 0.5);
             EXPECT_NEAR(FirstGlyphX(l.Lines()[0]), 5000, 0.5);
             EXPECT_FALSE(l.layout->IsOverset());
         }},
        {"Arabic reads right to left inside a left-to-right line", u"ab \u0628\u064A\u062A cd", kWide, nullptr,
         [](LaidStory& l) {
             const CLinePart& line = l.Lines()[0];
             // Logical order left to right for Latin, right to left for the Arabic word.
             EXPECT_LT(line.GetGlyphPos(0)->x, line.GetGlyphPos(1)->x);
             // Glyphs 3, 4 and 5 are the Arabic letters in logical order, so the first of them
             // stands furthest right. Glyph 7, the "c" after them, is still to the right of the
             // whole word.
             EXPECT_GT(line.GetGlyphPos(3)->x, line.GetGlyphPos(4)->x);
             EXPECT_GT(line.GetGlyphPos(4)->x, line.GetGlyphPos(5)->x);
             EXPECT_GT(line.GetGlyphPos(7)->x, line.GetGlyphPos(3)->x);
         }},
    };
    for (const CompositionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a story and layout of its own. The cases never call Compose, so whatever
        // a check reads must already reflect what its setup changed.
        LaidStory laid = MakeLaidStory(QString::fromUtf16(c.text), c.box);
        if (c.setup)
            c.setup(laid);
        c.check(laid);
    }
}

// Where a line's text stands across the page: its first glyph's left and the end of its last drawn glyph.
struct LineEdges {
    double left;
    double right;
};

LineEdges EdgesOf(const CLinePart& line)
{
    const double left = FirstGlyphX(line);
    return {left, left + line.GetWidthUsed(false)};
}

// Each alignment of a text of several lines against the box it is set in: for wrapping text the flow box, for
// text that does not wrap (artistic text, a frame that takes its widest line) the box from the line start to
// the widest line's end, which the object's frame shows. Left lines start at the box's left, right ones end at
// its right, centred ones stand about its middle; justified lines fill the box except the last of a paragraph,
// however wide their spaces grow.
TEST_F(LayoutTest, EveryAlignmentPlacesEachLineInItsBox)
{
    struct Kind {
        const char* name;
        const char16_t* text;
        std::function<void(LaidStory&)> setup;
        // Chooses the box the lines are measured against, and whether justified lines are expected
        // to fill it.
        bool wraps;
    };
    const CLayRect box {10000, 0, 110000, 500000};
    const Kind kKinds[] = {
        {"artistic text", u"Roses are red,\nviolets blue,\nsugar", [](LaidStory& l) {
             l.layout->SetIsArtistic(true);
             l.layout->SetIsArtisticHeight(true);
             l.layout->SetColumnWrapping(ColumnWrapping::NoWrapMeasureWidest);
             l.column->SetArtisticOrigin({5000, 40000});
         }, false},
        {"a frame that takes its widest line", u"Roses are red,\nviolets blue,\nsugar",
         [](LaidStory& l) { l.layout->SetColumnWrapping(ColumnWrapping::NoWrapMeasureWidest); }, false},
        {"a wrapping frame", u"aa bb cc dd ee ff gg hh ii jj kk ll mm", nullptr, true},
        {"a wrapping frame of long words", u"abcde fghij klmno pqrst uvwxy zabcd efghi", nullptr, true},
    };
    const int kAligns[] = {Align::Left, Align::Centre, Align::Right, Align::Justify};
    for (const Kind& kind : kKinds) {
        for (const int align : kAligns) {
            SCOPED_TRACE(std::string(kind.name) + ", alignment " + std::to_string(align));
            // A new story for each pair of kind and alignment keeps one alignment from carrying
            // over into the next.
            LaidStory laid = MakeLaidStory(QString::fromUtf16(kind.text), box);
            if (kind.setup)
                kind.setup(laid);
            SetPara(laid, Delta(ParaIntAlign, align));
            const auto& lines = laid.Lines();
            SCOPED_TRACE(LinesText(laid).toStdString());
            // Three lines give a first, a last and at least one between them, so the rule for the
            // last line can be told from the rule for the others.
            ASSERT_GE(lines.size(), 3u);
            const double left = kind.wraps ? box.left : lines.front().GetLeft();
            // Text that does not wrap has no given right edge; the measure, which is the width of
            // its widest line, supplies one.
            const double right = kind.wraps ? box.right : left + laid.column->GetMeasure();
            ASSERT_GT(right - left, 20000.0);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(i);
                const LineEdges edges = EdgesOf(lines[i]);
                EXPECT_GE(edges.left, left - 1.0);
                EXPECT_LE(edges.right, right + 1.0);
                // In the wrapping texts, which are one paragraph each, all lines but the last are
                // stretched. In the other texts each line is a paragraph of its own, hence also a
                // last line, and stays at its natural width.
                const bool fills = align == Align::Justify && kind.wraps && i + 1 < lines.size();
                if (align == Align::Left || align == Align::Justify)
                    EXPECT_NEAR(edges.left, left, 1.0);
                if (align == Align::Right || fills)
                    EXPECT_NEAR(edges.right, right, 1.0);
                // Equal sums mean a shared middle without any halving: in the box from 10 000 to
                // 110 000 a line from 40 000 to 80 000 gives 120 000 on both sides.
                if (align == Align::Centre)
                    EXPECT_NEAR(edges.left + edges.right, left + right, 1.0);
            }
            // The lines are not all as wide, or the alignments would show no difference.
            std::vector<double> widths;
            for (const CLinePart& line : lines)
                widths.push_back(EdgesOf(line).right - EdgesOf(line).left);
            const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
            // For justified wrapping text the difference can come only from the last line, as the
            // others all fill the box.
            EXPECT_GT(*widest - *narrowest, 5000.0);
        }
    }
}

// Every glyph's position hit-tests back to that glyph (its leading half) in left-to-right, right-to-left and
// wrapped text.
TEST_F(LayoutTest, GlyphPositionsHitTestBackToTheirGlyphs)
{
    const char16_t* kTexts[] = {u"Hello wide world of text", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645",
                                u"ab \u05D0\u05D1\u05D2 cd"};
    for (const char16_t* text : kTexts) {
        LaidStory laid = MakeLaidStory(QString::fromUtf16(text), kNarrow);
        const int count = laid.story->GetClientGlyphCount();
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const auto pos = laid.layout->GetGlyphPos(i);
            ASSERT_TRUE(pos);
            // The position names the column and the line by index, which leads to the line that
            // holds the glyph's laid-out record.
            const CLinePart& line = laid.layout->GetColumn(pos->column)->Lines()[std::size_t(pos->line)];
            const CLaidGlyph* g = line.GetLaid(i);
            // A glyph without an advance has no width to aim at, so it is passed over; spaces are
            // left out too.
            if (g->advance <= 0.0 || laid.story->GetGlyph(i).GetChar() == U' ')
                continue;
            // A point just inside the glyph's leading edge.
            const double x = g->rtl ? g->x + g->advance - 1.0 : g->x + 1.0;
            // Y grows downwards and the position lies on the baseline, so taking 1000 off moves
            // the point up into the line. For a right-to-left glyph at 50 000 with an advance of
            // 8000 the x tried is 57 999, just inside its right edge.
            const auto hit = laid.layout->HitTest({x, pos->point.y - 1000});
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->index, i);
        }
        // Just past the end of the text: the story's end.
        const auto endPos = laid.layout->GetGlyphPos(count);
        ASSERT_TRUE(endPos);
        const auto end = laid.layout->HitTest({endPos->point.x + 10.0, endPos->point.y});
        ASSERT_TRUE(end);
        // Past the last glyph the hit is the index after it, not the glyph itself, so a click
        // there would put the caret at the end.
        EXPECT_EQ(end->index, count);
    }
}

// An edit recomposes from its paragraph: the untouched paragraphs keep their shaping, and the lines before it
// are kept.
TEST_F(LayoutTest, EditsReshapeOnlyTheChangedParagraph)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("first paragraph\nsecond one\nthird one here\nfourth"), kWide);
    laid.layout->Compose();
    // The first composition has nothing to reuse and shapes all four paragraphs; the counts after
    // the edit are read against this.
    EXPECT_EQ(laid.layout->GetLastShapedParagraphs(), 4);
    const double thirdY = laid.Lines()[2].GetBaselinePos().y;
    // Change a word of the third paragraph.
    const int at = laid.story->GetParagraph(2)->GetStart();
    laid.story->ApplyGlyphDelta(at, at + 5, *Delta(GlyphBoolBold, true));
    // The edit only marks the layout as out of date; the counters change when Compose runs.
    EXPECT_FALSE(laid.layout->IsComposedClient());
    laid.layout->Compose();
    EXPECT_EQ(laid.layout->GetLastShapedParagraphs(), 1);
    // In the wide box each paragraph takes one line, so the two paragraphs before the edited one
    // account for the two lines kept.
    EXPECT_EQ(laid.layout->GetLastKeptLines(), 2);
    EXPECT_NEAR(laid.Lines()[2].GetBaselinePos().y, thirdY, 0.5);
    EXPECT_EQ(LinesText(laid), QStringLiteral("first paragraph/second one/third one here/fourth"));
    // Composing again changes nothing.
    laid.layout->Compose();
    // The count still reads 1, from the composition after the edit, and does not drop to 0.
    EXPECT_EQ(laid.layout->GetLastShapedParagraphs(), 1);
    EXPECT_TRUE(laid.layout->IsComposedClient());
}

// Typing into a paragraph changes it in place: the layout still sees the change, shapes that paragraph alone
// and moves the paragraphs after it on.
TEST_F(LayoutTest, TypingIntoAParagraphReshapesIt)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("first paragraph\nsecond one\nthird one here\nfourth"), kWide);
    laid.layout->Compose();
    const int at = laid.story->GetParagraph(1)->GetStart() + 3;
    const int thirdStart = laid.story->GetParagraph(2)->GetStart();
    CGlyph typed = CGlyph::FromChar(U'X');
    // The new glyph takes the attributes of the one it is put before, so it is set in the same
    // face and size as the word around it.
    typed.SetAtts(laid.story->GetGlyph(at).GetAtts());
    // Insert returns the index just after what it put in, where typing would go on.
    EXPECT_EQ(laid.story->Insert(at, {typed}), at + 1);
    EXPECT_EQ(laid.story->GetParagraph(2)->GetStart(), thirdStart + 1);
    laid.layout->Compose();
    EXPECT_EQ(laid.layout->GetLastShapedParagraphs(), 1);
    EXPECT_EQ(LinesText(laid), QStringLiteral("first paragraph/secXond one/third one here/fourth"));
    // The third paragraph was not reshaped, yet its glyphs must be found under their new indices,
    // one higher than before, on the line that now shows them.
    const auto pos = laid.layout->GetGlyphPos(thirdStart + 1);
    ASSERT_TRUE(pos);
    EXPECT_NEAR(pos->point.y, laid.Lines()[2].GetBaselinePos().y, 0.5);
}

// A face without small capitals of its own gets them made: lower-case letters drawn as capitals at 70 %.
TEST_F(LayoutTest, SmallCapitalsAreMadeWhereTheFaceHasNone)
{
    LaidStory plain = MakeLaidStory(QStringLiteral("Ab"), kWide);
    LaidStory small = MakeLaidStory(QStringLiteral("Ab"), kWide);
    // The range covers both letters and the paragraph end after them, three glyphs in all.
    small.story->ApplyGlyphDelta(0, 3, *Delta(GlyphBoolSmallCaps, true));
    plain.layout->Compose();
    small.layout->Compose();
    const std::vector<CShownGlyph>& a = plain.Lines()[0].Shown();
    const std::vector<CShownGlyph>& b = small.Lines()[0].Shown();
    ASSERT_GE(a.size(), 2u);
    ASSERT_GE(b.size(), 2u);
    const OCFontFace& face = *b[0].face;
    // With small capitals of its own the face would not put the made ones to the test, so this has
    // to hold for the checks that follow to mean anything.
    ASSERT_FALSE(face.HasSubstitutionFeature(OCFontFeature::Tag('s', 'm', 'c', 'p')));
    EXPECT_EQ(b[0].glyph, a[0].glyph);
    EXPECT_DOUBLE_EQ(b[0].size, a[0].size);
    // The lower-case "b" is drawn with the glyph of "B" at 0.7 of the size, so 12 pt gives 8.4 pt.
    // The "A" before it keeps both its glyph and its size.
    EXPECT_EQ(b[1].glyph, face.GetGlyphIndex(U'B'));
    EXPECT_DOUBLE_EQ(b[1].size, a[1].size * 0.7);
    // Capitals stay as they are; all capitals win over small ones.
    small.story->ApplyGlyphDelta(0, 3, *Delta(GlyphBoolAllCaps, true));
    small.layout->Compose();
    EXPECT_DOUBLE_EQ(small.Lines()[0].Shown()[1].size, a[1].size);
}

// Checking spelling gives a word a set of its own; the word must still kern and join with its neighbours as it
// did unchecked, or marking a word misspelt would move the text around it.
TEST_F(LayoutTest, AWordsSpellStatusDoesNotChangeHowItShapes)
{
    struct Case {
        const char* text;
        // The end is exclusive, and the ranges cut through places where letters interact: 1 to 2
        // in "AVA" marks the V alone, so both of its pairs cross a change of status, and 2 to 4 in
        // "office fly" begins between the two f's.
        int from, to;   // the glyphs given another status
    };
    const Case cases[] = {
        {"AVA", 1, 2}, {"AVA", 0, 1}, {"To Yo", 0, 2}, {"To Yo", 3, 5}, {"office fly", 0, 6}, {"office fly", 2, 4},
        {"LT AV", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LaidStory laid = MakeLaidStory(QString::fromLatin1(c.text), kWide);
        laid.story->ApplyGlyphDelta(0, laid.story->GetClientGlyphCount() + 1, *Delta(GlyphIntKernFrom, 1));
        // All glyphs start with the same status, so the range marked later is the only difference
        // between the two shapings.
        laid.story->ApplyGlyphDelta(0, laid.story->GetClientGlyphCount() + 1, *Delta(GlyphIntSpellStatus, 1));
        const ShapedParagraph whole = ShapeParagraph(*laid.story->GetParagraph(0), false);
        laid.story->ApplyGlyphDelta(c.from, c.to, *Delta(GlyphIntSpellStatus, 2));
        const ShapedParagraph marked = ShapeParagraph(*laid.story->GetParagraph(0), false);
        // Makes sure the marked glyphs really did get another attribute set. If both shapings used
        // the same one, the comparisons below would hold without testing anything.
        ASSERT_NE(marked.glyphs[std::size_t(c.from)].atts, whole.glyphs[std::size_t(c.from)].atts);
        ASSERT_EQ(marked.info.size(), whole.info.size());
        for (std::size_t i = 0; i < whole.info.size(); ++i) {
            EXPECT_DOUBLE_EQ(marked.info[i].advance, whole.info[i].advance) << "glyph " << i;
            EXPECT_EQ(marked.info[i].breakBefore, whole.info[i].breakBefore) << "glyph " << i;
        }
        // Advances alone would not show a ligature lost or a mark moved, so the drawn pieces are
        // compared too, by number, glyph and offset.
        ASSERT_EQ(marked.pieces.size(), whole.pieces.size());
        for (std::size_t i = 0; i < whole.pieces.size(); ++i) {
            EXPECT_EQ(marked.pieces[i].glyph, whole.pieces[i].glyph);
            EXPECT_DOUBLE_EQ(marked.pieces[i].dx, whole.pieces[i].dx);
        }
    }
    // The cases above do kern: without kerning the pair "AV" is wider.
    LaidStory unkerned = MakeLaidStory(QStringLiteral("AV"), kWide);
    LaidStory kerned = MakeLaidStory(QStringLiteral("AV"), kWide);
    kerned.story->ApplyGlyphDelta(0, 3, *Delta(GlyphIntKernFrom, 1));
    const ShapedParagraph a = ShapeParagraph(*unkerned.story->GetParagraph(0), false);
    const ShapedParagraph b = ShapeParagraph(*kerned.story->GetParagraph(0), false);
    // The advances of the pair are added up, so the check holds whichever of the two glyphs takes
    // up the kerning.
    EXPECT_LT(b.info[0].advance + b.info[1].advance, a.info[0].advance + a.info[1].advance);
}

} // namespace

namespace {

// The first face a composed story's first line shows.
QString FirstShownFamily(const LaidStory& laid)
{
    laid.layout->Compose(true);
    // An empty name stands for no lines, no shown glyphs or no face. The test asserts that its
    // first result is not empty, so a story that shows nothing can't pass for one with a fallback.
    if (laid.Lines().empty() || laid.Lines()[0].Shown().empty() || !laid.Lines()[0].Shown()[0].face)
        return QString();
    return laid.Lines()[0].Shown()[0].face->GetFamily();
}

} // namespace

// A face the machine lacks is drawn with the substitute the text root's font map gives it; an installed face keeps
// its own, whatever the map lists for it.
TEST_F(LayoutTest, MissingFacesTakeTheSubstituteOfTheirRootsFontMap)
{
    CFactory factory;
    CRoot root(&factory, CUnit(72000));
    const CPtr<OCFontMap> map = MakePtr<OCFontMap>();
    OCMappedFonts& missing = map->GetMap(OCMakeLogFont(QStringLiteral("Nowhere Grotesk")));
    // Any entries already there are removed, which leaves Amiri as the only substitute. The
    // reference is not used after the next GetMap call, which may move the entries.
    missing.Clear();
    missing.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Amiri"))));
    // This face is installed, so its entry must have no effect; it is there to show that the map
    // is consulted for missing faces only.
    map->GetMap(OCMakeLogFont(QStringLiteral("DejaVu Serif"))).Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Amiri"))));

    LaidStory absent = MakeLaidStory(QStringLiteral("Ab"), kWide, QStringLiteral("Nowhere Grotesk"));
    LaidStory present = MakeLaidStory(QStringLiteral("Ab"), kWide, QStringLiteral("DejaVu Serif"));
    // Taken before the story belongs to any root, this is the family chosen without a map, the one
    // to compare with later.
    const QString fallback = FirstShownFamily(absent);
    ASSERT_FALSE(fallback.isEmpty());
    ASSERT_NE(fallback, QStringLiteral("Amiri")) << "the substitute must differ from fontconfig's own choice";

    root.Append(absent.story.get());
    root.Append(present.story.get());
    EXPECT_EQ(FirstShownFamily(absent), fallback) << "a root without a map";
    // The map arrives after both stories were appended and the missing face was already drawn with
    // the fallback, so the choice made before must not stick.
    root.SetFontMap(map.get());
    EXPECT_EQ(FirstShownFamily(absent), QStringLiteral("Amiri"));
    EXPECT_EQ(FirstShownFamily(present), QStringLiteral("DejaVu Serif"));
    // The map's order decides, and an uninstalled substitute is passed over.
    // (The map's entries move as it grows: each is looked up again.)
    OCMappedFonts& reordered = map->GetMap(OCMakeLogFont(QStringLiteral("Nowhere Grotesk")));
    reordered.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Lost Sans"))), true);
    reordered.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("Liberation Serif"))), true);
    // The map was altered in place with no second SetFontMap. Setting the size to 13 pt changes
    // the glyphs' attributes, so the paragraph is shaped again and its face looked up anew.
    absent.story->ApplyGlyphDelta(0, 3, *Delta(GlyphIntSize, 13000));
    EXPECT_EQ(FirstShownFamily(absent), QStringLiteral("Liberation Serif"));
    // The stories are declared after root and so are destroyed before it; they are taken out of it
    // first.
    root.Remove(absent.story.get());
    root.Remove(present.story.get());
}
