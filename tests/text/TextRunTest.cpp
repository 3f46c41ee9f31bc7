// The run enumeration over composed lines (through a recording enumerator), its geometry getters, and text
// drawn through the run renderer: golden pictures of Latin, Arabic and Devanagari with a check, beside each, that
// shaping happened (glyph ids and their order).
#include "textengine/LayoutFixture.h"

#include "support/GoldenPicture.h"
#include "support/VerifyRecorder.h"
#include "platform/fonts/FontFace.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/TabStops.h"
#include "render/DrawContext.h"
#include "text/TextRunRenderer.h"

#include <QStringList>

#include <functional>

namespace {

using namespace Lettrix;
using textengine_test::LaidStory;
using textengine_test::MakeLaidStory;

class TextRunTest : public PrivateFontsTest {};

// glyphs holds only the number of glyph ids, while the advances are kept in full. The two need not
// agree: a tab drawn as one blank has no glyph ids and a single advance.
struct RecordedRun {
    QString text;
    int glyphs = 0;
    std::vector<int> advances;
    O2DDblPoint origin;
};

class RecordingEnumerator : public CTextRunEnumerator {
public:
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override
    {
        // The origin belongs to the enumerator's current run and is not among the arguments, so it
        // is read here, during the callback, and stored with the run.
        runs.push_back({text, int(glyphs.size()), advances, GetRunOrigin()});
    }
    void DrawSquiggle(const CPoint& start, int width) override { squiggles.push_back({start, width}); }
    void FillPolygon(const std::vector<CPoint>& points) override { polygons.push_back(points); }

