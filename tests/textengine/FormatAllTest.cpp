// Formatting commands that visit each paragraph they touch (undo gives every paragraph back), and change
// sessions that batch direct edits into one notice to the story's listeners.
#include "StoryFixture.h"

#include "platform/textengine/ChangeSession.h"
#include "platform/textengine/CmdFormatAll.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Lettrix;

namespace format_all_test {

// Underlines what it is given and right-aligns its paragraph; notes each visit as "paragraph:begin-end".
class CCmdUnderlineAndAlign : public CCmdFormatAll {
public:
    CCmdUnderlineAndAlign() : CCmdFormatAll(QStringLiteral("Underline")) {}
    // The clone starts with an empty visit list; the notes of this command are not carried over.
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdUnderlineAndAlign>(); }
    QStringList visits;

protected:
    // The end is exclusive and may equal begin, which is how a caret's paragraph arrives.
    bool VisitParagraph(CStory& story, int paragraph, int begin, int end) override
    {
        visits << QStringLiteral("%1:%2-%3").arg(paragraph).arg(begin).arg(end);
        // Paragraph ranges include both ends, so naming the same paragraph twice changes just that
        // one.
        story.ApplyParaDelta(paragraph, paragraph, *Delta(ParaIntAlign, int(Align::Right)));
        // With a caret there are no glyphs to make bold, but the paragraph has been aligned
        // already: the caret at 1 turns "abc/0" into "abc/2" and leaves the letters alone.
        if (end > begin)
            story.ApplyGlyphDelta(begin, end, *Delta(GlyphBoolBold, true));
        return true;
    }
};

TEST(FormatAllTest, VisitsEachParagraphTouchedWithItsSelectedGlyphsAndUndoesThemAll)
{
    // Indices: a0 b1 c2 \n3 d4 e5 f6 \n7 g8 h9 i10, story end 11.
    struct Case {
        const char* name;
        int begin;
        int end;
        const char* visits;
        const char* after;
    };
    // A range is cut at paragraph ends, each "\n" going with the paragraph it closes: 1 to 9
    // becomes 1-4, 4-8 and 8-9. In the description capitals stand for bold glyphs and the number
    // after the slash for the alignment.
    const Case kCases[] = {
        {"across all three", 1, 9, "0:1-4 1:4-8 2:8-9", "aBC/2 DEF/2 Ghi/2"},
        {"within one", 8, 10, "2:8-10", "abc/0 DEF/1 GHi/2"},
        {"a caret", 1, 1, "0:1-1", "abc/2 DEF/1 ghi/2"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
        const QString before = textengine_test::DescribeStory(*story);
        const auto sel = MakePtr<CSelection>(story.get());
        sel->SetRange(story->gpos(c.begin), story->gpos(c.end));
        auto command = MakePtr<CCmdUnderlineAndAlign>();
        ASSERT_TRUE(command->Do(*sel));
        EXPECT_EQ(command->visits.join(QLatin1Char(' ')), QString::fromLatin1(c.visits));
        EXPECT_EQ(textengine_test::DescribeStory(*story), QString::fromLatin1(c.after));
        ASSERT_TRUE(command->Undo());
        EXPECT_EQ(textengine_test::DescribeStory(*story), before);
        ASSERT_TRUE(command->Redo());
        EXPECT_EQ(textengine_test::DescribeStory(*story), QString::fromLatin1(c.after));
    }
}

class SessionLog {
public:
    // The prefix tells the two kinds of notice apart in one list, so their order can be checked as
    // well as their number.
    void OnChanged(CTextChangedEvent* event) { log << QStringLiteral("5:%1").arg(event->kind); }
    void OnSelection(CSelection*) { log << QStringLiteral("4"); }
    QStringList log;
};

TEST(ChangeSessionTest, DirectEditsAreToldOnceWhenTheSessionCompletes)
{
    CFactory factory;
    CRoot root(&factory, CUnit());
    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    // The story has to be in the root before it is edited, since the listeners are on the root's
    // router.
    root.Append(story);
    SessionLog events;
    root.GetEventRouter().AddListener(EventId::TextChanged, OCCallbackR1<SessionLog, CTextChangedEvent>{&events, &SessionLog::OnChanged});
    root.GetEventRouter().AddListener(EventId::Selection, OCCallbackR1<SessionLog, CSelection>{&events, &SessionLog::OnSelection});
    const auto sel = MakePtr<CSelection>(story.get());
    sel->SelectAll();
    root.SetCurrentSelection(sel.get());
    // Whatever was told while the selection was being set up is dropped, so that the log holds the
    // session's notices alone.
    events.log.clear();

    {
        CChangeSession session(*sel, ChangeKind::Format);
        story->ApplyGlyphDelta(0, 3, *Delta(GlyphBoolItalic, true));
        story->ApplyParaDelta(0, 2, *Delta(ParaIntAlign, int(Align::Centre)));
        EXPECT_TRUE(events.log.isEmpty());   // nothing is told while the session is open
        session.Complete();
        // The second call must tell nothing more, and neither may the end of the scope: two edits,
        // two calls and a destructor still give one pair of notices, the change first and then the
        // selection.
        session.Complete();
        EXPECT_TRUE(session.IsComplete());
    }
    EXPECT_EQ(events.log, QStringList({"5:3", "4"}));

    // Ending without Complete tells too; a session that changed nothing tells nothing.
    events.log.clear();
    {
        CChangeSession session(*sel, ChangeKind::Format);
        story->ApplyParaDelta(1, 1, *Delta(ParaIntAlign, int(Align::Left)));
    }
    { CChangeSession idle(*sel, ChangeKind::Format); }
    EXPECT_EQ(events.log, QStringList({"5:3", "4"}));
    root.SetCurrentSelection(nullptr);
    // The callbacks point at events, which is declared after root and so is destroyed before it.
    // They have to go while it still exists.
    root.GetEventRouter().RemoveListeners(&events);
}

} // namespace format_all_test
