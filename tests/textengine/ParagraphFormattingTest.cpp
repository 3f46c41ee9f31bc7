// What composition adds to paragraphs: list labels and their numbering, drop caps, initial words, and the keep
// rules (keep together, keep with next, widows and orphans) across columns; the list attributes' round trip
// through a property tree and the number formats.
#include "LayoutFixture.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/DropCapAtts.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/NumberFormatter.h"
#include "platform/textengine/Paragraph.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <functional>

namespace paraformat_test {

using namespace Lettrix;
using textengine_test::LaidStory;
using textengine_test::MakeLaidStory;

// Tests that lay out text use this fixture, since they measure positions and line breaks in a
// known font. The ListAttsTest cases further down compose nothing and do without it.
class ParagraphFormattingTest : public PrivateFontsTest {};

// The paragraph range includes its last index, hence the count minus one.
void ApplyParaToAll(LaidStory& laid, const CParaAttsDelta& delta)
{
    laid.story->ApplyParaDelta(0, laid.story->GetParagraphCount() - 1, delta);
}

// A one-level list of the given attribute over every paragraph, with the level's indents in the paragraphs.
void MakeList(LaidStory& laid, const CListAtt& att)
{
    // The attribute goes in as level 0. The indents are added separately because the paragraph
    // attributes carry their own start and first indent, which have to agree with those of the
    // list.
    auto delta = CParaAttsDelta::Make();
    delta->Add(&att, 0);
    delta->Add(ParaIntStartIndent, att.GetStartIndent());
    delta->Add(ParaIntFirstIndent, att.GetFirstIndent());
    ApplyParaToAll(laid, *delta);
}

// The labels of the story's lines, "-" for a line without one: "1./-/2.".
QString Labels(const LaidStory& laid)
{
    // Callers change the story and come here without composing, so this relies on Lines giving the
    // layout as it stands after the change. There is one entry per line, not per paragraph, so a
    // wrapped paragraph adds a "-" for each further line.
    QStringList out;
    for (const CLinePart& line : laid.Lines())
        out << (line.LabelGlyphs().empty() ? QStringLiteral("-") : line.GetLabelText());
    return out.join(QLatin1Char('/'));
}

// One row of the label table: setup edits a freshly laid story, and labels is what Labels must
// then return. Setup is a std::function because some of the lambdas capture the numbered helper.
struct ListCase {
    const char* name;
    const char16_t* text;
    std::function<void(LaidStory&)> setup;
    const char16_t* labels;
};

TEST_F(ParagraphFormattingTest, ListLabelsNumberTheParagraphs)
{
    // The format picks how the number is written; the expected labels show 0 as decimal, 1 as
    // capital roman and 4 as small letters. The dot after the number comes from the default label
    // string.
    const auto numbered = [](int format) {
        auto att = MakePtr<CListAtt>(int(ParaList::Number));
        att->SetFormat(format);
        return att;
    };
    const ListCase kCases[] = {
        {"a bullet on every paragraph", u"one\ntwo", [](LaidStory& l) { MakeList(l, CListAtt(ParaList::Bullet)); }, u"\u2022/\u2022"},
        {"numbers count on", u"one\ntwo\nthree", [&](LaidStory& l) { MakeList(l, *numbered(0)); }, u"1./2./3."},
        {"roman numbers", u"one\ntwo\nthree", [&](LaidStory& l) { MakeList(l, *numbered(1)); }, u"I./II./III."},
        {"restart numbering starts again", u"one\ntwo\nthree",
         [&](LaidStory& l) {
             // The list goes on all paragraphs first, then the restart on paragraph 2 alone, which
             // gives 1, 2 and again 1.
             MakeList(l, *numbered(0));
             l.story->ApplyParaDelta(2, 2, *Delta(ParaBoolRestartNumbering, true));
         },
         u"1./2./1."},
        {"a deeper level starts at its own start; coming back counts on", u"a\nb\nc\nd\ne",
         [&](LaidStory& l) {
             // Only level 0 is defined, so level 1 takes its settings from it, the start at 5
             // included. Paragraphs b and c count 5 and 6 on their own level; d returns to level
             // 0, where a was 5, and goes on with 6, then e with 7.
             auto att = numbered(0);
             att->SetStartAt(5);
             MakeList(l, *att);
             l.story->ApplyParaDelta(1, 2, *Delta(ParaIntListLevel, 1));
         },
         u"5./5./6./6./7."},
        {"a multi-level label chains the numbers of its levels", u"a\nb\nc",
         [&](LaidStory& l) {
             MakeList(l, *numbered(0));
             // The chain is the number of level 0, a dot and the number of level 1. Paragraph a
             // leaves level 0 at 1, so b reads 1.a and c reads 1.b. The string replaces the
             // default one, which is why no dot follows the letter.
             auto second = numbered(4);
             CGlyphString chain;
             chain.Add(CGlyphListNum(0));
             chain.Add(U'.');
             chain.Add(CGlyphListNum(1));
             second->SetString(chain);
             auto delta = CParaAttsDelta::Make();
             // The list already in use goes into the delta first and level 1 is then added to it,
             // so level 0 stays part of the list. No list level is set here: the expected labels
             // need Add with level 1 to put the paragraphs on that level too.
             delta->Add(ParaAttList, l.story->GetParagraph(0)->GetParaAtts()->Get(ParaAttList));
             delta->Add(second.get(), 1);
             l.story->ApplyParaDelta(1, 2, *delta);
         },
         u"1./1.a/1.b"},
        {"paragraphs without a list get no label and leave the count", u"a\nplain\nb",
         [&](LaidStory& l) {
             MakeList(l, *numbered(0));
             // The cast gives the null a type, so that Delta takes it as an attribute value. A
             // null list removes the label from this paragraph, and b carries on with 2 as if the
             // plain one were not there.
             l.story->ApplyParaDelta(1, 1, *Delta(ParaAttList, static_cast<CAtt*>(nullptr)));
         },
         u"1./-/2."},
        {"a wrapped list paragraph labels only its first line", u"aaaa bbbb cccc dddd",
         [&](LaidStory& l) { MakeList(l, *numbered(0)); }, u"1./-"},
    };
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own story, so no count carries over. The width makes the last case
        // wrap into two lines, while the short paragraphs take one line each and their labels
        // match paragraphs one to one.
        LaidStory laid = MakeLaidStory(QString::fromUtf16(c.text), {0, 0, 110000, 500000});
        c.setup(laid);
        EXPECT_EQ(Labels(laid), QString::fromUtf16(c.labels));
    }
}