    std::vector<RecordedRun> runs;
    std::vector<std::pair<CPoint, int>> squiggles;
    std::vector<std::vector<CPoint>> polygons;
};

const CLayRect kRunBox {0, 0, 400000, 200000};

// Gives paragraph 0 a set of tab stops holding just one left stop at the given position. Paragraph
// ranges name their first and last paragraph, so (0, 0) means one paragraph; glyph ranges, by
// contrast, stop before their end, so (3, 5) means glyphs 3 and 4.
void SetTab(LaidStory& laid, std::int32_t position, int leader, char32_t ch)
{
    auto stops = MakePtr<CTabStops>();
    CTabStop stop(position, Tab::Left);
    stop.SetLeader(leader, ch);
    stops->Set(stop);
    laid.story->ApplyParaDelta(0, 0, *Delta(ParaAttTabStops, stops.get()));
}

struct RunCase {
    const char* name;
    const char16_t* text;
    // May be null when the story needs no change; check is called unconditionally and has to be
    // set.
    std::function<void(LaidStory&)> setup;
    std::function<void(const RecordingEnumerator&, LaidStory&)> check;
};

TEST_F(TextRunTest, EnumerationEdgeCases)
{
    // Run counts include the blank at the paragraph end. Recolouring glyphs 2 and 3 of "Hello"
    // gives "He", "ll" and "o" with the end, so 3 runs; rotating "abc" gives three letters and the
    // end, so 4.
    const RunCase kCases[] = {
        {"one font and colour: one run of every glyph", u"Hello world", nullptr,
         [](const RecordingEnumerator& r, LaidStory&) {
             ASSERT_EQ(r.runs.size(), 1u);
             EXPECT_EQ(r.runs[0].glyphs, 12);   // eleven characters and the paragraph end's blank
         }},
        {"a fill change inside a word splits the run", u"Hello",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(2, 4, *Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(255, 0, 0)).get())); },
         [](const RecordingEnumerator& r, LaidStory&) { EXPECT_EQ(r.runs.size(), 3u); }},
        {"rotated glyphs go one by one", u"abc",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(0, 4, *Delta(GlyphIntRotation, 300)); },
         [](const RecordingEnumerator& r, LaidStory&) { EXPECT_EQ(r.runs.size(), 4u); }},
        {"a raised word is its own run, lifted by its shift", u"ab cd ef",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(3, 5, *Delta(GlyphIntBaselineShift, -4000)); },
         [](const RecordingEnumerator& r, LaidStory&) {
             // The runs are the text before "cd", "cd" itself and the text after it. The count is
             // asserted first because the lines below index up to runs[2].
             ASSERT_EQ(r.runs.size(), 3u);
             EXPECT_EQ(r.runs[1].text, QStringLiteral("cd"));
             // y grows downwards, so a shift of -4000 puts the raised word 4000 units higher on
             // the page. The next check makes sure the run after it returns to the first run's
             // baseline.
             EXPECT_NEAR(r.runs[1].origin.y - r.runs[0].origin.y, -4000, 0.5);
             EXPECT_NEAR(r.runs[2].origin.y, r.runs[0].origin.y, 0.5);
         }},
        {"a superscript run sits raised by its displacement, once", u"ab cd ef",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(3, 5, *Delta(GlyphIntScript, 2)); },
         [](const RecordingEnumerator& r, LaidStory& l) {
             ASSERT_EQ(r.runs.size(), 3u);
             // The displacement is a third of the 12000-unit text size, -0.33 * 12000 = -3960.
             EXPECT_NEAR(r.runs[1].origin.y - r.runs[0].origin.y, -0.33 * 12000, 0.5);
             // The laid glyph's position already contains the displacement, so the run's origin
             // has to equal it. Adding the displacement again while enumerating would put the run
             // at -7920 and fail both checks.
             EXPECT_NEAR(l.Lines()[0].GetGlyphPos(3)->y, r.runs[1].origin.y, 0.5);
         }},
        {"a leader shares the tab's width, the last taking the remainder", u"a\tb",
         [](LaidStory& l) { SetTab(l, 100000, TabLeader::Character, U'.'); },
         [](const RecordingEnumerator& r, LaidStory& l) {
             // Glyph 1 is the tab between "a" and "b"; its laid advance is the width that the
             // leader characters have to fill.
             const CLaidGlyph* tab = l.Lines()[0].GetLaid(1);
             const auto leaders = std::find_if(r.runs.begin(), r.runs.end(), [](const RecordedRun& run) {
                 return run.text.startsWith(QLatin1Char('.'));
             });
             ASSERT_NE(leaders, r.runs.end());
             int total = 0;
             for (const int a : leaders->advances)
                 total += a;
             EXPECT_NEAR(total, tab->advance, 1.0);
             // Whole-number advances rarely divide the tab evenly, and the last leader takes what
             // is left. A width of 100 over 7 dots, for instance, gives 14 each and 16 for the
             // last. The remainder is smaller than the number of dots, which is the bound the next
             // line checks.
             EXPECT_GE(leaders->advances.back(), leaders->advances.front());
             EXPECT_LE(leaders->advances.back() - leaders->advances.front(), int(leaders->advances.size()));
         }},
        {"a leader without width makes the tab one blank", u"a\tb",
         [](LaidStory& l) { SetTab(l, 100000, TabLeader::Character, U'\uE000'); },
         [](const RecordingEnumerator& r, LaidStory& l) {
             const CLaidGlyph* tab = l.Lines()[0].GetLaid(1);
             const auto blank = std::find_if(r.runs.begin(), r.runs.end(), [](const RecordedRun& run) {
                 return run.text == QStringLiteral(" ") && run.glyphs == 0;
             });
             // Without a usable leader the tab must still take up its full width, carried by a
             // single advance, or the text after it would no longer agree with the laid line.
             ASSERT_NE(blank, r.runs.end());
             ASSERT_EQ(blank->advances.size(), 1u);
             EXPECT_NEAR(blank->advances[0], tab->advance, 1.0);
         }},
        {"leader line kind 3 is twice as thick as kind 2 at the same offset", u"a\tb\nc\td",
         [](LaidStory& l) {
             // p serves as the paragraph number and picks its leader. Each paragraph gets its own
             // set of stops at the same position, so the two lines differ only in the kind of
             // leader.
             for (int p = 0; p < 2; ++p) {
                 auto stops = MakePtr<CTabStops>();
                 CTabStop stop(100000, Tab::Left);
                 stop.SetLeader(p == 0 ? TabLeader::Underline : TabLeader::ThickLine);
                 stops->Set(stop);
                 l.story->ApplyParaDelta(p, p, *Delta(ParaAttTabStops, stops.get()));
             }
         },
         [](const RecordingEnumerator& r, LaidStory& l) {
             ASSERT_EQ(r.polygons.size(), 2u);
             // Points 0 and 2 are taken as opposite corners of the bar, so their difference in y
             // is its thickness. The check depends on the order in which the corners are output.
             const auto height = [](const std::vector<CPoint>& p) { return p[2].y - p[0].y; };
             EXPECT_NEAR(height(r.polygons[1]), 2 * height(r.polygons[0]), 2);
             const double base0 = l.Lines()[0].GetBaselinePos().y;
             const double base1 = l.Lines()[1].GetBaselinePos().y;
             // The two bars lie on different lines, so their tops are compared as distances from
             // each line's own baseline. The tolerance of 2 leaves room for rounding to whole
             // points.
             EXPECT_NEAR(r.polygons[0][0].y - base0, r.polygons[1][0].y - base1, 2);
         }},
        {"an underlined run draws its bar", u"ab",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(0, 2, *Delta(GlyphIntUnderline, 1)); },
         [](const RecordingEnumerator& r, LaidStory&) { EXPECT_EQ(r.polygons.size(), 1u); }},
        {"a misspelt word gets one squiggle from its start to the glyph after it", u"ab cd ef",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(3, 5, *Delta(GlyphIntSpellStatus, 2)); },
         [](const RecordingEnumerator& r, LaidStory& l) {
             ASSERT_EQ(r.squiggles.size(), 1u);
             const CLinePart& line = l.Lines()[0];
             // The mark covers glyphs 3 and 4, "cd". It starts where glyph 3 starts and its width
             // reaches to where glyph 5, the space, starts.
             EXPECT_NEAR(r.squiggles[0].first.x, line.GetGlyphPos(3)->x, 1.0);
             EXPECT_NEAR(r.squiggles[0].second, line.GetGlyphPos(5)->x - line.GetGlyphPos(3)->x, 1.0);
             // With y growing downwards, a larger y is below the baseline.
             EXPECT_GT(r.squiggles[0].first.y, line.GetBaselinePos().y);
         }},
        {"a list label is a run of its own before the line's text", u"ab\ncd",
         [](LaidStory& l) {
             auto delta = CParaAttsDelta::Make();
             auto att = MakePtr<CListAtt>(int(ParaList::Number));
             // The list attribute carries glyph attributes of its own, which give the label a fill
             // that the paragraphs' text is not given.
             att->SetGlyphAttsDelta(Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(200, 0, 0)).get()).get());
             delta->Add(att.get(), 0);
             // The first-line indent is relative to the start indent, so the label begins at 36000
             // - 18000 = 18000, the x checked below.
             delta->Add(ParaIntStartIndent, 36000);
             delta->Add(ParaIntFirstIndent, -18000);
             l.story->ApplyParaDelta(0, 1, *delta);
         },
         [](const RecordingEnumerator& r, LaidStory& l) {
             // Two paragraphs, each with a label and its text, make 4 runs in the order label,
             // text, label, text.
             ASSERT_EQ(r.runs.size(), 4u);
             EXPECT_EQ(r.runs[0].text, QStringLiteral("1."));
             EXPECT_EQ(r.runs[0].glyphs, 2);
             EXPECT_NEAR(r.runs[0].origin.x, 18000, 1.0);
             EXPECT_NEAR(r.runs[0].origin.y, l.Lines()[0].GetBaselinePos().y, 0.5);
             // Only the first two characters are compared because the run goes on with the
             // paragraph end, unlike the label's run, which holds exactly its two glyphs.
             EXPECT_EQ(r.runs[1].text.left(2), QStringLiteral("ab"));
             EXPECT_EQ(r.runs[2].text, QStringLiteral("2."));
         }},
        {"a dropped cap is drawn in its own size on the line it drops to", u"Drop caps lead the reader into the lines beside them and on over more lines of this wide column of text.",
         [](LaidStory& l) {
             l.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCap, 1));
             // A cap two lines deep sits on the baseline of the second line, index 1, although its
             // letter is the first glyph of the paragraph. The long text is there so that a second
             // line exists.
             l.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCapLines, 2));
         },
         [](const RecordingEnumerator& r, LaidStory& l) {
             ASSERT_GE(l.Lines().size(), 2u);
             ASSERT_FALSE(r.runs.empty());
             EXPECT_EQ(r.runs[0].text, QStringLiteral("D"));
             // The cap comes first in the enumeration, yet its y is that of the second line's
             // baseline.
             EXPECT_NEAR(r.runs[0].origin.y, l.Lines()[1].GetBaselinePos().y, 1.0);
             EXPECT_NEAR(r.runs[0].origin.x, 0.0, 3000.0);
         }},
        {"hidden text is skipped unless the layout shows it", u"ab cd",
         [](LaidStory& l) { l.story->ApplyGlyphDelta(0, 3, *Delta(GlyphBoolHidden, true)); },
         [](const RecordingEnumerator& r, LaidStory&) {
             // Glyphs 0 to 2, "ab" and the space, are hidden. They yield no run at all, not even
             // an empty one, so the only run starts at "cd".
             ASSERT_EQ(r.runs.size(), 1u);
             EXPECT_EQ(r.runs[0].text.left(2), QStringLiteral("cd"));
         }},
    };
    // Each case gets its own story and recorder, so neither attributes nor recorded runs carry
    // over. Setup comes before the visit because the recorder keeps what it sees at that moment.
    // An ASSERT that fails inside a check lambda leaves only that lambda, and the remaining cases
    // still run.
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LaidStory laid = MakeLaidStory(QString::fromUtf16(c.text), kRunBox);
        if (c.setup)
            c.setup(laid);
        RecordingEnumerator recorder;
        recorder.VisitColumn(*laid.column);
        c.check(recorder, laid);
    }
}

