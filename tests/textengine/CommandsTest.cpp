// Text commands: each one done, undone and redone leaves exactly the story and selection it should.
#include "StoryFixture.h"

#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdApplyParaDelta.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/CmdSelectAll.h"
#include "platform/textengine/Selection.h"
#include "platform/common/OCCmdStack.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Lettrix;
using textengine_test::DescribeStory;
using textengine_test::ThreeParagraphStory;

namespace commands_test {

// Everything an undo must put back: each glyph with its set, each paragraph's set, the selection's ends.
struct StoryState {
    std::vector<CGlyph> glyphs;
    // Compared by address: an undo has to give a paragraph back the set object it had, and an
    // equal set elsewhere counts as a difference.
    std::vector<const CParaAtts*> paras;
    int anchor = 0;
    int caret = 0;
    friend bool operator==(const StoryState&, const StoryState&) = default;
};

StoryState stateOf(const CStory& story, const CSelection& sel)
{
    StoryState state;
    for (int i = 0; i <= story.GetClientGlyphCount(); ++i)
        state.glyphs.push_back(story.GetGlyph(i));
    for (int p = 0; p < story.GetParagraphCount(); ++p)
        state.paras.push_back(story.GetParagraph(p)->GetParaAtts().get());
    state.anchor = sel.GetAnchor().GetIndex();
    state.caret = sel.GetCaret().GetIndex();
    return state;
}

TEST(CommandsTest, EachCommandDoesUndoesAndRedoes)
{
    struct Case {
        const char* name;
        int anchor;
        int caret;
        std::function<CPtr<CCmd>()> make;
        // In DescribeStory's form: capitals are bold and the number after the slash is the
        // paragraph's alignment.
        const char* expected;
        // Worked out from the indices below: "xy" typed at 5 ends at 7. "1\r\n2" typed over 1 to 9
        // ends at 4, because carriage return and line feed together become one paragraph end,
        // which makes three glyphs from 1 on.
        int caretAfter;
        // False for a command that leaves the story as it is, such as selecting all. That one can
        // still be undone, which puts the old selection back.
        bool edit;
    };
    // Indices: a0 b1 c2 \n3 d4 e5 f6 \n7 g8 h9 i10, story end 11.
    const Case cases[] = {
        {"type at a caret", 5, 5, [] { return CPtr<CCmd>(MakePtr<CCmdInsertText>(QStringLiteral("xy"))); },
         "abc/0 DXYEF/1 ghi/2", 7, true},
        {"type over paragraphs", 1, 9, [] { return CPtr<CCmd>(MakePtr<CCmdInsertText>(QStringLiteral("1\r\n2"))); },
         "a1/0 2hi/0", 4, true},
        {"type a paragraph end", 11, 11, [] { return CPtr<CCmd>(MakePtr<CCmdInsertText>(QStringLiteral("\n"))); },
         "abc/0 DEF/1 ghi/2 /2", 12, true},
        {"backspace joins paragraphs", 4, 4, [] { return CPtr<CCmd>(MakePtr<CCmdDeleteText>(-1)); },
         "abcDEF/0 ghi/2", 3, true},
        {"delete forward", 0, 0, [] { return CPtr<CCmd>(MakePtr<CCmdDeleteText>(1)); }, "bc/0 DEF/1 ghi/2", 0, true},
        {"delete a selection made backwards", 6, 2, [] { return CPtr<CCmd>(MakePtr<CCmdDeleteText>(1)); },
         "abF/0 ghi/2", 2, true},
        {"bold over paragraphs", 1, 9, [] { return CPtr<CCmd>(MakePtr<CCmdApplyGlyphDelta>(*Delta(GlyphBoolBold, true))); },
         "aBC/0 DEF/1 Ghi/2", 9, true},
        {"align the paragraphs touched", 5, 9,
         [] { return CPtr<CCmd>(MakePtr<CCmdApplyParaDelta>(*Delta(ParaIntAlign, Align::Justify))); },
         "abc/0 DEF/3 ghi/3", 9, true},
        {"align a caret's paragraph", 0, 0,
         [] { return CPtr<CCmd>(MakePtr<CCmdApplyParaDelta>(*Delta(ParaIntAlign, Align::Right))); },
         "abc/2 DEF/1 ghi/2", 0, true},
        {"select all", 5, 5, [] { return CPtr<CCmd>(MakePtr<CCmdSelectAll>()); }, "abc/0 DEF/1 ghi/2", 11, false},
    };
    // The table also pins how paragraphs join and split. Joining keeps the alignment of the
    // paragraph in front, so Backspace at 4 gives abcDEF/0. A paragraph end typed at 11 gives the
    // new paragraph the old one's 2. With text selected, a delete takes the selection whatever its
    // count: from 6 back to 2, c, the paragraph end, d and e go, not just one glyph.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CStory> story = ThreeParagraphStory();
        // Counted, not on the stack: Undo and Redo take no selection and yet move this one, so the
        // command keeps hold of it.
        auto sel = MakePtr<CSelection>(story.get());
        sel->SetRange(story->gpos(c.anchor), story->gpos(c.caret));
        const StoryState before = stateOf(*story, *sel);

        const CPtr<CCmd> cmd = c.make();
        ASSERT_TRUE(cmd->Do(*sel));
        EXPECT_EQ(cmd->IsEdit(), c.edit);
        EXPECT_EQ(DescribeStory(*story), c.expected);
        EXPECT_EQ(sel->GetCaret().GetIndex(), c.caretAfter);
        const StoryState after = stateOf(*story, *sel);

        // The command works on its own records: the selection it was done on may be anywhere now.
        sel->SetCaret(story->gpos(0));
        // The caret has just been moved to 0, so Undo has to restore both ends of the selection,
        // not only the text.
        ASSERT_TRUE(cmd->Undo());
        EXPECT_TRUE(stateOf(*story, *sel) == before);
        ASSERT_TRUE(cmd->Redo());
        EXPECT_TRUE(stateOf(*story, *sel) == after);
        ASSERT_TRUE(cmd->Undo());
        EXPECT_EQ(DescribeStory(*story), "abc/0 DEF/1 ghi/2");
    }
}