TEST_F(ParagraphFormattingTest, LabelsHangBeforeTheTextAtTheTabStop)
{
    // Start indent 36000, first line -18000: the label at 18000, the text at the start indent.
    LaidStory hanging = MakeLaidStory(QStringLiteral("one"), {0, 0, 200000, 100000});
    MakeList(hanging, CListAtt(ParaList::Number));
    const CLinePart& line = hanging.Lines().at(0);
    ASSERT_FALSE(line.LabelGlyphs().empty());
    EXPECT_NEAR(line.LabelGlyphs().front().x, 18000, 1.0);
    EXPECT_NEAR(line.GetGlyphPos(0)->x, 36000, 1.0);
    // Label and text share a baseline, so the label's y is checked against that of the line.
    EXPECT_NEAR(line.LabelGlyphs().front().y, line.GetBaselinePos().y, 0.5);

    // A label wider than the way to the tab stop pushes the text on by the gap.
    CListAtt wide(ParaList::Number);
    CGlyphString words(QStringLiteral("Chapter "));
    words.Add(CGlyphListNum(0));
    wide.SetString(words);
    // With no hanging indent the label starts at 36000, where the text would have started.
    // "Chapter 1" leaves no room before the stop, so the text begins at the end of the last label
    // glyph plus the number gap.
    wide.SetFirstIndent(0);
    LaidStory pushed = MakeLaidStory(QStringLiteral("one"), {0, 0, 200000, 100000});
    MakeList(pushed, wide);
    const CLinePart& pushedLine = pushed.Lines().at(0);
    const CShownGlyph& last = pushedLine.LabelGlyphs().back();
    EXPECT_NEAR(pushedLine.LabelGlyphs().front().x, 36000, 1.0);
    EXPECT_NEAR(pushedLine.GetGlyphPos(0)->x, last.x + last.advance + wide.GetNumberGap(), 1.0);

    // Right-aligned labels end at the label position.
    CListAtt right(ParaList::Number);
    // With alignment 2 the position 18000 is the right edge of the label instead of its left, so
    // the check adds the advance of the last glyph to its x.
    right.SetAlign(2);
    LaidStory aligned = MakeLaidStory(QStringLiteral("one"), {0, 0, 200000, 100000});
    MakeList(aligned, right);
    const CShownGlyph& end = aligned.Lines().at(0).LabelGlyphs().back();
    EXPECT_NEAR(end.x + end.advance, 18000, 1.0);
}

