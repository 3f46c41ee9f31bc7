// Run forward and update forward over the frames of a keyframe animation: where the copies go, which of them
// are key objects, what an update replaces, and what undo takes back.
#include "CommandTestSupport.h"

#include "commands/CmdRunForward.h"
#include "commands/CmdUpdateForward.h"
#include "document/VantilCmdStack.h"
#include "objects/AnimationRun.h"
#include "platform/geom/O2DPolyCurve.h"

using namespace CommandTest;

namespace {

class Frames : public DocFixture {
protected:
    void Make(int frames)
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int i = 0; i < frames; ++i)
            AddSpread();
    }
    CPtr<CLayer> LayerOf(int frame) const { return doc.GetSpread(frame)->GetLayer(0); }
    // The object alone as the target, on its own frame.
    bool Run(const CPtr<OCCmd>& command, const CPtr<CBaseDo>& object)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
        return doc.DoCommand(command);
    }
    // A square with real bounds, so that centres mean something.
    CPtr<CBaseDo> Place(int frame, int x = 1000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, 0, x + 1000, 1000));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        LayerOf(frame)->AddObject(object);
        return object;
    }
};

CPoint CentreOf(const CPtr<CBaseDo>& object)
{
    const CRect r = object->GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

TEST_F(Frames, RunForwardPutsGhostsOnTheNextFramesEndingInAKeyObject)
{
    struct Case {
        int count;
        int lastFrame;   // the last frame that receives a copy
    };
    const Case cases[] = {{3, 5}, {-1, 9}, {20, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        doc.GetSelection()->RemoveAll();
        doc.RemoveSpreads(0, doc.GetSpreadCount());
        Make(10);
        const CPtr<CBaseDo> object = Place(2);
        ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(c.count)), object));
        const CPtr<CAnimationRun> run = object->GetAnimationRun();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(static_cast<int>(run->GetObjects().size()), c.lastFrame - 2 + 1);
        for (int frame = 3; frame < 10; ++frame) {
            SCOPED_TRACE(frame);
            if (frame > c.lastFrame) {
                EXPECT_EQ(LayerOf(frame)->GetObjectCount(), 0);
                continue;
            }
            ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 1);
            const CPtr<CBaseDo> copy = LayerOf(frame)->GetObject(0);
            EXPECT_EQ(copy->GetAnimationRun(), run);
            EXPECT_EQ(copy->GetAnimationID(), object->GetAnimationID());
            EXPECT_NE(copy->GetID(), object->GetID());
            EXPECT_EQ(copy->IsGhost(), frame != c.lastFrame);
        }
    }
}

TEST_F(Frames, RunForwardOnTheLastFrameMakesNothing)
{
    Make(3);
    const CPtr<CBaseDo> object = Place(2);
    const auto command = MakePtr<CCmdRunForward>(-1);
    ASSERT_TRUE(Run(CPtr<OCCmd>(command), object));
    EXPECT_TRUE(command->GetCopyIds().empty());
}

TEST_F(Frames, UndoOfRunForwardTakesTheCopiesOutAndLeavesTheObjectInARunOfItsOwn)
{
    Make(5);
    const CPtr<CBaseDo> object = Place(1);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    for (int frame = 2; frame < 5; ++frame)
        EXPECT_EQ(LayerOf(frame)->GetObjectCount(), 0);
    ASSERT_NE(object->GetAnimationRun(), nullptr);
    EXPECT_EQ(object->GetAnimationRun()->GetObjects().size(), 1u);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(LayerOf(4)->GetObjectCount(), 1);
    EXPECT_EQ(object->GetAnimationRun()->GetObjects().size(), 4u);
}

TEST_F(Frames, CopiesLandDirectlyAboveTheCounterpartOfTheAnimatedObjectBelow)
{
    Make(3);
    // A runs over all frames at the bottom of frame 0, and at the middle of the later frames.
    const CPtr<CBaseDo> a = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), a));
    for (int frame = 1; frame < 3; ++frame) {
        LayerOf(frame)->InsertObject(MakeObject(50), 0, true);
        LayerOf(frame)->AddObject(MakeObject(60));
    }
    const CPtr<CBaseDo> object = Place(0, 2000);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    for (int frame = 1; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(LayerOf(frame)->GetObjectCount(), 4);
        EXPECT_EQ(LayerOf(frame)->GetObject(1)->GetAnimationID(), a->GetAnimationID());
        EXPECT_EQ(LayerOf(frame)->GetObject(2)->GetAnimationID(), object->GetAnimationID());
    }
}

TEST_F(Frames, UpdateAttributesForwardReplacesKeyObjectsWhereTheyWereAndLeavesGhosts)
{
    Make(5);
    const CPtr<CBaseDo> object = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    const CPtr<CBaseDo> ghost = LayerOf(2)->GetObject(0);
    const CPtr<CBaseDo> key = LayerOf(4)->GetObject(0);
    key->Transform(O2DLtTranslate(5000, 0));
    const CPoint keyCentre = CentreOf(key);
    object->SetLabel(QStringLiteral("Red"));

    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Attributes, -1)), object));
    EXPECT_EQ(LayerOf(2)->GetObject(0), ghost);
    const CPtr<CBaseDo> replacement = LayerOf(4)->GetObject(0);
    ASSERT_NE(replacement, key);
    EXPECT_EQ(replacement->GetLabel(), QStringLiteral("Red"));
    EXPECT_EQ(replacement->GetID(), key->GetID());
    EXPECT_EQ(CentreOf(replacement), keyCentre);
    EXPECT_EQ(replacement->GetAnimationRun(), object->GetAnimationRun());
    EXPECT_FALSE(object->GetAnimationRun()->Contains(key.get()));

    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(replacement);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(LayerOf(4)->GetObject(0), key);
    EXPECT_TRUE(object->GetAnimationRun()->Contains(key.get()));
    EXPECT_GE(doc.GetSelection()->IndexOf(key.get()), 0) << "the replaced object takes its copy's place";
}

TEST_F(Frames, UpdatePlacementForwardMovesTheKeyObjectToTheCurrentCentre)
{
    Make(3);
    const CPtr<CBaseDo> object = Place(0);
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdRunForward>(-1)), object));
    const CPtr<CBaseDo> key = LayerOf(2)->GetObject(0);
    key->SetLabel(QStringLiteral("Kept"));
    object->Transform(O2DLtTranslate(700, 0));
    ASSERT_TRUE(Run(CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(CCmdUpdateForward::Placement, -1)), object));
    const CPtr<CBaseDo> replacement = LayerOf(2)->GetObject(0);
    EXPECT_EQ(CentreOf(replacement), CentreOf(object));
    EXPECT_EQ(replacement->GetLabel(), QStringLiteral("Kept"));
}