// Keys typed one command each, undone and redone as a stack: each step gives back exactly its own state.
TEST(CommandsTest, TypedKeysUndoAndRedoInTurn)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    auto sel = MakePtr<CSelection>(story.get());
    sel->SetRange(story->gpos(5), story->gpos(5));
    // states[0] is the story before any key and states[i + 1] the story after command i; the loops
    // below rely on this pairing.
    std::vector<StoryState> states {stateOf(*story, *sel)};
    std::vector<CPtr<CCmd>> done;
    for (const QString& key : {QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("y")}) {
        // Done directly, without a command stack, so the keys stay three commands and are not
        // joined into one typing step.
        done.push_back(CPtr<CCmd>(MakePtr<CCmdInsertText>(key)));
        ASSERT_TRUE(done.back()->Do(*sel));
        states.push_back(stateOf(*story, *sel));
    }
    // Caret 5 lies between D and E. Both halves of the split paragraph keep alignment 1, and the
    // typed letters come out bold like the text around them.
    EXPECT_EQ(DescribeStory(*story), "abc/0 DX/1 YEF/1 ghi/2");
    // The second round starts from a story that redoing produced, so records used up by one cycle
    // would show here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Counts down in int, because an unsigned index never falls below zero and the loop would
        // not end.
        for (int i = int(done.size()) - 1; i >= 0; --i) {
            ASSERT_TRUE(done[std::size_t(i)]->Undo());
            EXPECT_TRUE(stateOf(*story, *sel) == states[std::size_t(i)]) << "undo " << i;
        }
        for (std::size_t i = 0; i < done.size(); ++i) {
            ASSERT_TRUE(done[i]->Redo());
            EXPECT_TRUE(stateOf(*story, *sel) == states[i + 1]) << "redo " << i;
        }
    }
}

// Keys pressed as a person types, each one command through a command stack: a letter types itself, '/' is Enter,
// '<' Backspace, '>' Delete, '|' the caret moved away and back, 'U' Ctrl+Z.
void PressKeysOnStack(OCCmdStack& stack, CSelection& sel, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == QLatin1Char('U')) {
            stack.Undo();
            continue;
        }
        if (key == QLatin1Char('|')) {
            // The caret ends where it began, and yet the move has to end the typing run, although
            // neither text nor position shows it.
            const int caret = sel.GetCaret().GetIndex();
            sel.SetCaret(sel.GetStory()->gpos(0));
            sel.SetCaret(sel.GetStory()->gpos(caret));
            continue;
        }
        CPtr<CCmd> cmd = key == QLatin1Char('<')   ? CPtr<CCmd>(MakePtr<CCmdDeleteText>(-1))
                         : key == QLatin1Char('>') ? CPtr<CCmd>(MakePtr<CCmdDeleteText>(1))
                         : key == QLatin1Char('/') ? CPtr<CCmd>(MakePtr<CCmdInsertText>(QStringLiteral("\n")))
                                                   : CPtr<CCmd>(MakePtr<CCmdInsertText>(QString(key)));
        // Each key gets a group of its own, so a run becomes one undo step only if the groups are
        // joined afterwards. AddDo also carries the command out; nothing else here calls Do.
        stack.Open();
        stack.AddDo(cmd, &sel);
        stack.Close();
    }
}