TEST_F(ParagraphFormattingTest, NumberingFollowsAnEditOfAnEarlierParagraph)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("a\nb\nc"), {0, 0, 200000, 500000});
    MakeList(laid, CListAtt(ParaList::Number));
    EXPECT_EQ(Labels(laid), QStringLiteral("1./2./3."));
    // Only b is changed, but the label of c must follow, from 3 to 2. Numbers depend on the
    // paragraphs before, so a label kept from the earlier layout would be stale here.
    laid.story->ApplyParaDelta(1, 1, *Delta(ParaBoolRestartNumbering, true));
    EXPECT_EQ(Labels(laid), QStringLiteral("1./1./2."));
}

// ---- Drop caps ----

const QString kDropCapText = QStringLiteral("Drop caps lead the reader into a long paragraph that runs over several lines of "
                                            "its column and then some more lines after them.");

// Type 1 drops the cap into the text and type 2 raises it above the first line, as the tests below
// show. The four values go into one delta and are applied in a single step.
void SetDropCap(LaidStory& laid, int type, int lines, int distance, bool inMargin)
{
    auto delta = CParaAttsDelta::Make();
    delta->Add(ParaIntDropCap, type);
    delta->Add(ParaIntDropCapLines, lines);
    delta->Add(ParaIntDropCapDistance, distance);
    delta->Add(ParaBoolDropCapInMargin, inMargin);
    ApplyParaToAll(laid, *delta);
}

TEST_F(ParagraphFormattingTest, DroppedCapIndentsItsLinesAndSitsOnTheLastOfThem)
{
    // The column is narrow enough to give at least five lines: three beside the cap, one to show
    // the indent ending, and one clear of the cap for comparing heights.
    LaidStory laid = MakeLaidStory(kDropCapText, {0, 0, 150000, 500000});
    SetDropCap(laid, 1, 3, 2000, false);
    const auto& lines = laid.Lines();
    ASSERT_GE(lines.size(), 5u);
    // GetLaid gives the cap as the layout measures it, and its advance sets the indent. Where the
    // cap is drawn is read from Shown further down.
    const CLaidGlyph* cap = lines[0].GetLaid(0);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(cap->x, 0.0, 1.0);
    EXPECT_GT(cap->advance, 10000.0);
    // All three lines start at the cap's advance plus the distance of 2000, the first one
    // included; the fourth is back at 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lines[std::size_t(i)].GetLeft(), cap->advance + 2000, 1.0) << i;
    EXPECT_NEAR(lines[3].GetLeft(), 0.0, 1.0);
    // The cap is drawn on the third line's baseline, at the paragraph's left edge, and sets no line's height.
    const auto capShown = std::find_if(lines[0].Shown().begin(), lines[0].Shown().end(), [](const CShownGlyph& g) { return g.index == 0; });
    // The shown glyph is looked up by its text index 0 rather than by its place in the list, and
    // end() would mean the cap is not drawn with the first line.
    ASSERT_NE(capShown, lines[0].Shown().end());
    EXPECT_NEAR(capShown->y, lines[2].GetBaselinePos().y, 1.0);
    EXPECT_NEAR(capShown->x, 0.0, 3000.0);
    EXPECT_NEAR(lines[0].GetHeight(), lines[4].GetHeight(), 1.0);
    // Its set is the paragraph's, made large enough to span the lines.
    const CGlyphAtts* capAtts = lines[0].GetComposedAtts(0);
    ASSERT_TRUE(capAtts);
    // The text is 12 pt, or 12000 units, so a cap spanning three lines must be larger than 36000.
    // Glyph 1 has no composed set because it keeps the attributes of the story.
    EXPECT_GT(capAtts->Get(GlyphIntSize), 3 * 12000);
    EXPECT_EQ(lines[0].GetComposedAtts(1), nullptr);
}

