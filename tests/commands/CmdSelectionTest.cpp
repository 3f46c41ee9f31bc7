/*
 * Runs commands built on CCmdSelection through BaseDo, Undo and Redo and checks three things after
 * each step: which objects moved, which notifications the document sent, and in which mode the
 * command ran. BaseDo gives the command a private selection, and the later steps work on that one,
 * not on what is selected by then. The fixture's objects start at 1000, 2000 and 3000, so a
 * position tells which object was moved and by how much. Notification codes are compared as one
 * string, so their order counts too. The last test sends commands through the document's own undo
 * stack.
 */
#include "CommandTestSupport.h"

#include "commands/CmdReGhost.h"
#include "document/BroadcastCodes.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"

using namespace CommandTest;

namespace {

// One layer of three objects; the document's current selection is empty.
class FrameTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread();
        objects = Fill(*spread->GetCurrentLayer(), 3);
    }
    // The selection the document owns. Select() instead builds separate ones, which is how the
    // tests tell a current target from any other.
    CSelection& Current() { return *doc.GetSelection(); }

    CPtr<CSpread> spread;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

TEST_F(FrameTest, QuietCommandsApplyToEmptySelectionsOthersNeedObjects)
{
    CSelection empty(&doc);
    CPtr<MoveRight> loud = MakePtr<MoveRight>();
    CPtr<MoveRight> quiet = MakePtr<MoveRight>();
    quiet->SetQuiet(true);

    EXPECT_FALSE(loud->CanBaseDo(Target(&empty)));
    EXPECT_TRUE(quiet->CanBaseDo(Target(&empty)));
    // The temporary selection lives until the end of the full expression, so the raw target stays
    // valid during the call.
    EXPECT_TRUE(loud->CanBaseDo(Target(Select({objects[0]}).get())));
    EXPECT_FALSE(loud->CanBaseDo(nullptr)) << "only a selection is a target";
    // With no objects the command still reaches InnerDo, whose loop has nothing to move; the
    // single mode entry shows that it ran.
    EXPECT_TRUE(quiet->BaseDo(Target(&empty)));
    EXPECT_EQ(quiet->modes, std::vector<int>{CCmdSelection::Doing});
}

TEST_F(FrameTest, EditIsAnnouncedBetweenSixAndSeven)
{
    auto target = Select({objects[0], objects[1]});
    CPtr<MoveRight> command = MakePtr<MoveRight>(50);
    ASSERT_TRUE(command->BaseDo(Target(target.get())));

    // Codes() drops redraws whose flags are exactly kStopRender, so the string holds 6 and 7 alone
    // while the raw list still begins with a redraw.
    EXPECT_EQ(listener.Codes(), "6 7");
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.front().code, Broadcast::Redraw) << "rendering stops first";
    EXPECT_EQ(listener.heard.back().payload, command->GetPrivateSelection()) << "the private copy is the payload";
    // 1000 plus the step of 50.
    EXPECT_EQ(XOf(objects[0]), 1050);
    EXPECT_EQ(XOf(objects[2]), 3000) << "not selected";
}

TEST_F(FrameTest, QuietCommandEndsWithUndoMarkAndLeavesGhostsAlone)
{
    // The ghost flag is set before the command runs, because only a ghost can show that a quiet
    // command does not unghost.
    objects[0]->SetGhost(true);
    CPtr<MoveRight> command = MakePtr<MoveRight>();
    command->SetQuiet(true);
    auto target = Select({objects[0]});
    command->BaseDo(Target(target.get()));
    EXPECT_EQ(listener.Codes(), "30/8");
    listener.heard.clear();
    command->Undo();
    command->Redo();

    // Undo and Redo each put the mark between 1 and 2, whereas the first performance sent the mark
    // alone.
    EXPECT_EQ(listener.Codes(), "1 30/8 2 1 30/8 2");
    EXPECT_TRUE(objects[0]->IsGhost());
    EXPECT_TRUE(command->GetGhostIds().empty());
}

TEST_F(FrameTest, UndoOfCommandOnAnotherSelectionSelectsItsObjectsBetweenOneAndTwo)
{
    // The current selection is made to differ from the target, so that Undo has to replace it.
    Current().SelectOnly(objects[2]);
    auto target = Select({objects[0], objects[1]});
    CPtr<MoveRight> command = MakePtr<MoveRight>();
    command->BaseDo(Target(target.get()));
    EXPECT_FALSE(command->TargetWasCurrent());
    listener.heard.clear();

    ASSERT_TRUE(command->Undo());
    EXPECT_EQ(listener.Codes(), "1 6 7 2");
    EXPECT_TRUE(Current().IsSameAs(*command->GetPrivateSelection()));
    EXPECT_EQ(XOf(objects[0]), 1000);
    // GetMode() is read inside InnerDo and InnerUndo; outside them the command is back at Idle.
    EXPECT_EQ(command->modes, (std::vector<int>{CCmdSelection::Doing, CCmdSelection::Undoing}));
    EXPECT_EQ(command->GetMode(), CCmdSelection::Idle);
}

