// Curves moved by whole units and boxes of straight curves take short cuts: each must give what the general
// way gives (rounding every point through doubles; flattening and boxing the flat points).
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The extreme x values lie 647 and 648 units inside the 32-bit limits, so a move by 1000 or 2000
// can take a point past the range: 2147483000 + 1000 is more than 2147483647.
O2DCurve WholeMoveZigzag()
{
    O2DCurve c;
    c.StartCurve(CPoint(-5, 7));
    c.AddLine(CPoint(2147483000, -3));
    c.AddLine(CPoint(-2147483000, 100));
    c.AddLine(CPoint(0, 0));
    c.AddClose();
    return c;
}

} // namespace

TEST(WholeMove, AMoveByWholeUnitsGivesThePointsOfTheGeneralRounding)
{
    struct Case {
        const char* name;
        O2DLtGeneral move;
    };
    // The third and sixth arguments are the move in x and y. The last two cases are no whole
    // moves, so a short cut taken for them by mistake would show as a difference.
    for (const Case& k : {Case{"identity", O2DLtGeneral()}, Case{"whole", O2DLtGeneral(1, 0, 1000, 0, 1, -250)},
                          Case{"past the range clamps", O2DLtGeneral(1, 0, 2000, 0, 1, 0)},
                          Case{"below the range clamps", O2DLtGeneral(1, 0, -2000, 0, 1, -7)},
                          Case{"a fraction", O2DLtGeneral(1, 0, 0.5, 0, 1, -2.5)},
                          Case{"a scale", O2DLtGeneral(2, 0, 3, 0, 1, 0)}}) {
        O2DCurve fast = WholeMoveZigzag();
        k.move.ApplyTo(fast);
        O2DCurve general = WholeMoveZigzag();
        std::vector<CPoint> expected = general.GetPoints();
        for (CPoint& p : expected)
            k.move.ApplyTo(p);
        EXPECT_EQ(fast.GetPoints(), expected) << k.name;
    }
}

TEST(WholeMove, AStraightCurvesBoxIsItsFlatteningsBoxAndACurvedOneHasNone)
{
    O2DPolyCurve straight;
    straight.Add(WholeMoveZigzag());
    O2DCurve dot;
    // The dot lies within the zigzag's extent, so it cannot widen the box.
    dot.StartCurve(CPoint(-3000000, 40));
    straight.Add(dot);
    straight.Add(O2DCurve());
    O2DPolyPolygon flat;
    straight.ExpandAdaptive(flat, 1);
    // Starts out filled, so that a box left untouched would show.
    CRect box(1, 2, 3, 4);
    ASSERT_TRUE(straight.GetStraightBBox(box));
    EXPECT_EQ(box, flat.GetBBox());

    O2DPolyCurve none;
    // No curves at all still count as straight, and the old box is replaced by an empty one.
    ASSERT_TRUE(none.GetStraightBBox(box));
    EXPECT_EQ(box, CRect());

    O2DPolyCurve curved;
    O2DCurve arc;
    arc.AppendEllipse(1000, 1000, 0, 9000, 0, 0, false);
    curved.Add(arc);
    EXPECT_FALSE(curved.GetStraightBBox(box));
}
