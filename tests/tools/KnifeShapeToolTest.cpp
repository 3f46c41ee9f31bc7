// The cookie cutter on an offscreen view: the square cutter it places on the selection, a click that keeps the
// cutter, drags that draw, move and turn it (Shift in 15-degree steps, negative turns too), and Cut and Inverse
// Cut through the view's routing: both one undo step, Inverse Cut keeping only what lies inside the cutter.
#include "SelectToolFixture.h"

#include "commandtargets/KnifeShapeToolCt.h"
#include "document/Layer.h"
#include "platform/common/OCCmd.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/FreehandKnifeToolMt.h"
#include "tools/KnifeShapeToolMt.h"
#include "support/VerifyRecorder.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

struct CutterView : ToolView {
    CutterView() { view->GetSnappingManager()->SetOn(false); }
    ~CutterView() { KeyState::Reset(); }

    CPtr<CBaseDo> AddFilled(const CRect& rect, bool select)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
        const OrvexGDI::CFillSolid brush(RGB(0, 120, 200), QString());
        shape->SetBrushFill(&brush, false, false);
        CPtr<CBaseDo> object(shape.get());
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        return object;
    }
    CKnifeShapeToolMt* Cutter() { return dynamic_cast<CKnifeShapeToolMt*>(Use("CKnifeShapeToolMt")); }
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
};

} // namespace

TEST(KnifeShapeTool, PlacesASquareCutterCentredOnTheSelection)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    v.AddFilled(CRect(216000, 108000, 288000, 180000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    ASSERT_NE(cutter->GetCutter(), nullptr);
    // The selection spans 216000 by 108000: a square of 108000 centred in it.
    const CRect bounds = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(bounds.Width(), 108000, 2);
    EXPECT_NEAR(bounds.Height(), 108000, 2);
    EXPECT_NEAR(bounds.left, 126000, 2);
    EXPECT_NEAR(bounds.top, 72000, 2);
}

TEST(KnifeShapeTool, AClickKeepsTheCutterAndADragDrawsANewOne)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    const CRect placed = cutter->GetCutterOutline().GetBBox();
    const QPoint away = v.Client(CPoint(500000, 400000));
    v.Drag(away, away);
    EXPECT_EQ(cutter->GetCutterOutline().GetBBox(), placed);
    v.Drag(v.Client(CPoint(360000, 288000)), v.Client(CPoint(504000, 432000)));
    const CRect drawn = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(drawn.left, 360000, 1500);
    EXPECT_NEAR(drawn.right, 504000, 1500);
    // No change of the cutter is an undo step.
    EXPECT_EQ(v.Steps(), 0);
}

TEST(KnifeShapeTool, ADragInsideMovesTheCutter)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    const CRect before = cutter->GetCutterOutline().GetBBox();
    v.Drag(v.Client(CPoint(108000, 108000)), v.Client(CPoint(180000, 108000)));
    const CRect after = cutter->GetCutterOutline().GetBBox();
    EXPECT_NEAR(after.left - before.left, 72000, 1500);
    EXPECT_NEAR(after.top, before.top, 1500);
}

// Shift snaps the total turn to the nearest 15 degrees, below zero as above it.
TEST(KnifeShapeTool, RotationSnapsToTheNearestFifteenDegrees)
{
    struct Case {
        int drag;
        int start;
        int total;
    };
    const Case kCases[] = {{800, 0, 1500},     {700, 0, 0},         {-700, 0, 0},       {-800, 0, -1500},
                           {-2300, 0, -3000},  {-2200, 0, -1500},   {1000, -3000, -1500}, {4400, 100, 4500},
                           {-17900, -100, -18000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.drag << " from " << c.start);
        EXPECT_EQ(CKnifeShapeToolMt::SnapRotation(c.drag, c.start) + c.start, c.total);
    }
}

TEST(KnifeShapeTool, CutKeepsBothSidesAndInverseCutOnlyTheInside)
{
    struct Case {
        const char* name;
        UINT command;
        int objects;
    };
    // The square cutter spans the rectangle's height: Cut leaves the square and both ends.
    const Case kCases[] = {{"Cut", CKnifeShapeToolCt::kCut, 3}, {"Inverse Cut", CKnifeShapeToolCt::kInverseCut, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CutterView v;
        const CPtr<CBaseDo> wide = v.AddFilled(CRect(72000, 72000, 360000, 216000), true);
        CKnifeShapeToolMt* cutter = v.Cutter();
        ASSERT_NE(cutter, nullptr);
        const CRect square = cutter->GetCutterOutline().GetBBox();
        const int steps = v.Steps();
        v.Command(c.command);
        EXPECT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.LastStep(), QStringLiteral("Vector Scissors"));
        EXPECT_EQ(v.ObjectCount(), c.objects);
        EXPECT_NE(dynamic_cast<CFreehandKnifeToolMt*>(v.Tool()), nullptr);
        if (c.objects == 1) {
            const CRect left = v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().front()->GetBounds();
            EXPECT_NEAR(left.Width(), square.Width(), 1500);
        }
        ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
        EXPECT_EQ(v.ObjectCount(), 1);
    }
}

TEST(KnifeShapeTool, CutWithNothingSelectedChangesNothing)
{
    CutterView v;
    v.AddFilled(CRect(72000, 72000, 144000, 144000), true);
    CKnifeShapeToolMt* cutter = v.Cutter();
    ASSERT_NE(cutter, nullptr);
    v.doc.GetSelection()->RemoveAll();
    const int steps = v.Steps();
    VerifyRecorder verify;
    v.Command(CKnifeShapeToolCt::kCut);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.ObjectCount(), 1);
}

} // namespace selecttool_test
