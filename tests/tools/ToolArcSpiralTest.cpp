// The arc and spiral tools: the curves their settings give, the keys that change them, and a drag on an
// offscreen view that creates one object as one undo step.
#include "SelectToolFixture.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/KeyState.h"
#include "tools/ArcSpiralMt.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <cmath>

// The arc runs from (0, 0) to (100000, 100000) with its apex pulled towards the corner (0,
// 100000). Each control point lies two thirds of the way from its own end to the apex, so the
// second is 100000 - 63333 = 36667 across and 100000 - 3333 = 96667 down.
TEST(ArcCurve, TheDefaultSettingBulgesTowardsTheCornerAndClosesThroughIt)
{
    const O2DCurve arc = ArcMouseTool::BuildArcCurve(CPoint(0, 0), CPoint(100000, 100000), 25, true);
    // Points 0 to 3 are the curve itself and closing adds the corner as point 4, so five must
    // exist before they are read.
    ASSERT_GE(arc.GetPointCount(), 5);
    EXPECT_EQ(arc.GetPoint(0), CPoint(0, 0));
    EXPECT_EQ(arc.GetPoint(1), CPoint(3333, 63333)) << "two thirds of the way to the apex (5000, 95000)";
    EXPECT_EQ(arc.GetPoint(2), CPoint(36667, 96667));
    EXPECT_EQ(arc.GetPoint(3), CPoint(100000, 100000));
    EXPECT_EQ(arc.GetPoint(4), CPoint(0, 100000));
    EXPECT_TRUE(arc.IsClosed());
}

TEST(ArcCurve, SettingsAlongTheDiagonal)
{
    // At 70 the apex is the middle of the chord, and two thirds of the way there from each end
    // gives 33333 and 66667. At 0 and 140 both control points sit in the corner itself, not two
    // thirds of the way to it.
    const struct {
        int setting;
        CPoint first;
        CPoint second;
    } cases[] = {
        {70, CPoint(33333, 33333), CPoint(66667, 66667)},   // apex on the chord: straight
        {0, CPoint(0, 100000), CPoint(0, 100000)},          // full, in the corner
        {140, CPoint(100000, 0), CPoint(100000, 0)},        // full, in the opposite corner
    };
    for (const auto& c : cases) {
        const O2DCurve arc = ArcMouseTool::BuildArcCurve(CPoint(0, 0), CPoint(100000, 100000), c.setting, false);
        ASSERT_EQ(arc.GetPointCount(), 4) << c.setting;
        EXPECT_EQ(arc.GetPoint(1), c.first) << c.setting;
        EXPECT_EQ(arc.GetPoint(2), c.second) << c.setting;
        EXPECT_FALSE(arc.IsClosed());
    }
}

TEST(ArcCurve, KeysStepFlipAndOpenTheArcWithinItsRange)
{
    // X mirrors the setting about 70: 140 - 25 = 115, and 140 - 115 = 25 again.
    ArcMouseTool tool;
    tool.OnKeyUp('X', 1, 0);
    EXPECT_EQ(tool.GetSetting(), 115);
    tool.OnKeyUp('X', 1, 0);
    EXPECT_EQ(tool.GetSetting(), 25);
    // Forty presses are enough to run into the limit, so this checks that the setting stops at 140
    // and, below, at 0.
    for (int i = 0; i < 40; ++i)
        tool.OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(tool.GetSetting(), 140);
    for (int i = 0; i < 40; ++i)
        tool.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(tool.GetSetting(), 0);
    tool.OnKeyUp('C', 1, 0);
    EXPECT_FALSE(tool.IsClosed());
}

TEST(SpiralCurve, TheDefaultSpiralWindsInThirtyDegreesAndNinetyPercentAPoint)
{
    const CPoint centre(0, 0);
    const std::vector<CPoint> points = SpiralMouseTool::BuildSpiralPoints(centre, CPoint(100000, 0), 0.9, 30, 35);
    ASSERT_EQ(points.size(), 35u);
    EXPECT_EQ(points.front(), CPoint(100000, 0));
    const double last = std::hypot(double(points.back().x), double(points.back().y));
    // The first point is at full radius, so 35 points shrink it 34 times, to about 2781. The
    // tolerance covers rounding to whole coordinates.
    EXPECT_NEAR(last, 100000 * std::pow(0.9, 34), 2.0);
    // 1020 degrees round: 300 degrees, y growing downwards.
    const double angle = std::atan2(double(points.back().y), double(points.back().x)) * 180.0 / M_PI;
    // 34 steps of 30 degrees make 1020, which is two full turns and 300 degrees; atan2 reports
    // that as -60.
    EXPECT_NEAR(angle, -60.0, 0.1);
    const O2DCurve curve = SpiralMouseTool::BuildSpiralCurve(centre, CPoint(100000, 0), 0.9, 30, 35);
    EXPECT_EQ(curve.GetOnCurveCount(), 35);
}

TEST(SpiralCurve, AFactorOfOneStaysOnACircleAndTooFewPointsStillMakeASegment)
{
    for (const CPoint& p : SpiralMouseTool::BuildSpiralPoints(CPoint(0, 0), CPoint(0, 50000), 1.0, 45, 8))
        EXPECT_NEAR(std::hypot(double(p.x), double(p.y)), 50000, 2.0);
    // A request for no points is raised to two, the least that makes a segment.
    EXPECT_EQ(SpiralMouseTool::BuildSpiralPoints(CPoint(0, 0), CPoint(0, 50000), 0.9, 30, 0).size(), 2u);
    SpiralMouseTool tool;
    for (int i = 0; i < 10; ++i)
        tool.OnKeyDown(VK_LEFT, 1, 0);
    // The left arrow loosens the spiral, and ten presses end at exactly 1.0, the circle tested
    // above.
    EXPECT_DOUBLE_EQ(tool.GetRadiusFactor(), 1.0);
    tool.OnKeyUp('X', 1, 0);
    EXPECT_EQ(tool.GetTurn(), -30);
}

namespace {

struct ShapeToolView : selecttool_test::ToolView {
    // Snapping could move the ends of a drag, so it is off for these views.
    ShapeToolView() { view->GetSnappingManager()->SetOn(false); }
    QString UndoText() const
    {
        // Index 0 is the newest step; an empty stack gives null and so an empty text.
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
};

} // namespace

TEST(ArcSpiralTools, ADragCreatesOneObjectAsOneStepAndAClickNothing)
{
    for (const char* tool : {"ArcMouseTool", "SpiralMouseTool"}) {
        // A new view for each tool lets the object and step counts start from zero.
        ShapeToolView t;
        ASSERT_TRUE(t.Use(tool)) << tool;
        EXPECT_EQ(t.Tool()->GetToolClassName(), QString::fromLatin1(tool));
        // A drag that ends where it began stands for a click.
        t.Drag(QPoint(200, 200), QPoint(200, 200));
        EXPECT_EQ(t.ObjectCount(), 0) << tool;
        t.Drag(QPoint(200, 200), QPoint(320, 300));
        EXPECT_EQ(t.ObjectCount(), 1) << tool;
        EXPECT_EQ(t.Steps(), 1) << tool;
        EXPECT_EQ(t.UndoText(), QString::fromLatin1(tool) == QLatin1String("ArcMouseTool") ? QStringLiteral("Create Arc")
                                                                                           : QStringLiteral("Create Spiral"));
    }
}
