// The state change: a selected object gives way to a multi-state object holding it, or a state object to its
// state 0; undo restores exactly the objects that were there before, redo the same state objects.
#include "CommandTestSupport.h"

#include "animation/StateDo.h"
#include "commands/CmdObjectStateChange.h"
#include "document/VantilCmdStack.h"

using namespace CommandTest;

namespace {

class StateChange : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread();
        layer = spread->GetLayer(0);
        objects = Fill(*layer, 3);
    }
    // Replaces the selection, which is what the command acts on, and runs it through the document.
    // That way it lands on the command stack, where the tests undo and redo it.
    bool Change(const std::vector<CPtr<CBaseDo>>& selected)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : selected)
            doc.GetSelection()->Add(object);
        return doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectStateChange>()));
    }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

TEST_F(StateChange, AnObjectBecomesState0OfAStateObjectInItsPlace)
{
    // Kept before the change because index 1 of the layer will hold the state object afterwards.
    const CPtr<CBaseDo> middle = objects[1];
    ASSERT_TRUE(Change({middle}));
    const auto* state = dynamic_cast<CStateDo*>(layer->GetObject(1).get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(layer->GetObjectCount(), 3);
    EXPECT_EQ(state->GetState(0), middle);
    ASSERT_NE(state->GetState(1), nullptr);
    ASSERT_NE(state->GetState(2), nullptr);
    // State 1 must be an object of its own with the same class as the original; sharing the
    // pointer would make an edit of one state show up in the other.
    EXPECT_NE(state->GetState(1), middle);
    EXPECT_EQ(state->GetState(1)->GetRuntimeClassName(), middle->GetRuntimeClassName());
    EXPECT_EQ(middle->GetParent().get(), state) << "the states belong to the state object";
    // The selection passes to the new state object, so running the command again would act on
    // that.
    ASSERT_EQ(doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(doc.GetSelection()->GetObjects()[0].get(), state);
}

TEST_F(StateChange, UndoRestoresTheExactPreviousObjectsAndRedoTheSameStateObjects)
{
    const QString before = DocumentText(doc);
    const std::vector<CPtr<CBaseDo>> original = layer->GetObjects();
    // The object between the two is left unselected, so the change has to replace two separate
    // places without disturbing it.
    ASSERT_TRUE(Change({objects[0], objects[2]}));
    const std::vector<CPtr<CBaseDo>> changed = layer->GetObjects();
    const QString after = DocumentText(doc);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Comparing pointers proves that the same objects are back, while the text comparison below
    // also catches a change in their contents.
    EXPECT_EQ(layer->GetObjects(), original);
    EXPECT_EQ(DocumentText(doc), before);
    for (const CPtr<CBaseDo>& object : objects) {
        EXPECT_EQ(object->GetLayer(), layer);
        EXPECT_EQ(object->GetParent(), nullptr);
    }

    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(layer->GetObjects(), changed) << "the same state objects come back";
    EXPECT_EQ(DocumentText(doc), after);
}

TEST_F(StateChange, TwoChangesInARowGiveBackTheObjectSelectedFirst)
{
    const CPtr<CBaseDo> object = objects[2];
    ASSERT_TRUE(Change({object}));
    const CPtr<CBaseDo> state = layer->GetObject(2);
    // The first change wraps the object and this one unwraps it, giving back state 0, which is the
    // very object selected at the start. The single undo below reverses just the unwrapping.
    ASSERT_TRUE(Change({state}));
    EXPECT_EQ(layer->GetObject(2), object);
    EXPECT_EQ(object->GetParent(), nullptr);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(layer->GetObject(2), state);
}

TEST(StateObject, StatesFollowTheStateObjectAndTheCurrentStateIsForwarded)
{
    CPtr<CStateDo> state = MakePtr<CStateDo>();
    EXPECT_EQ(state->GetState(0), nullptr);
    EXPECT_EQ(state->GetState(3), nullptr);
    EXPECT_EQ(state->SetState(5, MakeObject()), nullptr);
    const CPtr<CBaseDo> normal = MakeObject(1000);
    const CPtr<CBaseDo> pressed = MakeObject(1000);
    state->SetState(0, normal);
    // Filling an empty slot also answers null, so a null result from SetState is not in itself a
    // sign of failure.
    EXPECT_EQ(state->SetState(1, pressed), nullptr);
    EXPECT_FALSE(state->SetCurrentStateIndex(0));
    EXPECT_TRUE(state->SetCurrentStateIndex(1));

    // State 1 is current, yet both states must move from 1000 to 1500. Otherwise switching state
    // would make the object jump.
    state->Transform(O2DLtTranslate(500, 0));
    EXPECT_EQ(XOf(normal), 1500);
    EXPECT_EQ(XOf(pressed), 1500);
    std::vector<int> commands;
    state->GetContextCommands(commands);
    EXPECT_EQ(commands, (std::vector<int>{2440, 2442}));

    state->SetGhost(true);
    // The state checked is 0 while 1 is current, so the flag must reach more than the visible
    // state.
    EXPECT_TRUE(normal->IsGhost());
    CPtr<CBaseDo> copy = state->Clone();
    auto* copied = dynamic_cast<CStateDo*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCurrentStateIndex(), 1);
    ASSERT_NE(copied->GetState(1), nullptr);
    // The copy owns a separate object for state 1 but keeps the current index, and the slot that
    // was never filled stays empty.
    EXPECT_NE(copied->GetState(1), pressed);
    EXPECT_EQ(copied->GetState(2), nullptr);
}
