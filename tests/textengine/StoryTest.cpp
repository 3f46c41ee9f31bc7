// Stories: text in and out, edits across paragraphs and the attributes they keep, boundaries, roots.
#include "StoryFixture.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/textengine/TextBreaks.h"
#include "platform/textengine/UndoGlyphAtts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Lettrix;
using textengine_test::DescribeStory;
using textengine_test::ThreeParagraphStory;

namespace story_test {

TEST(StoryTest, TextComesBackAsItWentIn)
{
    struct Case {
        QString in;
        QString out;
        // Leaves out the story end, so "a\nb" has 3 glyphs: a, the paragraph end and b. An empty
        // story has 0 and still one paragraph.
        int glyphs;
        int paragraphs;
    };
    // CR LF and a lone CR both come back as a single \n. A tab and a line break (\x0b) are one
    // glyph each and start no paragraph: 3 + 1 + 4 + 1 + 6 = 15. A surrogate pair is one glyph,
    // and a surrogate without its partner turns into U+FFFD.
    const Case cases[] = {
        {"", "", 0, 1},
        {"a", "a", 1, 1},
        {"a\nb", "a\nb", 3, 2},
        {"a\r\nb", "a\nb", 3, 2},
        {"a\rb", "a\nb", 3, 2},
        {"\n", "\n", 1, 2},
        {QString("tab\there\x0b" "broken"), QString("tab\there\x0b" "broken"), 15, 1},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), QString::fromUtf8("x\xF0\x9F\x98\x80y"), 3, 1},
        {QString(QChar(0xD800)) + "z", QString(QChar(0xFFFD)) + "z", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        CStory story;
        story.SetText(c.in);
        EXPECT_EQ(story.GetText(), c.out);
        EXPECT_EQ(story.GetClientGlyphCount(), c.glyphs);
        EXPECT_EQ(story.GetParagraphCount(), c.paragraphs);
        // Holds for the empty text too: the last paragraph is closed by the story end, not by an
        // ordinary paragraph end.
        EXPECT_TRUE(story.GetLastParagraph()->IsStoryEnd());
        EXPECT_EQ(story.IsClientEmpty(), c.glyphs == 0);
    }
}