TEST_F(FrameTest, UndoOnTheCurrentSelectionLeavesTheCurrentSelectionAlone)
{
    Current().AddObjects({objects[0], objects[1]});
    CPtr<MoveRight> command = MakePtr<MoveRight>();
    // Here the target is the document's own selection, which the next lines change after the
    // command has taken its copy.
    command->BaseDo(Target(&Current()));
    EXPECT_TRUE(command->TargetWasCurrent());
    Current().SelectOnly(objects[2]);
    listener.heard.clear();

    command->Undo();
    EXPECT_EQ(listener.Codes(), "6 7");
    ASSERT_EQ(Current().GetCount(), 1);
    EXPECT_EQ(Current().GetChild(0), objects[2]);
    // The step still undid the command's own objects, not the new selection.
    EXPECT_EQ(XOf(objects[0]), 1000);
    EXPECT_EQ(XOf(objects[2]), 3000);

    command->Redo();
    // The first object's undo and redo cancel out; this one stands at 2000 + 100 = 2100 again.
    EXPECT_EQ(XOf(objects[1]), 2100);
    EXPECT_EQ(XOf(objects[2]), 3000);
    EXPECT_EQ(command->modes.back(), CCmdSelection::Redoing);
}

TEST_F(FrameTest, EditingInsideATopLevelGhostUnghostsItOnceAndUndoRestoresIt)
{
    CPtr<CBaseDo> inner = MakeObject(5);
    CPtr<CGroupDo> ghost = MakeGroup({inner, MakeObject(6)});
    spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(ghost.get()));
    ghost->SetGhost(true);
    // Only the child is selected, yet the ghost flag sits on the group around it, so the command
    // has to find the top-level object.
    auto target = Select({inner});
    CPtr<MoveRight> command = MakePtr<MoveRight>();

    command->BaseDo(Target(target.get()));
    EXPECT_FALSE(ghost->IsGhost());
    command->Undo();
    EXPECT_TRUE(ghost->IsGhost());
    command->Redo();
    EXPECT_FALSE(ghost->IsGhost());
    command->Undo();
    command->Redo();
    // The command has gone forward three times by now, and each time the group was a ghost
    // beforehand, but its id is listed a single time.
    EXPECT_EQ(command->GetGhostIds(), std::vector<quint32>{ghost->GetID()}) << "recorded once";
}

TEST_F(FrameTest, CloneStartsWithoutPrivateSelectionAndTakesItsOwn)
{
    auto first = Select({objects[0]});
    CPtr<MoveRight> command = MakePtr<MoveRight>();
    command->BaseDo(Target(first.get()));
    // Clone() goes through MoveRight's copy constructor, which carries over the step of 100 but
    // not the list of modes.
    CPtr<OCCmd> copy = command->Clone();
    auto* clone = dynamic_cast<MoveRight*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetPrivateSelection(), nullptr);
    EXPECT_FALSE(clone->TargetWasCurrent());
    EXPECT_FALSE(clone->Undo()) << "nothing to undo before its first performance";

    auto second = Select({objects[1]});
    clone->BaseDo(Target(second.get()));
    ASSERT_TRUE(clone->GetPrivateSelection());
    EXPECT_EQ(clone->GetPrivateSelection()->GetChild(0), objects[1]);
    // The clone moves its own object from 2000 to 2100 with the copied step.
    EXPECT_EQ(XOf(objects[1]), 2100);
}

TEST_F(FrameTest, SameKindOnSameObjects)
{
    auto target = Select({objects[0], objects[1]});
    CPtr<MoveRight> a = MakePtr<MoveRight>();
    CPtr<MoveRight> b = MakePtr<MoveRight>();
    CPtr<CCmdReGhost> other = MakePtr<CCmdReGhost>(0);
    EXPECT_TRUE(a->IsSameKindOnSameObjects(b.get())) << "both without a private selection";
    a->BaseDo(Target(target.get()));
    // One command has a private selection and the other has none, so they no longer match.
    EXPECT_FALSE(a->IsSameKindOnSameObjects(b.get()));
    b->BaseDo(Target(target.get()));
    EXPECT_TRUE(a->IsSameKindOnSameObjects(b.get()));
    // The same objects but another command class: the kind has to match as well.
    other->BaseDo(Target(target.get()));
    EXPECT_FALSE(a->IsSameKindOnSameObjects(other.get()));
}