// Typing on at one caret is one undo step, and so is a run of Backspace or of Delete; a caret move, another kind
// of key or an undo starts a new step. Undoing a step gives back the text before it, redoing the text after it.
TEST(CommandsTest, TypingRunsAreOneUndoStep)
{
    struct Case {
        const char* name;
        // A negative value selects 4 to 7, the word "def", instead of placing a caret.
        int caret;
        const char* keys;
        // Steps left on the stack after all the keys. In "ab|cdUef", ab and cd are two steps, U
        // takes cd back and ef starts a new one, so two remain and undoing ef leaves ghiab.
        // "Hello<<p" makes three: typing, a Backspace run and typing again.
        int steps;
        const char* afterOneUndo;
    };
    const char* const kUntouched = "abc/0 DEF/1 ghi/2";
    const Case cases[] = {
        {"a word", 11, "Hello", 1, kUntouched},
        {"paragraph ends typed on", 11, "ab/cd", 1, kUntouched},
        {"a caret moved, even back to the same place", 11, "Hel|lo", 2, "abc/0 DEF/1 ghiHel/2"},
        {"a Backspace run after typing", 11, "Hello<<<", 2, "abc/0 DEF/1 ghiHello/2"},
        {"typing after Backspace", 11, "Hello<<p", 3, "abc/0 DEF/1 ghiHel/2"},
        {"typing after an undo", 11, "ab|cdUef", 2, "abc/0 DEF/1 ghiab/2"},
        {"Backspace across a paragraph start", 6, "<<<<", 1, kUntouched},
        {"Delete across a paragraph end", 0, ">>>>>", 1, kUntouched},
        {"typing over a selection, then on", -1, "xyz", 1, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CStory> story = ThreeParagraphStory();
        auto sel = MakePtr<CSelection>(story.get());
        if (c.caret >= 0)
            sel->SetCaret(story->gpos(c.caret));
        else
            sel->SetRange(story->gpos(4), story->gpos(7));
        OCCmdStack stack(100);
        PressKeysOnStack(stack, *sel, QString::fromLatin1(c.keys));
        EXPECT_EQ(stack.UndoSize(), c.steps);
        const QString typed = DescribeStory(*story);
        ASSERT_TRUE(stack.Undo());
        EXPECT_EQ(DescribeStory(*story), c.afterOneUndo);
        ASSERT_TRUE(stack.Redo());
        EXPECT_EQ(DescribeStory(*story), typed);
        // Redo leaves a plain caret; the redone text is not selected.
        EXPECT_EQ(sel->GetCaret().GetIndex(), sel->GetAnchor().GetIndex());
    }
}

TEST(CommandsTest, NothingToDoLeavesNothingToUndo)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    auto sel = MakePtr<CSelection>(story.get());
    struct Case {
        const char* name;
        int caret;
        // Commands can be made up front here because each is tried once, and one story serves all
        // the cases because none of them may change it.
        CPtr<CCmd> cmd;
    };
    const Case cases[] = {
        {"backspace at the start", 0, MakePtr<CCmdDeleteText>(-1)},
        {"delete at the end", 11, MakePtr<CCmdDeleteText>(1)},
        {"empty text at a caret", 3, MakePtr<CCmdInsertText>(QString())},
        {"empty delta", 3, MakePtr<CCmdApplyGlyphDelta>(*CGlyphAttsDelta::Make())},
    };
    // Index 0 has nothing in front of it, and 11 is the story end, which a delete must leave
    // alone. Do reports this by returning false, and the command then has nothing to undo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sel->SetCaret(story->gpos(c.caret));
        EXPECT_FALSE(c.cmd->Do(*sel));
        EXPECT_FALSE(c.cmd->CanUndo());
        EXPECT_EQ(DescribeStory(*story), "abc/0 DEF/1 ghi/2");
    }
}