TEST(StoryTest, EditsAcrossParagraphsKeepTheAttributesOfWhereTheTextCameFrom)
{
    struct Case {
        const char* name;
        int begin;        // delete [begin, end), then insert text at begin
        int end;
        const char* text;
        const char* expected;
    };
    // Indices: a0 b1 c2 \n3 d4 e5 f6 \n7 g8 h9 i10, story end 11.
    const Case cases[] = {
        {"join inside", 2, 5, "", "abEF/0 ghi/2"},
        {"whole first paragraph", 0, 4, "", "DEF/1 ghi/2"},
        {"one paragraph end", 3, 4, "", "abcDEF/0 ghi/2"},
        {"empty paragraph left behind", 4, 7, "", "abc/0 /1 ghi/2"},
        {"all but the ends", 1, 10, "", "ai/0"},
        {"to the story end", 5, 11, "", "abc/0 D/1"},
        {"past the story end is clamped", 8, 99, "", "abc/0 DEF/1 /2"},
        {"split a paragraph", 5, 5, "x\ny", "abc/0 Dx/1 yEF/1 ghi/2"},
        {"new paragraph at the start", 0, 0, "\n", "/0 abc/0 DEF/1 ghi/2"},
        {"new paragraph at the end", 11, 11, "\nz", "abc/0 DEF/1 ghi/2 z/2"},
        {"replace across paragraphs", 2, 9, "Q\tR\x0bS", "abQ>R|Shi/0"},
        {"type inside a paragraph", 5, 5, "xy", "abc/0 DxyEF/1 ghi/2"},
        {"type at a paragraph's start", 4, 4, "x", "abc/0 xDEF/1 ghi/2"},
        {"type before the story end", 11, 11, "z", "abc/0 DEF/1 ghiz/2"},
        {"replace inside a paragraph", 5, 6, "x", "abc/0 DxF/1 ghi/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, because the edits below change it and the indices in the table
        // count from the untouched text.
        const CPtr<CStory> story = ThreeParagraphStory();
        ASSERT_EQ(DescribeStory(*story), "abc/0 DEF/1 ghi/2");
        // Every row runs both steps. A pure deletion then inserts no glyphs, and a pure insertion
        // deletes an empty range such as [5, 5).
        story->Delete(c.begin, c.end);
        std::vector<CGlyph> glyphs;
        const CGlyphString text(QString::fromLatin1(c.text));
        for (const CGlyph& g : text.Glyphs()) {
            glyphs.push_back(g);
            // Inserted glyphs bring their own attributes, here the plain defaults. That is why x
            // stays lower case between bold letters in "DxF/1", while the alignment after the
            // slash comes from the paragraph it lands in.
            glyphs.back().SetAtts(story->GetStyleSheet().GetDefaultGlyphAtts());
        }
        const int after = story->Insert(c.begin, glyphs);
        // Insert returns the index just behind the new glyphs: "replace across paragraphs" starts
        // at 2 and puts in 5 glyphs (Q, tab, R, line break, S), which gives 7.
        EXPECT_EQ(after, std::min(c.begin, 11) + static_cast<int>(glyphs.size()));
        EXPECT_EQ(DescribeStory(*story), c.expected);
        // Every paragraph start index follows from the ones before.
        int start = 0;
        for (int p = 0; p < story->GetParagraphCount(); ++p) {
            EXPECT_EQ(story->GetParagraph(p)->GetStart(), start);
            EXPECT_EQ(story->GetParagraph(p)->GetIndex(), p);
            start += story->GetParagraph(p)->size();
        }
        // Paragraph sizes count their end glyphs, the story end among them, which the client count
        // omits. For the untouched story that is 4 + 4 + 4 = 12 against 11 + 1.
        EXPECT_EQ(start, story->GetClientGlyphCount() + 1);
    }
}

TEST(StoryTest, PositionsWalkParagraphsAndStopAtTheEnds)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    // An index before the text is clamped to 0, and stepping back from there stays put.
    CLogPos pos = story->gpos(-5);
    EXPECT_EQ(pos.GetIndex(), 0);
    --pos;
    EXPECT_EQ(pos.GetIndex(), 0);
    // Index 7 is the end glyph of the second paragraph, which starts at 4, so the offset is 3. The
    // step after it crosses into the third paragraph at index 8.
    pos = story->gpos(7);
    EXPECT_EQ(pos.GetParagraph()->GetIndex(), 1);
    EXPECT_EQ(pos.GetOffset(), 3);
    EXPECT_TRUE(pos.GetGlyph().IsParagraphEnd());
    EXPECT_FALSE(pos.IsLastParagraph());
    ++pos;
    EXPECT_EQ(pos.GetParagraph()->GetIndex(), 2);
    EXPECT_TRUE(pos.IsLastParagraph());
    // Clamped to the story end at 11, which is a valid position with a glyph of its own; stepping
    // on from it does not move.
    pos = story->gpos(1000);
    EXPECT_EQ(pos.GetIndex(), 11);
    ++pos;
    EXPECT_EQ(pos.GetIndex(), 11);
    EXPECT_EQ(pos.GetGlyph().GetKind(), CGlyph::StoryEnd);
    // Put in order the range is [2, 6): c, the paragraph end, d and e. The glyph at the end
    // position, f, is not part of it.
    EXPECT_EQ(story->GetText(CLogRange(story->gpos(6), story->gpos(2))), QStringLiteral("c\nde"))
        << "a range given backwards is put right";
}