TEST_F(FrameTest, ReGhostTurnsObjectsIntoGhostsAndUndoRestoresOnlyThoseItChanged)
{
    // One object is a ghost from the start, so the command has one object to change and one to
    // leave.
    objects[1]->SetGhost(true);
    auto target = Select({objects[0], objects[1]});
    CPtr<CCmdReGhost> command = MakePtr<CCmdReGhost>(1);
    EXPECT_EQ(command->GetDescription(255), QStringLiteral("Convert to tween"));
    EXPECT_EQ(CCmdReGhost(0).GetDescription(255), QString());

    command->BaseDo(Target(target.get()));
    EXPECT_TRUE(objects[0]->IsGhost());
    // Undo depends on this list: an object that was a ghost already is not in it and so keeps its
    // flag.
    EXPECT_EQ(command->GetChanged(), std::vector<CPtr<CBaseDo>>{objects[0]});
    EXPECT_TRUE(command->GetGhostIds().empty()) << "it does not unghost first";
    command->Undo();
    EXPECT_FALSE(objects[0]->IsGhost());
    EXPECT_TRUE(objects[1]->IsGhost()) << "was a ghost before";
    command->Redo();
    EXPECT_TRUE(objects[0]->IsGhost());
}

// A move keeps an object's cached rectangles and shifts them; a step that turns drops them. After every command,
// undo and redo the curves' cached bounds, line bounds and frames are those of an object built at that place.
TEST_F(FrameTest, CachedBoundsAndFramesFollowMovesTheirUndoAndRedo)
{
    // Builds a 4000 by 2000 rectangle with a solid line. The widths 100, 200 and 300 give each
    // curve different line bounds around the same shape.
    const auto lined = [](int width) {
        CPtr<CPolyCurveDo> curve = MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 4000, 2000)));
        const OrvexGDI::CLineStyleSolid line(width);
        curve->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
        return curve;
    };
    std::vector<CPtr<CBaseDo>> curves;
    for (int i = 0; i < 3; ++i) {
        curves.push_back(lined(100 * (i + 1)));
        spread->GetCurrentLayer()->AddObject(curves.back());
    }
    Current().SetObjects(curves, 0);
    // The history must hold all three steps, since three undos in a row are asserted below.
    doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    // Compares each live curve with a newly built twin. The getters are called on the live curve
    // after every step, so its rectangles have been asked for before the next command changes
    // them. The static_cast relies on the list holding nothing but the curves made by lined.
    const auto expectFresh = [&](const char* step) {
        for (size_t i = 0; i < curves.size(); ++i) {
            auto& curve = static_cast<CPolyCurveDo&>(*curves[i]);
            // Built from the curves, placement and look alone, with nothing cached.
            const CPtr<CPolyCurveDo> twin = MakePtr<CPolyCurveDo>(curves[i], true);
            EXPECT_EQ(curve.GetBounds(), twin->GetBounds()) << step << ", object " << i;
            EXPECT_EQ(curve.GetLineBounds(), twin->GetLineBounds()) << step << ", object " << i;
            EXPECT_EQ(curve.GetRenderBounds(), twin->GetRenderBounds()) << step << ", object " << i;
            EXPECT_EQ(curve.GetFrameRect(true), twin->GetFrameRect(true)) << step << ", object " << i;
            EXPECT_EQ(curve.IsHorizontalLine(), twin->IsHorizontalLine()) << step << ", object " << i;
        }
    };
    expectFresh("start");
    // A turn between the moves: the cache is dropped, and the later moves shift rectangles worked out afresh.
    class Turn : public CCmdSelection {
    public:
        void InnerDo(CSelection& selection) override { turn(selection, 3000); }
        // Turning by the opposite angle takes the turn back without any saved state.
        void InnerUndo(CSelection& selection) override { turn(selection, -3000); }

    private:
        static void turn(CSelection& selection, int angle)
        {
            for (const CPtr<CBaseDo>& object : selection.GetObjects())
                object->Transform(O2DLtRotate(angle));
        }
    };
    doc.DoCommand(CPtr<OCCmd>(MakePtr<MoveRight>(333)), &Current());
    expectFresh("first move");
    doc.DoCommand(CPtr<OCCmd>(MakePtr<Turn>()), &Current());
    expectFresh("turn");
    doc.DoCommand(CPtr<OCCmd>(MakePtr<MoveRight>(-1250)), &Current());
    expectFresh("second move");
    // Steps come back in reverse: the move by -1250, then the turn, then the move by 333.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        expectFresh("undo");
    }
    // An absolute check besides the twins: a live curve and its twin could agree on a wrong place,
    // but not on the starting rectangle.
    EXPECT_EQ(curves[0]->GetBounds(), CRect(0, 0, 4000, 2000));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        expectFresh("redo");
    }
}
