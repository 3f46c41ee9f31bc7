// The arithmetic of the selection handles and their drags, without a view.
#include "tools/HandleGeometry.h"

#include "platform/common/OCAngle.h"

#include <gtest/gtest.h>

namespace handlegeometry_test {

using namespace HandleGeometry;

TEST(HandleGeometry, HandlesOfATinyFrameSpreadToAHandleSizeFromItsCentre)
{
    // A 4-unit square with handles 100 units big: the corners sit 100 units from the centre, not on top of
    // each other.
    const HandleList list = AddHandlesOnRect(CRect(1000, 1000, 1004, 1004), kAllHandles, false, 100);
    ASSERT_EQ(list.points.size(), 8u);
    const std::vector<unsigned> kinds = {1, 3, 5, 7, 4, 8, 2, 6};
    EXPECT_EQ(list.kinds, kinds);
    EXPECT_EQ(list.points[0], CPoint(902, 902));
    EXPECT_EQ(list.points[2], CPoint(1102, 1102));
    // With grow they move out by half a handle more.
    const HandleList grown = AddHandlesOnRect(CRect(0, 0, 1000, 500), kTopBottomCentres, true, 100);
    ASSERT_EQ(grown.points.size(), 2u);
    EXPECT_EQ(grown.points[0], CPoint(500, -50));
    EXPECT_EQ(grown.points[1], CPoint(500, 550));
}

TEST(HandleGeometry, ThinFramesAndTurnedObjectsGetOnlyTheHandlesThatMeanSomething)
{
    struct Case {
        const char* name;
        CRect frame;
        bool rotated3d;
        unsigned expected;
    };
    const Case cases[] = {
        {"box", CRect(0, 0, 100, 50), false, kAllHandles},
        {"horizontal line", CRect(0, 0, 100, 1), false, kLeftRightCentres},
        {"vertical line", CRect(0, 0, 1, 100), false, kTopBottomCentres},
        {"3D-rotated", CRect(0, 0, 100, 50), true, kCorners},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandleSetForFrame(c.frame, c.rotated3d), c.expected);
    }
    // A frame one unit high has no top and bottom shear handles.
    EXPECT_EQ(ShearHandleSet(CRect(0, 0, 100, 1)), unsigned(kLeftRightCentres));
    // The rotation centre needs a frame bigger than three handles in some direction.
    EXPECT_FALSE(FrameShowsRotationCentre(CRect(0, 0, 300, 300), 100));
    EXPECT_TRUE(FrameShowsRotationCentre(CRect(0, 0, 301, 10), 100));
}

TEST(HandleGeometry, LabelMarginFollowsTheFeedbackSize)
{
    EXPECT_EQ(DragLabelMarginPixels(11), 18);
    EXPECT_EQ(DragLabelMarginPixels(10), 17);
    EXPECT_EQ(DragLabelMarginPixels(14), 27);
}

