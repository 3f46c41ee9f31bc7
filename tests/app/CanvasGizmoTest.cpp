// The rotation gizmo and slider that 3D tools draw on the canvas. Hit tests take handle boxes of 11 units and a
// ring line of one unit, as a view at one unit per pixel with the usual node size gives them.
#include "tools/MtRotation.h"
#include "tools/MtSlider.h"
#include "document/Preferences.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kGizmoPi = std::numbers::pi;
constexpr int kGizmoBox = 11;

CMtRotation GizmoOn(const CRect& rect)
{
    CMtRotation gizmo;
    gizmo.Setup(rect);
    return gizmo;
}

// Handles of the usual size, whatever the preferences held before.
class CanvasControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldNodeSize = CPreferences::Instance()->GetNodeSize();
        CPreferences::Instance()->SetNodeSize(8);
    }
    void TearDown() override { CPreferences::Instance()->SetNodeSize(m_oldNodeSize); }

private:
    int m_oldNodeSize = 0;
};

} // namespace

TEST(CanvasGizmo, SetupCentresTheLargestSquareAndPutsHandlesOnItsEdges)
{
    const CMtRotation gizmo = GizmoOn(CRect(0, 0, 100, 60));
    EXPECT_EQ(gizmo.GetSquare(), CRect(20, 0, 80, 60));
    EXPECT_EQ(gizmo.GetHandle(CMtRotation::kTopHandle), CPoint(50, 0));
    EXPECT_EQ(gizmo.GetHandle(CMtRotation::kBottomHandle), CPoint(50, 60));
    EXPECT_EQ(gizmo.GetHandle(CMtRotation::kLeftHandle), CPoint(20, 30));
    EXPECT_EQ(gizmo.GetHandle(CMtRotation::kRightHandle), CPoint(80, 30));
}

