// The text node tool's commands on a story: glyph offsets, angles and resets, and line spacing, each done,
// undone and redone.
#include "support/VerifyRecorder.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/CmdOffsetAndAngle.h"

#include <gtest/gtest.h>

#include <functional>

namespace text_commands_test {

using namespace Lettrix;

// The defaulted operator== compares the doubles exactly, so a test that compares two states asks
// Undo to bring back the very same values, not nearly the same.
struct GlyphState {
    double offsetX;
    double offsetY;
    int rotation;
    friend bool operator==(const GlyphState&, const GlyphState&) = default;
};

// Copies the three values out of the glyph's attributes, so a state taken before a command can
// still be compared after the story has changed.
GlyphState StateOf(const CStory& story, int index)
{
    const CGlyphAtts& atts = *story.GetGlyph(index).GetAtts();
    return {atts.Get(GlyphFloatOffsetX), atts.Get(GlyphFloatOffsetY), atts.Get(GlyphIntRotation)};
}

// The range runs one position past the client glyphs: "glyphs" has 6, so the size goes to 0 up to
// 7. With size 1000 the moves below work out in thousandths, 100 giving 0.1. The text needs at
// least four glyphs, because glyph 3 is changed here.
CPtr<CStory> MakeCommandStory(const QString& text)
{
    auto story = MakePtr<CStory>();
    story->SetText(text);
    const int end = story->GetClientGlyphCount() + 1;
    story->ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, 1000));
    // Glyph 3 starts with an offset and a turn, so that reset and undo have something to show.
    story->ApplyGlyphDelta(3, 4, *Delta(GlyphFloatOffsetX, 0.25));
    story->ApplyGlyphDelta(3, 4, *Delta(GlyphIntRotation, 120));
    return story;
}