TEST_F(ParagraphFormattingTest, RaisedCapsAndCapsInTheMargin)
{
    LaidStory raised = MakeLaidStory(kDropCapText, {0, 0, 150000, 500000});
    // The distance of 2000 is given here too but has no effect on a raised cap: the second glyph
    // starts right at the cap's advance.
    SetDropCap(raised, 2, 3, 2000, false);
    const auto& lines = raised.Lines();
    ASSERT_GE(lines.size(), 3u);
    // Raised: the cap stands on the first line, which grows to hold it; nothing is indented.
    EXPECT_GT(lines[0].GetHeight(), 2.0 * lines[1].GetHeight());
    EXPECT_NEAR(lines[1].GetLeft(), 0.0, 1.0);
    EXPECT_NEAR(lines[0].GetGlyphPos(1)->x, lines[0].GetLaid(0)->advance, 1.0);

    LaidStory margin = MakeLaidStory(kDropCapText, {0, 0, 150000, 500000});
    // The right edge of the cap must lie left of 0, so the cap takes no width from the column and
    // the second glyph starts at 0.
    SetDropCap(margin, 1, 2, 2000, true);
    const CLinePart& first = margin.Lines().at(0);
    // In the margin: the cap hangs left of the text, which keeps its own edge.
    EXPECT_LT(first.GetLaid(0)->x + first.GetLaid(0)->advance, 0.0);
    EXPECT_NEAR(first.GetLeft(), 0.0, 1.0);
    EXPECT_NEAR(first.GetGlyphPos(1)->x, 0.0, 1.0);
}

TEST_F(ParagraphFormattingTest, AShortParagraphWithADroppedCapPushesTheNextBelowIt)
{
    LaidStory laid = MakeLaidStory(QStringLiteral("Short\nNext"), {0, 0, 150000, 500000});
    // Both changes go to paragraph 0 alone, so "Next" has no cap of its own and moves only because
    // of the one above it.
    laid.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCap, 1));
    laid.story->ApplyParaDelta(0, 0, *Delta(ParaIntDropCapLines, 4));
    const auto& lines = laid.Lines();
    // There is one line per paragraph, although the cap is four lines deep. "Next" should start
    // about three line heights below the bottom of the first line, and the check asks for more
    // than two, which leaves room for rounding.
    ASSERT_EQ(lines.size(), 2u);
    // Four lines' worth of cap: the next paragraph starts below it, not on the second line.
    EXPECT_GT(lines[1].GetTop(), lines[0].GetBottom() + 2 * lines[0].GetHeight());
}

// ---- Initial words ----

struct InitialWordsCase {
    const char* name;
    const char16_t* text;
    int words;
    const char16_t* stops;
    int formattedEnd;   // glyphs [0, end) take the formatting
};

TEST_F(ParagraphFormattingTest, InitialWordsTakeTheirFormatting)
{
    // The ends count characters from 0. "One two" is 7 long, so the space at index 7 is left out;
    // "Hi." ends at 3 although three words were asked for. In the last case the opening quote and
    // the six letters make 7, and the closing quote stays plain.
    const InitialWordsCase kCases[] = {
        {"two words, not the space after", u"One two three four", 2, u".", 7},
        {"a stop character ends them, itself included", u"Hi. there you", 3, u".", 3},
        {"more words than the paragraph has", u"Just two", 5, u".", 8},
        {"leading blanks and punctuation before the first word count in", u"\"Quoted\" words here", 1, u"!", 7},
    };
    for (const InitialWordsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LaidStory laid = MakeLaidStory(QString::fromUtf16(c.text), {0, 0, 400000, 100000});
        auto words = MakePtr<CInitialWordsAtt>();
        words->SetGlyphAttsDelta(Delta(GlyphBoolBold, true).get());
        words->SetWordCount(c.words);
        words->SetEndAfter(CGlyphString(QString::fromUtf16(c.stops)));
        // The cast to CAtt makes Delta take the value as an attribute, as with the null list
        // above.
        ApplyParaToAll(laid, *Delta(ParaAttInitialWords, static_cast<CAtt*>(words.get())));
        const CLinePart& line = laid.Lines().at(0);
        for (int i = 0; i < laid.story->GetClientGlyphCount(); ++i) {
            const CGlyphAtts* atts = line.GetComposedAtts(i);
            if (i < c.formattedEnd) {
                ASSERT_TRUE(atts) << i;
                EXPECT_EQ(atts->Get(GlyphIntWeight), 700) << i;
            } else {
                // A null set is a stricter check than a normal weight: glyphs after the initial
                // words must get no composed attributes at all.
                EXPECT_EQ(atts, nullptr) << i;
            }
        }
    }
}