TEST(StoryTest, GraphemesAreOneStep)
{
    struct Case {
        const char* text;   // UTF-8
        // Indices count glyphs, that is code points, not UTF-8 bytes or UTF-16 units.
        int index;
        int next;
        int previous;
    };
    // In the thumbs-up text a is 0, the hand 1, its skin tone 2 and b 3. Going on from 1 therefore
    // lands on 3, and going back from 3 lands on 1, never on the tone between them. At index 0
    // there is nothing before, so the previous boundary is 0 itself.
    const Case cases[] = {
        {"e\xCC\x81x", 0, 2, 0},                                  // e + combining acute
        {"e\xCC\x81x", 2, 3, 0},
        {"a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "b", 1, 3, 0},        // thumbs up + skin tone
        {"a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "b", 3, 4, 1},
        {"\xF0\x9F\x87\xAC\xF0\x9F\x87\xA7!", 2, 3, 0},             // a flag: two regional indicators
        {"ab\ncd", 2, 3, 1},                                        // the paragraph end is a step of its own
        {"ab\ncd", 3, 4, 2},
        {"ab", 2, 2, 1},                                            // nothing after the last glyph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.index));
        CStory story;
        story.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(NextGraphemeBoundary(story, c.index), c.next);
        EXPECT_EQ(PreviousGraphemeBoundary(story, c.index), c.previous);
    }
}

TEST(StoryTest, SelectionModesTakeCharactersWordsAndParagraphs)
{
    struct Case {
        int index;
        int mode;
        const char* selected;
    };
    // "Hello, world's end\nnext"
    const Case cases[] = {
        {2, SelectMode::Word, "Hello"},
        {5, SelectMode::Word, "Hello"},         // just after a word: that word
        {8, SelectMode::Word, "world's"},
        {6, SelectMode::Word, " "},
        {18, SelectMode::Word, "end"},          // at the paragraph end
        {3, SelectMode::Character, "l"},
        {3, SelectMode::Paragraph, "Hello, world's end\n"},
        {20, SelectMode::Paragraph, "next"},
        {3, SelectMode::Caret, ""},
    };
    const auto storyPtr = MakePtr<CStory>();
    CStory& story = *storyPtr;
    story.SetText(QStringLiteral("Hello, world's end\nnext"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " mode " + std::to_string(c.mode));
        CSelection sel(&story);
        // With false as the last argument the selection starts afresh; with true, as further down,
        // it is extended from its anchor.
        sel.Select(story.gpos(c.index), c.mode, false);
        EXPECT_EQ(story.GetText(sel.GetRange()), QString::fromLatin1(c.selected));
    }
    // Extending keeps the anchor and reaches the far end of the word at the new position.
    CSelection sel(&story);
    sel.Select(story.gpos(2), SelectMode::Caret, false);
    // The word at 9 covers [7, 14), so with the anchor at 2 the range becomes [2, 14).
    sel.Select(story.gpos(9), SelectMode::Word, true);
    EXPECT_EQ(story.GetText(sel.GetRange()), QStringLiteral("llo, world's"));
    EXPECT_EQ(sel.GetAnchor().GetIndex(), 2);
    // gend_smart stops before a trailing paragraph end.
    sel.Select(story.gpos(3), SelectMode::Paragraph, false);
    // The selected paragraph is [0, 19) with its end glyph at 18.
    EXPECT_EQ(sel.gend_smart().GetIndex(), 18);
}

TEST(StoryTest, RangesReportMixedKindsAndTypingFollowsTheGlyphBefore)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    CSelection sel(story.get());
    // [1, 6) takes in b and c, plain and left aligned, and d and e, bold and centred, so boldness
    // and alignment vary inside it while the size does not.
    sel.SetRange(story->gpos(1), story->gpos(6));
    const CGlyphAttsRange glyphs = sel.GetGlyphAttsRange();
    // Contains tells that a kind has more than one value in the range; Get then answers with the
    // value at the start, here that of b.
    EXPECT_TRUE(glyphs.Contains(GlyphBoolBold));
    EXPECT_TRUE(glyphs.Contains(GlyphIntWeight)) << "the alias and its integer are one kind";
    EXPECT_FALSE(glyphs.Contains(GlyphIntSize));
    EXPECT_FALSE(glyphs.Get(GlyphBoolBold)) << "the value at the start";
    const CParaAttsRange paras = sel.GetParaAttsRange();
    EXPECT_TRUE(paras.Contains(ParaIntAlign));
    EXPECT_EQ(paras.GetReference()->Get(ParaIntAlign), Align::Left);
    EXPECT_TRUE(glyphs.GetDelta(story->GetStyleSheet())->empty()) << "the start is all defaults";

    // A range ending right after a paragraph end does not reach into the next paragraph.
    sel.SetRange(story->gpos(0), story->gpos(4));
    EXPECT_FALSE(sel.GetParaAttsRange().Contains(ParaIntAlign));

    struct Case {
        int caret;
        bool bold;
    };
    // Bold is d e f and the paragraph end after them (4..7).
    for (const Case& c : {Case{4, true}, Case{5, true}, Case{8, false}, Case{0, false}}) {
        sel.SetCaret(story->gpos(c.caret));
        EXPECT_EQ(sel.GetGlyphAtts()->Get(GlyphBoolBold), c.bold) << c.caret;
    }
}

TEST(StoryTest, ARootKeepsItsStoriesAndDropsASelectionInARemovedOne)
{
    CFactory factory;
    CRoot root(&factory, CUnit(1440));
    // 12 points are 12/72 of an inch, and 1440 / 6 = 240. The tab interval of 720 below is half an
    // inch in the same units.
    EXPECT_EQ(root.GetStyleSheet().GetDefaultGlyphAtts()->Get(GlyphIntSize), 240) << "12 pt at 1440 per inch";
    EXPECT_EQ(root.GetStyleSheet().GetDefaultParaAtts()->Get(ParaIntTabInterval), 720);
    EXPECT_TRUE(root.GetStyleSheet().GetDefaultGlyphAtts()->Get(GlyphAttFill)) << "every set has a fill";

    const CPtr<CStory> story = factory.NewStory(&root);
    const CPtr<CStory> scratch = factory.NewStory(&root);
    scratch->SetIsTemporary(true);
    root.Append(story);
    // Appended a second time on purpose: a story already in the root is not listed twice, so the
    // two entries are story and scratch.
    root.Append(story);
    root.Append(scratch);
    EXPECT_EQ(root.GetStories().size(), 2u);
    EXPECT_EQ(root.size(), 1) << "temporary stories are not counted";
    EXPECT_EQ(story->GetGlyph(0).GetAtts()->Get(GlyphIntSize), 240) << "a new story starts from its root's defaults";

    const CPtr<CSelection> sel = factory.NewSelection(story);
    root.SetCurrentSelection(sel);
    EXPECT_TRUE(sel->IsCurrent());
    // Taking a story out also clears the current selection if it lies in that story, so the root
    // does not keep pointing into text it no longer holds.
    story->RemoveFromRoot();
    EXPECT_EQ(root.GetCurrentSelection(), nullptr);
    EXPECT_EQ(story->GetRoot(), nullptr);
    EXPECT_EQ(root.GetStories().size(), 1u);

    const auto detached = MakePtr<CStory>();
    // A failed check is counted and does not end the program, so the count is taken first and must
    // be exactly one higher after the refused call.
    const long failures = OCAssertFailureCount();
    root.SetCurrentSelection(MakePtr<CSelection>(detached.get()));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1) << "a selection of another root's story is refused";
    EXPECT_EQ(root.GetCurrentSelection(), nullptr);

    root.Reinit();
    EXPECT_TRUE(root.GetStories().empty());
}