TEST(HandleGeometry, HandleAnglesAnchorsAndMovedSides)
{
    struct Case {
        unsigned kind;
        int angle;
        int cell;
        CRect moved;   // the frame (0, 0, 100, 50) with the handle dragged to (200, 80)
    };
    const Case cases[] = {
        {kLeftTop, 4500, 0, CRect(200, 80, 100, 50)},   {kTop, 0, 1, CRect(0, 80, 100, 50)},
        {kRightTop, 31500, 2, CRect(0, 80, 200, 50)},   {kRight, 27000, 4, CRect(0, 0, 200, 50)},
        {kRightBottom, 22500, 7, CRect(0, 0, 200, 80)}, {kBottom, 18000, 6, CRect(0, 0, 100, 80)},
        {kLeftBottom, 13500, 5, CRect(200, 0, 100, 80)}, {kLeft, 9000, 3, CRect(200, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(HandleAngle(c.kind), c.angle);
        EXPECT_EQ(AnchorCell(c.kind), c.cell);
        EXPECT_EQ(MoveHandleSides(CRect(0, 0, 100, 50), c.kind, CPoint(200, 80)), c.moved);
    }
    EXPECT_FALSE(HandleAngle(kRotationCentre));
    EXPECT_EQ(AnchorCell(kRotationCentre), 8);
}

TEST(HandleGeometry, ScalingAboutTheCentreMovesBothSidesAndKeepsTheDraggedOneUnderTheMouse)
{
    const CRect old(0, 0, 1000, 500);
    // Right side out by 10 %: 1.1 with the left side fixed, 1.2 about the centre.
    const O2DLtGeneral plain = ScaleBetween(CRect(0, 0, 1100, 500), old, false);
    EXPECT_NEAR(plain.GetM11(), 1.1, 1e-9);
    EXPECT_NEAR(plain.GetM22(), 1.0, 1e-9);
    const O2DLtGeneral centred = ScaleBetween(CRect(0, 0, 1100, 500), old, true);
    EXPECT_NEAR(centred.GetM11(), 1.2, 1e-9);
    CPoint left(0, 250), right(1000, 250);
    centred.ApplyTo(left);
    centred.ApplyTo(right);
    EXPECT_EQ(left, CPoint(-100, 250));
    EXPECT_EQ(right, CPoint(1100, 250));
    // Pulled past the fixed side: the dragged side still ends where the mouse is, the height is untouched.
    const O2DLtGeneral flipped = ScaleBetween(CRect(0, 0, -500, 500), old, true);
    CPoint dragged(1000, 0);
    flipped.ApplyTo(dragged);
    EXPECT_EQ(dragged.x, -500);
    EXPECT_NEAR(flipped.GetM22(), 1.0, 1e-9);
}

TEST(HandleGeometry, ShearFollowsTheGrabbedPointAndStaysFlatOnTheFixedEdge)
{
    const CRect frame(0, 0, 1000, 500);
    struct Case {
        const char* name;
        unsigned kind;
        CPoint p0;
        CPoint p1;
        int mode;
        double factor;
    };
    const Case cases[] = {
        {"top", kTop, CPoint(500, 0), CPoint(750, 0), 0, -0.5},
        {"bottom", kBottom, CPoint(500, 500), CPoint(750, 500), 3, 0.5},
        {"right", kRight, CPoint(1000, 250), CPoint(1000, 350), 2, 0.1},
        {"left", kLeft, CPoint(0, 250), CPoint(0, 350), 1, -0.1},
        // The press point on the fixed edge (a frame a pixel high): no division by 0, no shear.
        {"on the fixed edge", kTop, CPoint(500, 500), CPoint(900, 500), 0, 0.0},
        {"left on the fixed edge", kLeft, CPoint(1000, 250), CPoint(1000, 900), 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shear = ShearBetween(c.kind, frame, c.p0, c.p1);
        ASSERT_TRUE(shear);
        EXPECT_EQ(shear->mode, c.mode);
        EXPECT_DOUBLE_EQ(shear->factor, c.factor);
    }
    EXPECT_FALSE(ShearBetween(kLeftTop, frame, CPoint(0, 0), CPoint(5, 5)));
}

TEST(HandleGeometry, RotationStepsLandOnWholeFifteenDegreesFromAnyStartAngle)
{
    const CPoint centre(0, 0);
    const CPoint from(1000, 0);
    // A quarter turn anticlockwise on screen (y down) is the point above the centre.
    EXPECT_EQ(RotationDelta(from, centre, CPoint(0, -1000), 0, false), 9000);
    struct Case {
        int start;
        CPoint to;
        int expectedAngle;
    };
    const Case cases[] = {
        {1000, CPoint(1000, -50), 1500},   // 10 degrees plus about 3 gives 15
        {1000, CPoint(707, -707), 6000},   // plus 45 gives 55, rounded to 60
        {1000, CPoint(1000, 0), 1500},     // no move at all: 10 degrees is nearer 15 than 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedAngle);
        const int delta = RotationDelta(from, centre, c.to, c.start, true);
        EXPECT_EQ(OCAngle::Normalise(static_cast<std::int64_t>(c.start) + delta), c.expectedAngle);
    }
}

} // namespace handlegeometry_test
