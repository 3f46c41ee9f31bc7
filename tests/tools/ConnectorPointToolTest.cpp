// With Ctrl the Connection Point tool puts a point on the object's outline when the outline lies near enough.
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/ConnectorPointMt.h"

#include <gtest/gtest.h>

TEST(ConnectorPointTool, SnapToOutline)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 100000, 100000));
    const CPtr<CPolyCurveDo> box = MakePtr<CPolyCurveDo>(curves);
    struct Case {
        const char* name;
        CPoint point;
        CPoint expected;
    };
    const Case cases[] = {
        {"above the top edge", {50000, -30000}, {50000, 0}},
        {"inside, nearest the left edge", {10000, 40000}, {0, 40000}},
        {"off a corner", {120000, 130000}, {100000, 100000}},
        {"beyond the snapping distance", {50000, -60000}, {50000, -60000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CConnectorPointMt::SnapToOutline(*box, c.point, CConnectorPointMt::kOutlineSnapDistance),
                  c.expected);
    }
}