TEST_F(TextRunTest, GettersGiveBoxesAndOutlinesOfTheRuns)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("Ox"), kRunBox);
    CTextRunBBoxGetter box;
    box.VisitColumn(*laid.column);
    const CLinePart& line = laid.Lines()[0];
    EXPECT_LE(box.GetResult().left, line.GetGlyphPos(0)->x + 1);
    // A smaller y is higher up, so this asks that the box rise more than 8000 units above the
    // baseline, as a capital "O" should.
    EXPECT_LT(box.GetResult().top, line.GetBaselinePos().y - 8000);
    O2DPolyPolyCurve outlines;
    // The third and sixth numbers are the translation in x and y, so this transform only moves the
    // outlines 1000000 units to the right.
    const O2DLtGeneral shift(1, 0, 1000000, 0, 1, 0);
    CPlainTextOutlineGetter outline(outlines, &shift);
    outline.VisitColumn(*laid.column);
    // "O" is two closed curves, "x" one; blanks give none.
    ASSERT_EQ(outlines.GetSize(), 2);
    EXPECT_EQ(outlines.GetAt(0).GetSize(), 2);
    // The layout box is 400000 units wide, so untransformed outlines could not lie this far right.
    // The check therefore shows that the getter applied the transform.
    EXPECT_GE(outlines.GetBBox().left, 1000000);
}