TEST_F(ParagraphFormattingTest, InitialWordsShapeWiderAndKeepTheirParagraphCached)
{
    // The two stories differ only in the size of the first word, so the plain one serves as the
    // measure.
    LaidStory plain = MakeLaidStory(QStringLiteral("Wide words here"), {0, 0, 400000, 100000});
    LaidStory bold = MakeLaidStory(QStringLiteral("Wide words here"), {0, 0, 400000, 100000});
    auto words = MakePtr<CInitialWordsAtt>();
    auto delta = CGlyphAttsDelta::Make();
    delta->Add(GlyphIntSize, 24000);
    words->SetGlyphAttsDelta(delta.get());
    words->SetWordCount(1);
    ApplyParaToAll(bold, *Delta(ParaAttInitialWords, static_cast<CAtt*>(words.get())));
    // "Wide " fills indexes 0 to 4, so glyph 5 is the first letter of the second word, and its x
    // shows how much the enlarged first word has grown.
    EXPECT_GT(bold.Lines().at(0).GetGlyphPos(5)->x, plain.Lines().at(0).GetGlyphPos(5)->x + 10000);
    // Composing again without a change shapes nothing anew.
    bold.layout->Uncompose();
    // Uncompose drops the lines but not the shaping results. The count covers the last Compose
    // alone, and 0 means that a paragraph with initial words was found in the cache.
    bold.layout->Compose();
    EXPECT_EQ(bold.layout->GetLastShapedParagraphs(), 0);
}

// ---- Keep rules across two columns ----

// Lines of DejaVu Sans 12 pt are about 14 000 units high; "aaaa bbbb " fills a line of the narrow columns.
LaidStory TwoColumns(const QString& text, int linesPerColumn)
{
    // The 500 units of slack are far less than a line, so a column for 3 lines is 42500 high and
    // cannot take a fourth.
    const double height = linesPerColumn * 14000.0 + 500.0;
    LaidStory laid = MakeLaidStory(text, {0, 0, 80000, height});
    auto second = MakePtr<CColumn>();
    // The second column is as wide and high as the first, so a line breaks the same way in either
    // and moving a paragraph does not change its number of lines.
    second->SetFlowBox({100000, 0, 180000, height});
    laid.layout->ClientAppend(second);
    return laid;
}

// Lines per column: "3/1".
QString LinesPerColumn(const LaidStory& laid)
{
    // Composes first, so callers can change the story and ask again without a step between.
    laid.layout->Compose();
    QStringList out;
    for (int c = 0; c < laid.layout->GetColumnCount(); ++c)
        out << QString::number(laid.layout->GetColumn(c)->Lines().size());
    return out.join(QLatin1Char('/'));
}

// The rule is applied to the one paragraph given by its index. The strings without and with are
// the line counts before and after, in the form LinesPerColumn returns.
struct KeepCase {
    const char* name;
    const char16_t* text;
    int linesPerColumn;
    int paragraph;
    std::function<void(CParaAttsDelta&)> rule;
    const char* without;
    const char* with;
};

