#include "SelectionTestSupport.h"

#include "document/Page.h"
#include "document/Tile1.h"
#include "view/VHitTesterPoint.h"
#include "view/ViewSpaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hits at a view point as the drawing view finds them: the point in the unrotated space of the spread under it,
// a 6-pixel tolerance at the zoom.
std::vector<CPtr<CBaseDo>> HitAtViewPoint(const SelectionDoc& fixture, const CViewSpaces& spaces, const CPoint& point)
{
    std::vector<CPtr<CBaseDo>> hits;
    int spread = -1;
    const CPoint inSpread = spaces.ViewToSpreadPoint(point, spread);
    CVHitTesterPoint tester(inSpread, &hits, spaces.PixelsToView(6));
    tester.VisitSpreadAt(fixture.doc.GetSpreads(), spread);
    return hits;
}

} // namespace

TEST(RotatedViewHitTest, ObjectsAreFoundWhereTheTurnedViewShowsThem)
{
    SelectionDoc fixture;
    fixture.Spread(0).InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
    const CPtr<CSelTestBox> box = fixture.AddBox(CRect(36000, 36000, 144000, 108000));
    CTile1 tiles(&fixture.doc);
    const double perUnit = 96.0 / 72000.0;
    for (const int rotation : {0, 9000, 18000, 31500}) {
        SCOPED_TRACE(rotation);
        const CViewSpaces spaces(&fixture.doc, &tiles, 0, rotation, O2DLtGeneral(perUnit, 0, 0, 0, perUnit, 0));
        CPoint shown(90000, 72000);   // the box's middle as the turned view shows it
        spaces.GetSpreadToTileTransform(0, true).ApplyTo(shown);
        const std::vector<CPtr<CBaseDo>> hits = HitAtViewPoint(fixture, spaces, shown);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits.front().get(), box.get());
        if (rotation == 0)
            continue;
        // Where the box would be without the turn there is only paper.
        CPoint unturned(90000, 72000);
        spaces.GetSpreadToTileTransform(0, false).ApplyTo(unturned);
        EXPECT_TRUE(HitAtViewPoint(fixture, spaces, unturned).empty());
    }
}