// One story of each script drawn into a bitmap and compared with its golden picture; beside it the glyph ids the
// lines show, in display order.
struct ScriptCase {
    const char* name;
    const char16_t* text;
    const char* face;
    const char* golden;
    std::function<void(LaidStory&)> setup;
    // Receives the glyphs of the first line only, with the face of the first of them. Glyph ids
    // mean something only within one face, so the comparisons hold for glyphs set in that face.
    std::function<void(const std::vector<CShownGlyph>&, const OCFontFace&)> shaped;
};

TEST_F(TextRunTest, ScriptsDrawAsShapedGolden)
{
    const ScriptCase kCases[] = {
        {"Latin: kerning, a ligature, justified with a tab leader",
         u"AVATAR office\tgoals\nThe fine justified paragraph spreads its words over the whole measure of the line.",
         "DejaVu Sans", "golden/text/latin.png",
         [](LaidStory& l) {
             l.story->ApplyGlyphDelta(0, l.story->GetClientGlyphCount() + 1, *Delta(GlyphIntKernFrom, 1000));
             // Justification and the word spacing limit go to paragraphs 0 and 1 alike, while
             // SetTab reaches paragraph 0 alone, the one that contains a tab.
             l.story->ApplyParaDelta(0, 1, *Delta(ParaIntAlign, int(Align::Justify)));
             l.story->ApplyParaDelta(0, 1, *Delta(ParaFloatMaxWordSpacing, 4.0));
             SetTab(l, 120000, TabLeader::Character, U'.');
         },
         [](const std::vector<CShownGlyph>& shown, const OCFontFace& face) {
             // "AVATAR": V pulled towards A by kerning; "office": "ffi" is one glyph.
             const double plainAV = face.GetAdvance(face.GetGlyphIndex(U'A')) * shown[0].size / face.GetMetrics().unitsPerEm;
             // The plain advance of "A" is scaled from font units to layout units by size over
             // units per em. The distance from "A" to "V" has to be more than 100 units shorter,
             // so rounding can't pass for kerning.
             EXPECT_LT(shown[1].x - shown[0].x, plainAV - 100);
             // "AVATAR" and the space take places 0 to 6, so "o" is at 7, the ligature at 8 and
             // "c" at 9. Were the three letters drawn apart, place 9 would hold an "f"; with only
             // "ff" joined, it would hold the "i".
             EXPECT_EQ(shown[7].glyph, face.GetGlyphIndex(U'o'));
             EXPECT_NE(shown[8].glyph, face.GetGlyphIndex(U'f'));
             EXPECT_EQ(shown[9].glyph, face.GetGlyphIndex(U'c'));
         }},
        {"Arabic: joined forms, right to left", u"\u0628\u064A\u062A \u0643\u0628\u064A\u0631", "Amiri", "golden/text/arabic.png",
         nullptr,
         [](const std::vector<CShownGlyph>& shown, const OCFontFace& face) {
             // Display order: the first word's first letter is drawn to the right of its last.
             const auto first = std::find_if(shown.begin(), shown.end(), [](const CShownGlyph& g) { return g.index == 0; });
             // The glyphs are listed as displayed, while index is the place in the text, so the
             // letters are looked up by index and not by their place in the list. Index 2 is the
             // last letter of the first word.
             const auto third = std::find_if(shown.begin(), shown.end(), [](const CShownGlyph& g) { return g.index == 2; });
             ASSERT_NE(first, shown.end());
             ASSERT_NE(third, shown.end());
             // In right-to-left text a letter that comes earlier in the text has the larger x.
             EXPECT_GT(first->x, third->x);
             // Joined: the initial beh is not the nominal (isolated) glyph.
             EXPECT_NE(first->glyph, face.GetGlyphIndex(U'\u0628'));
         }},
        {"Devanagari: a conjunct and a reordered vowel sign", u"\u0915\u094D\u0937 \u0915\u093F", "Lohit Devanagari",
         "golden/text/devanagari.png", nullptr,
         [](const std::vector<CShownGlyph>& shown, const OCFontFace& face) {
             // KA+VIRAMA+SSA is one glyph; the sign I is drawn before KA.
             ASSERT_GE(shown.size(), 4u);
             // Had the conjunct not formed, the line would open with the plain KA glyph. Its index
             // of 0 ties it to the start of the text.
             EXPECT_NE(shown[0].glyph, face.GetGlyphIndex(U'\u0915'));
             EXPECT_EQ(shown[0].index, 0);
             const auto signAt = std::find_if(shown.begin(), shown.end(), [&](const CShownGlyph& g) {
                 return g.glyph == face.GetGlyphIndex(U'\u093F');
             });
             // The search skips the conjunct at place 0 and finds the KA of the second syllable,
             // the one that the vowel sign belongs to.
             const auto kaAt = std::find_if(shown.begin() + 1, shown.end(), [&](const CShownGlyph& g) {
                 return g.glyph == face.GetGlyphIndex(U'\u0915');
             });
             ASSERT_NE(signAt, shown.end());
             ASSERT_NE(kaAt, shown.end());
             // In the text KA is character 4 and the sign character 5, yet the sign has to lie to
             // the left. The four glyphs expected are conjunct, space, sign and KA.
             EXPECT_LT(signAt->x, kaAt->x);
         }},
        {"Latin: a numbered list under a paragraph that opens with a dropped capital",
         u"Once upon a time there was a story\nfirst point\nsecond point", "DejaVu Sans",
         "golden/text/lists.png",
         [](LaidStory& l) {
             l.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCap, 1));
             l.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCapLines, 2));
             l.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCapDistance, 1500));
             auto delta = CParaAttsDelta::Make();
             delta->Add(MakePtr<CListAtt>(int(ParaList::Number)).get(), 0);
             // The label starts at 44000 - 24000 = 20000 from the column's edge, and the text
             // after it at 44000. The range (1, 2) covers the two list paragraphs and leaves the
             // one with the cap alone.
             delta->Add(ParaIntStartIndent, 44000);
             delta->Add(ParaIntFirstIndent, -24000);
             l.story->ApplyParaDelta(1, 2, *delta);
         },
         [](const std::vector<CShownGlyph>& shown, const OCFontFace& face) {
             // The cap is the first glyph shown, a capital D lower than the glyphs beside it.
             ASSERT_GE(shown.size(), 2u);
             EXPECT_EQ(shown[0].glyph, face.GetGlyphIndex(U'O'));
             // A larger y means the cap's baseline lies below that of the first line's ordinary
             // glyphs, because the cap stands on the second line.
             EXPECT_GT(shown[0].y, shown[1].y);
             EXPECT_GT(shown[0].size, 2 * shown[1].size);
         }},
    };
    for (const ScriptCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The column keeps 4000 units clear on every side of the 200000 by 80000 area that the
        // bitmap below maps, which is 5 pixels at its scale.
        LaidStory laid = MakeLaidStory(QString::fromUtf16(c.text), {4000, 4000, 196000, 76000}, QString::fromLatin1(c.face), 14);
        if (c.setup)
            c.setup(laid);
        ASSERT_FALSE(laid.Lines().empty());
        const CShownGlyph& any = laid.Lines()[0].Shown().front();
        ASSERT_TRUE(any.face);
        // Shaping is checked on the glyph list before anything is drawn, so a lost ligature or a
        // wrong order is reported as such and not only as a picture that differs.
        c.shaped(laid.Lines()[0].Shown(), *any.face);

        OrvexGDI::CBitmapRC rc;
        // 200000 by 80000 units on 250 by 100 pixels is 800 units to a pixel on both axes, so the
        // glyphs keep their proportions.
        ASSERT_TRUE(rc.Create(CSize(250, 100), 32, CRect(0, 0, 200000, 80000)));
        rc.Clear(RGB(255, 255, 255), 255);
        CPlainTextRenderer renderer(rc);
        renderer.VisitColumn(*laid.column);
        ExpectMatchesGolden(*rc.GetBitmap(), QString::fromLatin1(c.golden), 48);
    }
}

