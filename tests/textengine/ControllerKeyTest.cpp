// Keys and typed characters become the commands that move, extend, delete and insert.
#include "StoryFixture.h"

#include "platform/textengine/Cmd.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/textengine/Selection.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <set>

using namespace Lettrix;

namespace controller_key_test {

// Holds the keys given as down for the life of the scope.
class KeysDown {
public:
    // The hook holds its own copy of the set, captured by value, so it stays valid for as long as
    // it is installed. A key counts as down when its code is in the set.
    explicit KeysDown(std::set<unsigned> keys)
    {
        CControllerKey::SetKeyStateHook([keys](unsigned vk) { return keys.count(vk) != 0; });
    }
    // Null takes the hook out again, so the keys held by one case can't leak into the next,
    // whichever way the loop body is left.
    ~KeysDown() { CControllerKey::SetKeyStateHook(nullptr); }
};

TEST(ControllerKeyTest, KeysAndCharactersOnAStory)
{
    struct Case {
        const char* name;
        // Both are glyph indices in the story before the command. Equal values make a caret; 0 and
        // 3 select "one".
        int anchor, caret;
        std::set<unsigned> down;
        unsigned key;        // 0: type ch instead
        char32_t ch;
        const char* text;    // the story after the command; null: no command
        int anchorAfter, caretAfter;
    };
    // "one two\nthree": o0 n1 e2 _3 t4 w5 o6 \n7 t8 h9 r10 e11 e12, story end 13.
    const Case cases[] = {
        {"right", 1, 1, {}, Keys::Right, 0, "one two\nthree", 2, 2},
        {"shift right extends", 1, 1, {Keys::Shift}, Keys::Right, 0, "one two\nthree", 1, 2},
        {"left at the start stays", 0, 0, {}, Keys::Left, 0, "one two\nthree", 0, 0},
        {"ctrl right to the next word", 1, 1, {Keys::Control}, Keys::Right, 0, "one two\nthree", 4, 4},
        {"ctrl left to the word's start", 6, 6, {Keys::Control}, Keys::Left, 0, "one two\nthree", 4, 4},
        {"home to the paragraph's start", 10, 10, {}, Keys::Home, 0, "one two\nthree", 8, 8},
        {"end to the paragraph's end", 1, 1, {}, Keys::End, 0, "one two\nthree", 7, 7},
        {"ctrl end to the story's end", 1, 1, {Keys::Control}, Keys::End, 0, "one two\nthree", 13, 13},
        {"ctrl down to the next paragraph", 1, 1, {Keys::Control}, Keys::Down, 0, "one two\nthree", 8, 8},
        {"ctrl up to the paragraph's start", 10, 10, {Keys::Control}, Keys::Up, 0, "one two\nthree", 8, 8},
        {"up needs lines", 10, 10, {}, Keys::Up, 0, nullptr, 0, 0},
        {"delete", 0, 0, {}, Keys::Delete, 0, "ne two\nthree", 0, 0},
        {"backspace joins paragraphs", 8, 8, {}, Keys::Back, 0, "one twothree", 7, 7},
        {"ctrl delete to the next word", 0, 0, {Keys::Control}, Keys::Delete, 0, "two\nthree", 0, 0},
        {"ctrl backspace to the word's start", 7, 7, {Keys::Control}, Keys::Back, 0, "one \nthree", 4, 4},
        {"a character replaces the selection", 0, 3, {}, 0, U'\u00e9', "\u00e9 two\nthree", 1, 1},
        {"a character beyond the basic plane", 0, 0, {}, 0, U'\U0001F600', "\U0001F600one two\nthree", 1, 1},
        {"enter ends a paragraph", 3, 3, {}, 0, 13, "one\n two\nthree", 4, 4},
        {"shift enter breaks the line", 3, 3, {Keys::Shift}, 0, 13, "one\u000b two\nthree", 4, 4},
        {"tab", 0, 0, {}, 0, 9, "\tone two\nthree", 1, 1},
        {"other control characters do nothing", 0, 0, {}, 0, 1, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto story = MakePtr<CStory>();
        story->SetText(QStringLiteral("one two\nthree"));
        const auto held = MakePtr<CSelection>(story.get());
        CSelection& sel = *held;
        sel.SetRange(story->gpos(c.anchor), story->gpos(c.caret));
        const KeysDown keys(c.down);
        const CControllerKey controller;
        const CPtr<CCmd> cmd = c.key ? controller.OnKeyDown(sel, c.key, 1, 0) : controller.OnChar(sel, c.ch, 1, 0);
        // A case without text expects no command at all, so there is nothing to do or undo.
        if (!c.text) {
            EXPECT_FALSE(cmd);
            continue;
        }
        ASSERT_TRUE(cmd);
        cmd->Do(sel);
        EXPECT_EQ(story->GetText(), QString::fromUtf8(c.text));
        EXPECT_EQ(sel.GetAnchor().GetIndex(), c.anchorAfter);
        // Positions count glyphs, not UTF-16 units: after typing U+1F600 at 0 the caret is at 1,
        // though the character takes two QChars. Ctrl backspace from 7 removes 4 to 7, "two", and
        // leaves the caret at 4.
        EXPECT_EQ(sel.GetCaret().GetIndex(), c.caretAfter);
        // Undone, the story and the selection are as they were.
        cmd->Undo();
        EXPECT_EQ(story->GetText(), QStringLiteral("one two\nthree"));
        // The caret goes back to where the case put it, not to the edge of the restored text:
        // typing over "one" moves it from 3 to 1, and undo returns it to 3.
        EXPECT_EQ(sel.GetCaret().GetIndex(), c.caret);
    }
}

} // namespace controller_key_test