TEST(CommandsTest, FormattingACaretChangesOnlyWhatIsTypedNext)
{
    const CPtr<CStory> story = ThreeParagraphStory();
    auto sel = MakePtr<CSelection>(story.get());
    sel->SetCaret(story->gpos(2));
    auto bold = MakePtr<CCmdApplyGlyphDelta>(*Delta(GlyphBoolBold, true));
    ASSERT_TRUE(bold->Do(*sel));
    // Do succeeds without touching the story: with nothing selected, bold is only kept for what is
    // typed next at this caret, so the command is no edit.
    EXPECT_FALSE(bold->IsEdit());
    EXPECT_EQ(DescribeStory(*story), "abc/0 DEF/1 ghi/2");
    ASSERT_TRUE(MakePtr<CCmdInsertText>(QStringLiteral("xy"))->Do(*sel));
    EXPECT_EQ(DescribeStory(*story), "abXYc/0 DEF/1 ghi/2");
    ASSERT_TRUE(MakePtr<CCmdInsertText>(QStringLiteral("z"))->Do(*sel));
    EXPECT_EQ(DescribeStory(*story), "abXYZc/0 DEF/1 ghi/2") << "typing goes on in the new attributes";
    // The same index as before, now between the plain b and the bold X. With the kept bold gone, q
    // matches the glyph in front of it and comes out plain.
    sel->SetCaret(story->gpos(2));
    ASSERT_TRUE(MakePtr<CCmdInsertText>(QStringLiteral("q"))->Do(*sel));
    EXPECT_EQ(DescribeStory(*story), "abqXYZc/0 DEF/1 ghi/2") << "moving the caret drops them";
}

TEST(CommandsTest, EditedWordsNeedCheckingAgainAndOthersKeepTheirStatus)
{
    const auto storyPtr = MakePtr<CStory>();
    CStory& story = *storyPtr;
    story.SetText(QStringLiteral("one two three"));
    // Marks all 13 glyphs with status 1, so a 0 later shows where the status was dropped.
    story.ApplyGlyphDelta(0, story.GetClientGlyphCount(), *Delta(GlyphIntSpellStatus, 1));
    auto statusText = [&story] {
        QString out;
        for (int i = 0; i < story.GetClientGlyphCount(); ++i)
            out += QString::number(story.GetGlyph(i).GetAtts()->GetSpellStatus());
        return out;
    };
    auto sel = MakePtr<CSelection>(&story);
    sel->SetCaret(story.gpos(5));
    ASSERT_TRUE(MakePtr<CCmdInsertText>(QStringLiteral("w"))->Do(*sel));
    EXPECT_EQ(story.GetText(), QStringLiteral("one twwo three"));
    // The w typed at 5 makes "twwo", glyphs 4 to 7, and the whole word falls to 0. The spaces and
    // the other words keep their 1.
    EXPECT_EQ(statusText(), QStringLiteral("11110000111111"));
    sel->SetCaret(story.gpos(9));
    ASSERT_TRUE(MakePtr<CCmdDeleteText>(-1)->Do(*sel));
    EXPECT_EQ(story.GetText(), QStringLiteral("one twwothree"));
    // Removing the space at 8 joins two words, so "three" loses its status although none of its
    // letters changed: four ones for "one " and nine zeros for "twwothree".
    EXPECT_EQ(statusText(), QStringLiteral("1111000000000"));
}

TEST(CommandsTest, AnInsertedStoryKeepsItsParagraphAttributes)
{
    const CPtr<CStory> source = ThreeParagraphStory();
    const auto targetPtr = MakePtr<CStory>();
    CStory& target = *targetPtr;
    target.SetText(QStringLiteral("[]"));
    target.ApplyParaDelta(0, 0, *Delta(ParaIntAlign, Align::ForceJustify));
    auto sel = MakePtr<CSelection>(&target);
    sel->SetCaret(target.gpos(1));
    auto cmd = MakePtr<CCmdInsertStory>(*source);
    // Changed after the command is made but before it is done. The old text is still what goes in,
    // so the command took its content when it was built.
    source->SetText(QStringLiteral("changed later"));
    ASSERT_TRUE(cmd->Do(*sel));
    // The first inserted paragraph joins "[" and keeps the target's 4, the middle one brings its
    // own 1, and "]" ends up in the last inserted paragraph and takes its 2.
    EXPECT_EQ(DescribeStory(target), "[abc/4 DEF/1 ghi]/2");
    // Eleven glyphs, two paragraph ends among them, went in at 1: 1 + 11 = 12.
    EXPECT_EQ(sel->GetCaret().GetIndex(), 12);
    ASSERT_TRUE(cmd->Undo());
    // Undo also has to give "]" its alignment 4 back, not just remove the inserted text.
    EXPECT_EQ(DescribeStory(target), "[]/4");
}

} // namespace commands_test