TEST(TextCommandsTest, OffsetAngleAndResetDoUndoRedo)
{
    // setup is optional and runs before the command is made; check runs twice, after Do and after
    // Redo, so it may not change the story or depend on which of the two came before.
    struct Case {
        const char* name;
        std::function<CPtr<CCmdOffsetAndAngle>()> make;
        std::vector<int> glyphs;
        std::function<void(CStory&)> setup;
        std::function<void(const CStory&)> check;
    };
    const Case kCases[] = {
        {"angle 4505 hundredths gives rotation 451 tenths", [] { return MakePtr<CCmdOffsetAndAngle>(4505); }, {1, 2},
         nullptr,
         [](const CStory& s) {
             // 4505 hundredths of a degree are 450.5 tenths, and the half rounds up to 451. Glyph
             // 0 was not added to the command and must stay unturned.
             EXPECT_EQ(StateOf(s, 1).rotation, 451);
             EXPECT_EQ(StateOf(s, 2).rotation, 451);
             EXPECT_EQ(StateOf(s, 0).rotation, 0);
         }},
        {"reset of three glyphs clears offsets and turns", [] { return MakePtr<CCmdOffsetAndAngle>(); }, {2, 3, 4},
         nullptr,
         [](const CStory& s) {
             for (int i = 2; i <= 4; ++i)
                 EXPECT_EQ(StateOf(s, i), (GlyphState {0.0, 0.0, 0}));
         }},
        {"a move of 100 across a glyph 1000 wide is a tenth", [] { return MakePtr<CCmdOffsetAndAngle>(100, 0); }, {1},
         nullptr, [](const CStory& s) { EXPECT_NEAR(StateOf(s, 1).offsetX, 0.1, 1e-6); }},
        {"the move adds to the offset the glyph has", [] { return MakePtr<CCmdOffsetAndAngle>(250, -500); }, {3},
         nullptr,
         [](const CStory& s) {
             // Glyph 3 starts at 0.25, and 250 / 1000 adds 0.25 to give 0.5. Vertically it starts
             // at 0, and -500 / 1000 gives -0.5.
             EXPECT_NEAR(StateOf(s, 3).offsetX, 0.5, 1e-6);
             EXPECT_NEAR(StateOf(s, 3).offsetY, -0.5, 1e-6);
         }},
        {"a glyph of no width keeps its horizontal offset", [] { return MakePtr<CCmdOffsetAndAngle>(100, 100); }, {3},
         [](CStory& s) {
             // A relative width of 0 leaves nothing to divide a horizontal move by, so offsetX
             // must stay at exactly 0.25, while the vertical move still gives 100 / 1000 = 0.1.
             s.ApplyGlyphDelta(3, 4, *Delta(GlyphFloatRelWidth, 0.0));
         },
         [](const CStory& s) {
             EXPECT_EQ(StateOf(s, 3).offsetX, 0.25);
             EXPECT_NEAR(StateOf(s, 3).offsetY, 0.1, 1e-6);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPtr<CStory> story = MakeCommandStory(QStringLiteral("glyphs"));
        if (c.setup)
            c.setup(*story);
        // Taken after setup, so that Undo is held to the prepared story. It covers the glyphs
        // outside the command too, which shows up a command that touches its neighbours.
        std::vector<GlyphState> before;
        for (int i = 0; i < story->GetClientGlyphCount(); ++i)
            before.push_back(StateOf(*story, i));
        auto selection = MakePtr<Lettrix::CSelection>(story.get());
        CPtr<CCmdOffsetAndAngle> command = c.make();
        for (const int g : c.glyphs)
            command->AddGlyph(g);
        // An assertion, since Undo and Redo have no meaning if Do failed.
        ASSERT_TRUE(command->Do(*selection));
        c.check(*story);
        ASSERT_TRUE(command->Undo());
        for (int i = 0; i < story->GetClientGlyphCount(); ++i)
            EXPECT_EQ(StateOf(*story, i), before[std::size_t(i)]) << "glyph " << i;
        ASSERT_TRUE(command->Redo());
        c.check(*story);
    }
    // A command without glyphs does nothing.
    CPtr<CStory> story = MakeCommandStory(QStringLiteral("none"));
    auto selection = MakePtr<Lettrix::CSelection>(story.get());
    EXPECT_FALSE(MakePtr<CCmdOffsetAndAngle>(900)->Do(*selection));
}

TEST(TextCommandsTest, DescriptionsNameTheMode)
{
    // The number of constructor arguments picks the mode: two give an offset, one an angle, none a
    // reset of both.
    EXPECT_EQ(MakePtr<CCmdOffsetAndAngle>(1, 2)->GetDescription(255), QStringLiteral("Edit Offset"));
    EXPECT_EQ(MakePtr<CCmdOffsetAndAngle>(10)->GetDescription(255), QStringLiteral("Edit Angle"));
    EXPECT_EQ(MakePtr<CCmdOffsetAndAngle>()->GetDescription(255), QStringLiteral("Edit offset and angle"));
    EXPECT_EQ(MakePtr<CCmdScaleLeading>(2.0)->GetDescription(255), QStringLiteral("Edit Leading"));
}

TEST(TextCommandsTest, LeadingScalesDownToItsFloor)
{
    struct Case {
        int type;
        double value;
        double factor;
        double expected;
    };
    // Types 1 and 2 stop at 100 and type 0 at 0.01: 150 * 0.5 = 75 becomes 100, and 0.015 * 0.5 =
    // 0.0075 becomes 0.01. A negative factor ends at the floor as well, 1.0 * -3.0 giving 0.01.
    const Case kCases[] = {
        {1, 150, 0.5, 100}, {2, 300, 0.5, 150}, {1, 151, 1.0, 151}, {2, 1000, 0.0, 100},
        {0, 0.015, 0.5, 0.01}, {3, 1.2, 2.0, 2.4}, {0, 1.0, -3.0, 0.01},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(ScaleLeadingValue(c.type, c.value, c.factor), c.expected, 1e-12);
    }
    // Type 9 is not a known type: the call reports one failed check, which the recorder must be in
    // place to count, and still returns the 0.01 floor.
    VerifyRecorder checks;
    EXPECT_EQ(ScaleLeadingValue(9, 1.0, 0.001), 0.01);
    EXPECT_EQ(checks.Count(), 1);
}

TEST(TextCommandsTest, ScaleLeadingChangesEveryParagraphAndUndoes)
{
    auto story = MakePtr<CStory>();
    story->SetText(QStringLiteral("first\nsecond\nthird"));
    story->ApplyParaDelta(0, 0, *Delta(ParaIntLeadingType, 1));
    story->ApplyParaDelta(0, 0, *Delta(ParaIntLeading, 150));
    // The last paragraph index is included: 1, 2 changes both the second and the third paragraph,
    // as the check of factor(2) shows.
    story->ApplyParaDelta(1, 2, *Delta(ParaIntLeadingType, 0));
    story->ApplyParaDelta(1, 2, *Delta(ParaFloatLeadingFactor, 1.5));
    auto selection = MakePtr<Lettrix::CSelection>(story.get());
    selection->SelectAll();
    const auto leading = [&](int p) { return story->GetParagraph(p)->GetParaAtts()->Get(ParaIntLeading); };
    const auto factor = [&](int p) { return story->GetParagraph(p)->GetParaAtts()->Get(ParaFloatLeadingFactor); };
    auto command = MakePtr<CCmdScaleLeading>(0.5);
    ASSERT_TRUE(command->Do(*selection));
    // The leading type decides which attribute is scaled. Paragraph 0 has type 1, so its 150
    // becomes 75 and is raised to 100; the others have type 0, so their factor goes from 1.5 to
    // 0.75.
    EXPECT_EQ(leading(0), 100);
    EXPECT_NEAR(factor(1), 0.75, 1e-9);
    EXPECT_NEAR(factor(2), 0.75, 1e-9);
    ASSERT_TRUE(command->Undo());
    // Dividing the raised 100 by 0.5 would give 200, so Undo has to restore the stored old value
    // rather than scale back.
    EXPECT_EQ(leading(0), 150);
    EXPECT_NEAR(factor(2), 1.5, 1e-9);
    ASSERT_TRUE(command->Redo());
    EXPECT_EQ(leading(0), 100);
}

} // namespace text_commands_test
