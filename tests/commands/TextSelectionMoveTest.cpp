// Text being edited stays selected while its object only moves: up or down the stacking order, to another layer
// and back by undo; it goes when the object itself goes.
#include "CommandTestSupport.h"
#include "commands/CmdMoveObjects.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

using namespace CommandTest;

namespace {

// Keeps a caret in a text object's story while the object is moved by layer calls, commands, undo
// and redo, then checks when that selection has to survive and when it has to go. SetUp links
// object, story, selection and text root, and counts selection events from then on. A move takes
// the object out and puts it back, so the root has to tell this apart from a removal.
// CRootMoveScope marks such a stretch: the decision about the selection falls when it closes.
class TextSelectionMove : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        m_spread = AddSpread(1);
        Fill(*m_spread->GetLayer(0), 2);
        m_text = MakePtr<CArtTextDo>();
        m_spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(m_text.get()));
        // Called once the text object is on its layer, and before the selection is made the root's
        // current one, so that the story already belongs to the root by then.
        doc.RegisterStories();
        Lettrix::CStory& story = m_text->GetTextAtts()->GetStory();
        story.SetText(QStringLiteral("moving text"));
        m_selection = MakePtr<Lettrix::CSelection>(&story);
        m_selection->SetCaret(story.gpos(3));
        Root().SetCurrentSelection(m_selection.get());
        // Listening starts after the selection was set, so the counter begins at zero. The
        // listener is registered under this fixture's address, which TearDown uses to remove it.
        Root().GetEventRouter().AddListener(int(Lettrix::EventId::Selection), this,
                                            [this](void*) { ++m_selectionEvents; });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it is removed before the base class takes
        // anything down.
        Root().GetEventRouter().RemoveListeners(this);
        DocFixture::TearDown();
    }
    Lettrix::CRoot& Root() { return *doc.GetTextRoot(); }

    CPtr<CSpread> m_spread;
    CPtr<CArtTextDo> m_text;
    CPtr<Lettrix::CSelection> m_selection;
    int m_selectionEvents = 0;
};

TEST_F(TextSelectionMove, TheSelectionStaysThroughEveryMoveAndItsUndo)
{
    struct Case {
        const char* name;
        std::function<void()> move;
    };
    // The rows build on one another and must run in this order: the undo and redo rows act on the
    // layer move made by the row before. The layer holds three objects, so index 2 is its top.
    const Case cases[] = {
        {"to the bottom of the stacking order", [this] { m_spread->GetLayer(0)->MoveObject(CPtr<CBaseDo>(m_text.get()), 0); }},
        {"back to the top", [this] { m_spread->GetLayer(0)->MoveObject(CPtr<CBaseDo>(m_text.get()), 2); }},
        {"to another layer", [this] {
             CPtr<CCmdMoveObjects> move = MakePtr<CCmdMoveObjects>(&doc);
             move->SetTargetLayer(m_spread->GetLayer(1), 0);
             move->AddObject(CPtr<CBaseDo>(m_text.get()));
             ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(move.get()), nullptr));
             ASSERT_EQ(m_text->GetLayerLink(), m_spread->GetLayer(1).get());
         }},
        {"undo of the layer move", [this] {
             ASSERT_TRUE(doc.GetCmdStack()->Undo());
             ASSERT_EQ(m_text->GetLayerLink(), m_spread->GetLayer(0).get());
         }},
        {"redo of the layer move", [this] { ASSERT_TRUE(doc.GetCmdStack()->Redo()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        EXPECT_EQ(Root().GetCurrentSelection(), m_selection.get());
        // The caret was put at 3 in SetUp; a selection that was dropped and made anew would not
        // prove that this position was kept.
        EXPECT_EQ(m_selection->GetCaret().GetIndex(), 3);
        EXPECT_EQ(m_text->GetTextAtts()->GetStory().GetRoot(), &Root());
    }
    EXPECT_EQ(m_selectionEvents, 0) << "a move is no change of selection";
}

TEST_F(TextSelectionMove, TheSelectionGoesWithItsObjectAndAnotherSelectionWins)
{
    // Removed for good: the selection goes, and the interface hears of it.
    const CPtr<CBaseDo> object(m_text.get());
    m_spread->GetLayer(0)->RemoveObject(object);
    EXPECT_EQ(Root().GetCurrentSelection(), nullptr);
    m_spread->GetLayer(0)->AddObject(object);
    EXPECT_EQ(Root().GetCurrentSelection(), nullptr) << "coming back later brings nothing back";

    // A move that leaves the story out until it closes drops the selection when it closes.
    Root().SetCurrentSelection(m_selection.get());
    // Setting the selection again may itself raise an event, so the count restarts here. After
    // that, one event is expected, at the closing of the scope and not at the removal inside it.
    m_selectionEvents = 0;
    {
        const Lettrix::CRootMoveScope move(&Root());
        m_spread->GetLayer(0)->RemoveObject(object);
        EXPECT_EQ(m_selectionEvents, 0);
    }
    EXPECT_EQ(Root().GetCurrentSelection(), nullptr);
    EXPECT_EQ(m_selectionEvents, 1);
    m_spread->GetLayer(0)->AddObject(object);
    EXPECT_EQ(Root().GetCurrentSelection(), nullptr);

    // Another selection made while the story is out is the one that stays.
    Root().SetCurrentSelection(m_selection.get());
    auto other = MakePtr<Lettrix::CStory>(&Root());
    Root().Append(other);
    auto otherSelection = MakePtr<Lettrix::CSelection>(other.get());
    {
        const Lettrix::CRootMoveScope move(&Root());
        m_spread->GetLayer(0)->RemoveObject(object);
        // The object returns before the scope closes, so its old selection could be restored. The
        // newer choice must not be overwritten by that.
        Root().SetCurrentSelection(otherSelection.get());
        m_spread->GetLayer(0)->AddObject(object);
    }
    EXPECT_EQ(Root().GetCurrentSelection(), otherSelection.get());
}

} // namespace
