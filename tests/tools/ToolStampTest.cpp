// Stamp mode on an offscreen view: each click away from the selection drops a centred copy as one undo step,
// and the mode leaves itself without a selection.
#include "SelectToolFixture.h"

#include "document/Layer.h"
#include "document/Selection.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DLtGeneral.h"
#include "tools/StampMouseTool.h"

#include <gtest/gtest.h>

TEST(StampTool, TheStampIsCentredOnThePointWithOddWidthsRoundedTowardsTheCorner)
{
    selecttool_test::ToolView t;
    t.AddBox(CRect(100, 100, 1101, 301));
    auto* stamp = dynamic_cast<StampMouseTool*>(t.Use("StampMouseTool"));
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(stamp->GetStamp());
    const O2DLtGeneral move = stamp->GetStampTransform(CPoint(0, 0));
    EXPECT_DOUBLE_EQ(move.GetM13(), -600.0);
    EXPECT_DOUBLE_EQ(move.GetM23(), -200.0);
}

TEST(StampTool, ThreeClicksAwayFromTheSelectionMakeThreeCopiesInThreeSteps)
{
    selecttool_test::ToolView t;
    const CPtr<CBaseDo> box = t.AddBox(CRect(72000, 72000, 144000, 144000));
    ASSERT_TRUE(dynamic_cast<StampMouseTool*>(t.Use("StampMouseTool")));
    const int steps = t.Steps();
    for (const CPoint& at : {CPoint(360000, 72000), CPoint(360000, 288000), CPoint(576000, 288000)}) {
        const QPoint client = t.Client(at);
        t.Mouse(QEvent::MouseMove, client);
        t.Mouse(QEvent::MouseButtonPress, client);
        t.Mouse(QEvent::MouseButtonRelease, client);
        t.Settle();
    }
    EXPECT_EQ(t.ObjectCount(), 4);
    EXPECT_EQ(t.Steps(), steps + 3);
    const OCCmd* last = t.doc.GetCmdStack()->GetUndo(0);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetDescription(100), QStringLiteral("Stamp"));
    EXPECT_EQ(box->GetBounds(), CRect(72000, 72000, 144000, 144000)) << "the stamp itself never changes";
    // Each copy is an object of its own: no two answer to one "ID" or one "AnimationID".
    const CPtr<CLayer> layer = t.doc.GetSpread(0)->GetCurrentLayer();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 4);
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_NE(layer->GetObject(i)->GetID(), layer->GetObject(j)->GetID());
            EXPECT_NE(layer->GetObject(i)->GetAnimationID(), layer->GetObject(j)->GetAnimationID());
        }
    }
}

TEST(StampTool, WithNothingSelectedTheModeLeavesItself)
{
    selecttool_test::ToolView t;
    t.Use("StampMouseTool");
    t.Settle();
    ASSERT_TRUE(t.Tool());
    EXPECT_NE(t.Tool()->GetToolClassName(), QStringLiteral("StampMouseTool"));
}