// The red zigzag under a misspelt word: two pixels deep and two apart at scale 1, drawn into a render target
// only for the editing view, so that exports, prints and off-screen pictures carry no spelling marks.
TEST_F(TextRunTest, SquigglesAreDrawnOnARenderTargetForTheEditingViewOnly)
{
    const std::vector<POINT> zigzag = CTextRunRenderer::SquigglePoints(CPoint(0, 0), 10, 2);
    // For a width of 10 the points step by 2 in x and alternate between y 2 and y 0, beginning at
    // the bottom. The last is at 8; no point is placed at 10 itself.
    const std::vector<std::pair<LONG, LONG>> expected {{0, 2}, {2, 0}, {4, 2}, {6, 0}, {8, 2}};
    ASSERT_EQ(zigzag.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(zigzag[i].x, expected[i].first) << i;
        EXPECT_EQ(zigzag[i].y, expected[i].second) << i;
    }

    // Draws one squiggle straight through the renderer, without a story, and counts the red
    // pixels. If no target can be made it returns -1, which is neither above 20 nor equal to 0, so
    // all three expectations below fail and none passes by accident.
    const auto redPixelsDrawn = [](const CBaseDrawContext* context) {
        const CSize size(60, 20);
        CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
        if (!target)
            return -1;
        CPlainTextRendererTarget renderer(*target);
        renderer.SetDrawContext(context);
        renderer.DrawSquiggle(CPoint(5, 8), 40);
        const CPtr<CLtBitmap> bitmap = target->GetBitmap();
        int red = 0;
        for (int x = 0; x < size.cx; ++x)
            for (int y = 0; y < size.cy; ++y) {
                const std::uint32_t p = bitmap->GetPixelARGB(x, y);
                // Full red passes. White fails on green and blue, black fails on red, and a pale
                // pink edge pixel fails on green, so only pixels that are mostly red count.
                if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120)
                    ++red;
            }
        return red;
    };
    CBaseDrawContext editing;
    editing.SetEditView(true);
    // Left at its defaults on purpose of the check: a context that nobody has marked as an editing
    // view must not show the marks.
    CBaseDrawContext exporting;
    EXPECT_GT(redPixelsDrawn(&editing), 20) << "the editing view shows the mark";
    EXPECT_EQ(redPixelsDrawn(&exporting), 0) << "an export shows none";
    EXPECT_EQ(redPixelsDrawn(nullptr), 0) << "nor a picture drawn for no view";
}

} // namespace
