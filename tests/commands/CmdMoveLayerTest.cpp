/*
 * Moves layers within a spread and compares the stacking order as a string of layer names, lowest
 * first. Tests build numbered spreads, prepare a command with Move, run it with BaseDo and then
 * undo or redo it directly, without a command stack. Besides the order they check the broadcasts,
 * the current layer, a target that is itself being moved, clones, and documents whose spreads are
 * animation frames.
 */
#include "CommandTestSupport.h"

#include "commands/CmdMoveLayer.h"
#include "document/LayersEditHint.h"
#include "document/BroadcastCodes.h"

#include <QStringList>

using namespace CommandTest;

namespace {

// Spreads of five layers named "0" to "4" from the bottom.
class MoveLayerTest : public DocFixture {
protected:
    // The layers a new spread comes with are removed first so that name and index agree. Layer 1
    // can be made current only after the five exist, and it is among those moved in the first
    // test.
    CPtr<CSpread> AddNumberedSpread()
    {
        CPtr<CSpread> spread = AddSpread();
        spread->RemoveAllLayers(false);
        for (int i = 0; i < 5; ++i)
            spread->AddLayer(MakePtr<CLayer>(QString::number(i)), false);
        spread->AttachLayers();
        spread->SetCurrentLayer(1, false);
        return spread;
    }
    static QString Order(const CSpread& spread)
    {
        QStringList names;
        for (const CPtr<CLayer>& layer : spread.GetLayers())
            names << layer->GetName();
        return names.join(QLatin1Char(','));
    }
    // The indices are turned into layer objects here, before anything moves, so they refer to the
    // order at the time of the call. A placeBelow of 0 puts the layers above the target, 1 below
    // it.
    CPtr<CCmdMoveLayer> Move(const CSpread& spread, std::vector<int> moved, int target, int placeBelow)
    {
        CPtr<CCmdMoveLayer> command = MakePtr<CCmdMoveLayer>(spread.GetLayer(target), placeBelow);
        for (int index : moved)
            command->AddLayer(spread.GetLayer(index));
        return command;
    }
};

} // namespace

TEST_F(MoveLayerTest, MovesAboveOrBelowTheTargetAndUndoRestores)
{
    struct Case { int placeBelow; const char* expected; };
    // Layers 3 and 1 are moved relative to 4. Taking them out leaves 0,2,4; above the target gives
    // 0,2,4,1,3 and below it 0,2,1,3,4. They are named as 3, 1 but land as 1, 3, so their stacking
    // order counts and not the order of adding.
    const Case kCases[] = {{0, "0,2,4,1,3"}, {1, "0,2,1,3,4"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.placeBelow);
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        CPtr<CSpread> spread = AddNumberedSpread();
        CPtr<CCmdMoveLayer> command = Move(*spread, {3, 1}, 4, c.placeBelow);
        ASSERT_TRUE(command->BaseDo(nullptr));
        EXPECT_EQ(Order(*spread), QString::fromLatin1(c.expected));
        EXPECT_EQ(spread->GetCurrentLayer()->GetName(), QStringLiteral("1")) << "the current layer stays current";
        command->Undo();
        EXPECT_EQ(Order(*spread), QStringLiteral("0,1,2,3,4"));
        command->Redo();
        EXPECT_EQ(Order(*spread), QString::fromLatin1(c.expected));
        EXPECT_EQ(spread->GetLayer(0)->GetSpread(), spread.get());
    }
}

TEST_F(MoveLayerTest, TellsRemovedThenAddedLayers)
{
    CPtr<CSpread> spread = AddNumberedSpread();
    CPtr<CCmdMoveLayer> command = Move(*spread, {1}, 3, 0);
    command->BaseDo(nullptr);
    std::vector<int> flags;
    for (const Heard& h : listener.heard) {
        if (h.code == Broadcast::LayersEdited)
            flags.push_back(h.layerFlags);
    }
    // The whole list is compared, so one moved layer must give exactly one removal followed by one
    // addition.
    EXPECT_EQ(flags, (std::vector<int>{CLayersEditHint::kRemoved, CLayersEditHint::kAdded}));
}

TEST_F(MoveLayerTest, RedoUsesThePositionsOfItsMoment)
{
    CPtr<CSpread> spread = AddNumberedSpread();
    CPtr<CCmdMoveLayer> command = Move(*spread, {0}, 2, 0);
    command->BaseDo(nullptr);
    EXPECT_EQ(Order(*spread), QStringLiteral("1,2,0,3,4"));
    command->Undo();
    // Another edit meanwhile: layer "0" now lies at the top.
    CPtr<CLayer> zero = spread->GetLayer(0);
    // With layer "0" out, four layers remain at 0 to 3, so inserting at 4 puts it on top:
    // 1,2,3,4,0.
    spread->RemoveLayer(0, false);
    spread->InsertLayer(4, zero, false);
    command->Redo();
    // Redo has to note position 4, where the layer lay just now, and not the 0 of the first run.
    // With the stale value the undo below would give 0,1,2,3,4.
    EXPECT_EQ(command->GetOldPositions().begin()->first, 4);
    command->Undo();
    EXPECT_EQ(Order(*spread), QStringLiteral("1,2,3,4,0"));
}

TEST_F(MoveLayerTest, TargetAmongTheLayersChangesNothing)
{
    CPtr<CSpread> spread = AddNumberedSpread();
    // Layer 2 is both moved and the target, so there is no place to put it. The command still
    // reports success, but it changes no order and sends no layer broadcast.
    CPtr<CCmdMoveLayer> command = Move(*spread, {1, 2}, 2, 0);
    EXPECT_TRUE(command->BaseDo(nullptr));
    EXPECT_EQ(Order(*spread), QStringLiteral("0,1,2,3,4"));
    EXPECT_FALSE(listener.HasCode(Broadcast::LayersEdited));
}

TEST_F(MoveLayerTest, CloneMovesNothing)
{
    CPtr<CSpread> spread = AddNumberedSpread();
    CPtr<OCCmd> clone = Move(*spread, {0}, 3, 0)->Clone();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->BaseDo(nullptr));
    EXPECT_EQ(Order(*spread), QStringLiteral("0,1,2,3,4"));
    EXPECT_FALSE(clone->CanRepeat(nullptr));
}

TEST_F(MoveLayerTest, KeyframeAnimationMovesTheLayerInEveryFrame)
{
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    std::vector<CPtr<CSpread>> frames = {AddNumberedSpread(), AddNumberedSpread(), AddNumberedSpread()};
    std::vector<CPtr<CLayer>> ones;
    for (const CPtr<CSpread>& frame : frames)
        ones.push_back(frame->GetLayer(1));
    // Only layers of the middle frame are handed over; the first and last frame have to follow by
    // themselves. Moving 1 above 3 gives 0,2,3,1,4, which is why index 3 is looked at below.
    CPtr<CCmdMoveLayer> command = Move(*frames[1], {1}, 3, 0);
    command->BaseDo(nullptr);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Order(*frames[i]), QStringLiteral("0,2,3,1,4"));
        EXPECT_EQ(frames[i]->GetLayer(3), ones[i]) << "each frame keeps its own layer";
    }
    command->Undo();
    for (const CPtr<CSpread>& frame : frames)
        EXPECT_EQ(Order(*frame), QStringLiteral("0,1,2,3,4"));
}