TEST_F(CanvasControls, GizmoHitTestFindsHandlesThenTheRingLine)
{
    struct Case {
        CPoint point;
        bool hits;
        int mode;
    };
    // Square 0..200 about (100, 100), radius 100; handle boxes are 11 units wide.
    const double diagonal = 100.0 / std::sqrt(2.0);
    const CPoint onRing(100 + int(std::lround(diagonal)), 100 - int(std::lround(diagonal)));
    const Case cases[] = {
        {{100, 0}, true, CMtRotation::kVerticalHandles},
        {{104, 204}, true, CMtRotation::kVerticalHandles},
        {{0, 100}, true, CMtRotation::kHorizontalHandles},
        {{196, 97}, true, CMtRotation::kHorizontalHandles},
        {onRing, true, CMtRotation::kRing},
        {{100 + 72, 100 - 72}, false, -1},   // on the circle's area but two units off the ring line
        {{100, 100}, false, -1},
        {{250, 250}, false, -1},
    };
    for (const Case& c : cases) {
        CMtRotation gizmo = GizmoOn(CRect(0, 0, 200, 200));
        EXPECT_EQ(gizmo.HitTest(c.point, kGizmoBox, 1), c.hits) << c.point.x << "," << c.point.y;
        if (c.hits) {
            EXPECT_EQ(gizmo.GetDragMode(), c.mode) << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(CanvasControls, GizmoAFailedHitKeepsTheLastDrag)
{
    CMtRotation gizmo = GizmoOn(CRect(0, 0, 200, 200));
    ASSERT_TRUE(gizmo.HitTest(CPoint(0, 100), kGizmoBox, 1));
    EXPECT_FALSE(gizmo.HitTest(CPoint(100, 100), kGizmoBox, 1));
    EXPECT_EQ(gizmo.GetDragMode(), CMtRotation::kHorizontalHandles);
    gizmo.UpdateDrag(CPoint(100, 100));
    EXPECT_NEAR(gizmo.GetAngleY(), kGizmoPi / 2, 1e-9);   // measured from the kept start
}

TEST_F(CanvasControls, GizmoEachDragTurnsOnlyItsOwnAxis)
{
    CMtRotation gizmo = GizmoOn(CRect(0, 0, 200, 200));
    ASSERT_TRUE(gizmo.HitTest(CPoint(100, 0), kGizmoBox, 1));
    gizmo.UpdateDrag(CPoint(100, 200));   // the whole square height: half a turn
    EXPECT_NEAR(gizmo.GetAngleX(), kGizmoPi, 1e-9);
    EXPECT_EQ(gizmo.GetAngleY(), 0.0);
    EXPECT_EQ(gizmo.GetAngleZ(), 0.0);

    ASSERT_TRUE(gizmo.HitTest(CPoint(200, 100), kGizmoBox, 1));
    gizmo.UpdateDrag(CPoint(150, 100));
    EXPECT_NEAR(gizmo.GetAngleY(), -kGizmoPi / 4, 1e-9);
    EXPECT_EQ(gizmo.GetAngleX(), 0.0);   // the earlier drag's angle does not linger

    const int d = int(std::lround(100.0 / std::sqrt(2.0)));
    ASSERT_TRUE(gizmo.HitTest(CPoint(100 + d, 100 + d), kGizmoBox, 1));
    gizmo.UpdateDrag(CPoint(100 - d, 100 + d));   // a quarter of the way round the ring
    EXPECT_NEAR(std::abs(gizmo.GetAngleZ()), kGizmoPi / 2, 1e-3);
    EXPECT_EQ(gizmo.GetAngleX(), 0.0);
    EXPECT_EQ(gizmo.GetAngleY(), 0.0);
}

TEST_F(CanvasControls, GizmoDrawsTheRingInItsColourAndWhiteHandlesWithDiagonals)
{
    OrvexGDI::CAlphaBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(120, 120), 32));
    CMtRotation gizmo = GizmoOn(CRect(10, 10, 110, 110));
    gizmo.SetColour(RGB(255, 0, 0));
    gizmo.Draw(rc);
    rc.SetBitmapAlpha();
    const OrvexGDI::CLtBitmap* bitmap = rc.GetBitmap();
    const auto argb = [&](int x, int y) { return bitmap->GetPixelARGB(x, y); };
    EXPECT_EQ(argb(60, 60) >> 24, 0u);                 // the middle stays clear
    EXPECT_GT(argb(60, 110) >> 24, 100u);              // the ring passes the bottom handle
    // The strongest pixel where the ring crosses the upper right diagonal.
    std::uint32_t ring = 0;
    for (int x = 93; x <= 97; ++x)
        for (int y = 23; y <= 27; ++y)
            if ((argb(x, y) >> 24) > (ring >> 24))
                ring = argb(x, y);
    EXPECT_GT(ring >> 24, 120u);
    EXPECT_GT((ring >> 16) & 0xFF, 150u);
    EXPECT_LT((ring >> 8) & 0xFF, 100u);
    const std::uint32_t inHandle = argb(60, 7);   // top handle, off both diagonals
    EXPECT_EQ(inHandle >> 24, 255u);
    EXPECT_EQ(inHandle & 0xFFFFFF, 0xFFFFFFu);
}

TEST(CanvasSlider, ValueFollowsXClampedToTheEnds)
{
    CMtSlider slider;
    slider.SetEnds(CPoint(100, 40), CPoint(300, 40));
    const struct {
        int x;
        double value;
    } cases[] = {{50, 0.0}, {100, 0.0}, {150, 0.25}, {300, 1.0}, {900, 1.0}};
    for (const auto& c : cases) {
        slider.SetValueFromX(c.x);
        EXPECT_DOUBLE_EQ(slider.GetValue(), c.value) << c.x;
    }
}

TEST(CanvasSlider, KnobRoundsHalvesAwayFromZeroAndStaysOnTheStartRow)
{
    CMtSlider slider;
    slider.SetEnds(CPoint(0, 7), CPoint(3, 20));
    slider.SetValue(0.5);
    EXPECT_EQ(slider.GetKnobPoint(), CPoint(2, 7));
    slider.SetEnds(CPoint(0, 7), CPoint(-3, 7));
    EXPECT_EQ(slider.GetKnobPoint(), CPoint(-2, 7));
}

TEST_F(CanvasControls, SliderDrawsItsLineTicksAndKnob)
{
    OrvexGDI::CAlphaBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(100, 40), 32));
    CMtSlider slider;
    slider.SetEnds(CPoint(10, 20), CPoint(90, 20));
    slider.SetValue(0.5);
    slider.Draw(rc, RGB(0, 0, 255), CMtSlider::kSquareKnob);
    rc.SetBitmapAlpha();
    const OrvexGDI::CLtBitmap* bitmap = rc.GetBitmap();
    EXPECT_GT(bitmap->GetPixelARGB(30, 20) >> 24, 60u);   // the line
    EXPECT_GT(bitmap->GetPixelARGB(10, 17) >> 24, 60u);   // the start tick above the line
    EXPECT_EQ(bitmap->GetPixelARGB(50, 20) & 0xFFFFFF, 0xFFFFFFu);   // the white knob in the middle
    EXPECT_EQ(bitmap->GetPixelARGB(30, 30) >> 24, 0u);
}