TEST(StoryTest, StoredGlyphAttributesGoBackEvenOverAChangedLength)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    CUndoGlyphAtts undo;
    // Keeps the sets of four glyphs: c and its paragraph end, both plain, then d and e, both bold.
    undo.StoreRange(CLogRange(story->gpos(2), story->gpos(6)));
    story->ApplyGlyphDelta(0, 11, *Delta(GlyphBoolBold, true));
    ASSERT_EQ(DescribeStory(*story), "ABC/0 DEF/1 GHI/2");
    // c goes plain again, while f and the other glyphs outside the stored range keep the bold
    // applied since.
    EXPECT_TRUE(undo.RestoreRange(CLogRange(story->gpos(2), story->gpos(6))));
    EXPECT_EQ(DescribeStory(*story), "ABc/0 DEF/1 GHI/2");

    // Everything is made bold again so that the letters the next restore turns plain stand out.
    story->ApplyGlyphDelta(0, 11, *Delta(GlyphBoolBold, true));
    const long failures = OCAssertFailureCount();
    // Two glyphs against four stored sets: the call reports false and fails one check, yet still
    // gives g and h the first two sets. i lies outside the range and stays bold.
    EXPECT_FALSE(undo.RestoreRange(CLogRange(story->gpos(8), story->gpos(10))));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    EXPECT_EQ(DescribeStory(*story), "ABC/0 DEF/1 ghI/2") << "the common part gets the sets of c and its paragraph end";
}

} // namespace story_test