TEST_F(ParagraphFormattingTest, KeepRulesMoveLinesToTheNextColumn)
{
    // Each pair of words fills a line. In the widow case 1 + 4 lines meet a column of 4, which
    // leaves one line alone in the second column; it takes its neighbour along and 4/1 becomes
    // 3/2. In the orphan case 2 + 3 lines meet a column of 3, so the second paragraph's first line
    // stands alone at the foot and moves on: 3/2 becomes 2/3.
    const KeepCase kCases[] = {
        {"keep together moves the whole paragraph", u"aaaa\naaaa bbbb cccc dddd eeee ffff", 3, 1,
         [](CParaAttsDelta& d) { d.Add(ParaBoolKeepTogether, true); }, "3/1", "1/3"},
        {"a widow takes the line before it along", u"aaaa\naaaa bbbb cccc dddd eeee ffff gggg hhhh", 4, 1,
         [](CParaAttsDelta& d) { d.Add(ParaBoolWidowControl, true); }, "4/1", "3/2"},
        {"an orphan moves on with its paragraph", u"aaaa bbbb cccc dddd\naaaa bbbb cccc dddd eeee ffff", 3, 1,
         [](CParaAttsDelta& d) { d.Add(ParaBoolWidowControl, true); }, "3/2", "2/3"},
        {"keep with next moves a paragraph to the next one's column", u"aaaa bbbb cccc dddd\naaaa\naaaa bbbb cccc dddd", 3, 1,
         [](CParaAttsDelta& d) { d.Add(ParaBoolKeepWithNext, true); }, "3/2", "2/3"},
        {"a paragraph at a column's head is not moved", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", 3, 0,
         [](CParaAttsDelta& d) { d.Add(ParaBoolKeepTogether, true); }, "3/1", "3/1"},
    };
    for (const KeepCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LaidStory laid = TwoColumns(QString::fromUtf16(c.text), c.linesPerColumn);
        // Checking the layout without the rule first shows that the rule causes the move, and that
        // it is not in force by default.
        EXPECT_EQ(LinesPerColumn(laid), QString::fromLatin1(c.without));
        auto delta = CParaAttsDelta::Make();
        c.rule(*delta);
        laid.story->ApplyParaDelta(c.paragraph, c.paragraph, *delta);
        EXPECT_EQ(LinesPerColumn(laid), QString::fromLatin1(c.with));
        // The lines that move must still fit in the second column, so none may be left over.
        EXPECT_FALSE(laid.layout->IsOverflowed());
    }
}

TEST_F(ParagraphFormattingTest, KeepTogetherInTheLastColumnLeavesTheParagraphOver)
{
    // There is a single column for three lines, while the text needs 1 + 3. Without the rule the
    // column fills up and one line is left over.
    LaidStory laid = MakeLaidStory(QStringLiteral("aaaa\naaaa bbbb cccc dddd eeee ffff"), {0, 0, 80000, 3 * 14000.0 + 500.0});
    EXPECT_EQ(laid.Lines().size(), 3u);
    laid.story->ApplyParaDelta(1, 1, *Delta(ParaBoolKeepTogether, true));
    laid.layout->Compose();
    EXPECT_TRUE(laid.layout->IsOverflowed());
    // The second paragraph does not fit whole after the first line and has no further column to go
    // to, so all of it is left over and only "aaaa" remains.
    EXPECT_EQ(laid.Lines().size(), 1u);
}

// ---- List attributes and number formats ----

TEST(ListAttsTest, ListsWriteAndReadBackEqual)
{
    // The format, alignment, start, tab stop, face and label string are all set explicitly, so the
    // comparison covers each of them after reading.
    auto number = MakePtr<CListAtt>(int(ParaList::Number));
    number->SetFormat(3);
    number->SetAlign(2);
    number->SetStartAt(4);
    number->SetTabStopPosition(9000);
    number->SetGlyphAttsDelta(Delta(GlyphStringFace, QStringLiteral("DejaVu Serif")).get());
    CGlyphString label;
    label.Add(U'(');
    label.Add(CGlyphListNum(0));
    // This entry is given by glyph index along with a character. With the bracket and the level
    // number it makes the three entries counted after reading.
    label.AddGlyphIndex(42, U'*');
    number->SetString(label);
    auto list = MakePtr<CListAtts>();
    list->SetAt(0, MakePtr<CListAtt>(int(ParaList::Bullet)).get());
    // Level 1 is skipped, so the written form has to keep the level of each entry and not just
    // their order.
    list->SetAt(2, number.get());
    // This gives level 5 an indent without defining the level, which is why GetExplicitAt(5) is
    // null after reading while GetAt(5) still answers.
    list->SetDefaultAt(5, 1000);

    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("List");
    node->PutObject(list.get(), list->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error)) << error;
    const CPtr<CListAtts> back(dynamic_cast<CListAtts*>(handler));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*list));
    EXPECT_TRUE(back->IsMulti());
    EXPECT_EQ(back->GetAt(2)->GetString().size(), 3);
    EXPECT_TRUE(IsListNumber(back->GetAt(2)->GetString()[1]));
    // A level never set answers level 0 at its default indent.
    EXPECT_EQ(back->GetAt(5)->GetType(), int(ParaList::Bullet));
    EXPECT_EQ(back->GetAt(5)->GetStartIndent(), 1000);
    EXPECT_FALSE(back->GetExplicitAt(5));
}

TEST(ListAttsTest, ScalingMovesPositionsAndFontsButNotNumbers)
{
    CListAtt att(ParaList::Number);
    att.SetGlyphAttsDelta(Delta(GlyphIntSize, 10000).get());
    // The first factor scales positions, 36000 to 72000 and -18000 to -36000; the second scales
    // the label's font size, 10000 to 30000. The start number is a count and stays 1.
    const CPtr<CAtt> scaled = att.MakeScaled(2.0, 3.0);
    const auto* list = dynamic_cast<const CListAtt*>(scaled.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetStartIndent(), 72000);
    EXPECT_EQ(list->GetFirstIndent(), -36000);
    EXPECT_EQ(list->GetNumberGap(), 1500);
    EXPECT_EQ(list->GetGlyphAttsDelta()->Get(GlyphIntSize, 0), 30000);
    EXPECT_EQ(list->GetStartAt(), 1);
}

TEST(ListAttsTest, NumberFormatsWriteAndReadValues)
{
    struct Case {
        int format;
        int value;
        const char* text;
    };
    // Format 3 repeats its letter after Z: 28 is 26 + 2, so B is written twice. It has no letter
    // for 0 and gives an empty text, while format 0 writes a plain 0.
    const Case kCases[] = {{0, 12, "12"},      {1, 14, "XIV"},         {2, 1999, "mcmxcix"}, {3, 28, "BB"},
                           {4, 3, "c"},        {5, 22, "22nd"},        {6, 21, "Twenty-one"}, {7, 7, "07"},
                           {8, 3, "Third"},    {0, 0, "0"},            {3, 0, ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CNumberFormatter::Get(c.format, c.value), QString::fromUtf8(c.text));
        // The two zero rows check writing alone; every positive value must also be read back from
        // its text.
        if (c.value > 0)
            EXPECT_EQ(CNumberFormatter::Get(c.format, QString::fromUtf8(c.text)), c.value);
    }
    // Text that is not a number in the given format answers -1, which callers must tell apart from
    // a value.
    EXPECT_EQ(CNumberFormatter::Get(1, QStringLiteral("nonsense")), -1);
    // ToString writes the values from 1 up to the given count as one list, here four of them in
    // small roman numerals.
    EXPECT_EQ(CNumberFormatter::ToString(2, 4), QStringLiteral("i, ii, iii, iv"));
}

TEST(ListAttsTest, ListsOfAParagraphAreFoundThroughItsSet)
{
    auto delta = CParaAttsDelta::Make();
    delta->Add(MakePtr<CListAtt>(int(ParaList::Number)).get(), 0);
    // The list defines level 0 only, while the paragraph stands at level 3. This comes after the
    // list is added, so that 3 is the level that holds.
    delta->Add(ParaIntListLevel, 3);
    CParaAttsFlat flat;
    delta->ApplyTo(flat);
    EXPECT_EQ(flat.Get(ParaIntListLevel), 3);
    ASSERT_TRUE(flat.GetListAtts());
    EXPECT_FALSE(flat.GetListAtts()->IsMulti());
    const CPtr<CListAtt> current = flat.GetCurrentListAtt();
    ASSERT_TRUE(current);
    // Level 3 is derived from level 0: each level adds 36000 to the start indent, so it stands at
    // 4 * 36000 = 144000. The number in the label string is moved to level 3 as well, or it would
    // show the count of level 0.
    EXPECT_EQ(current->GetStartIndent(), 144000);
    EXPECT_EQ(ListNumberLevel(current->GetString()[0]), 3);
    EXPECT_EQ(flat.GetDropCapAtts(), nullptr);
    // The getters answer null until a drop cap attribute is set. After that, the glyph delta
    // wrapped in it can be read straight from the flat set.
    flat.Set(ParaAttDropCap, MakePtr<CDropCapAtts>(Delta(GlyphIntWeight, 700).get()).get());
    ASSERT_TRUE(flat.GetDropCapGlyphDelta());
    EXPECT_EQ(flat.GetDropCapGlyphDelta()->Get(GlyphIntWeight, 0), 700);
}

} // namespace paraformat_test
