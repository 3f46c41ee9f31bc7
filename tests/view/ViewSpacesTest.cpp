/*
 * Checks the conversions between spread, view and screen space without opening a window. The
 * geometry tests take a CViewSpaces from one fixture, which fixes the page, the tile model and the
 * scroll position and varies rotation and zoom. Points are pushed through its transforms and
 * compared with coordinates worked out by hand or with the point they started from. Zoom stepping,
 * the range of angles and the hit test for page hints are free functions, checked by tables.
 */
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/Tile1.h"
#include "document/VantilDoc.h"
#include "view/ViewSpaces.h"

#include <gtest/gtest.h>

namespace {

// A document of one spread with one 10 by 8 inch page at the origin, shown by a one-spread tile model at 100 %
// (96 dpi: 750 units a pixel), scrolled so that view point (0, 0) is at the client's top left.
struct SpacesDoc {
    SpacesDoc()
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
    }
    // Rotations are in hundredths of a degree, so 9000 is a quarter turn. The result is built on
    // the addresses of this fixture's document and tile model, so the fixture has to outlive it.
    CViewSpaces Spaces(int rotation, double pixelsPerUnit = 96.0 / 72000.0) const
    {
        return CViewSpaces(&doc, &tiles, 0, rotation, O2DLtGeneral(pixelsPerUnit, 0, 0, 0, pixelsPerUnit, 0));
    }
    CVantilDoc doc;
    // Must stay below doc: members are built in the order of declaration, and this one takes the
    // document's address.
    CTile1 tiles{&doc};
};

CPtr<CPageHint> MakeHintAt(const CPoint& position)
{
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(position);
    return hint;
}

} // namespace

TEST(ViewSpacesTest, ZoomSteps)
{
    struct Case { int zoom; int in; int out; };
    // The plain step is a factor of 1.25 or 0.8: 140 gives 175 and 112. A preset close by wins, so
    // 90 goes to 125 instead of 112.5 and 160 goes down to 125 instead of 128. Small values must
    // still move up, so 1 becomes 2, and 5000 is not capped here.
    const Case kCases[] = {{100, 125, 75}, {140, 175, 112}, {90, 125, 75}, {160, 200, 125},
                           {2500, 3125, 2000}, {10, 13, 8}, {1, 2, 1}, {5000, 6250, 4000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(NextZoomInPercent(c.zoom), c.in);
        EXPECT_EQ(NextZoomOutPercent(c.zoom), c.out);
    }
}

TEST(ViewSpacesTest, RotationIsBroughtIntoRangeOnce)
{
    struct Case { int angle; int stored; };
    // At most one full turn is added or taken away, so angles further out stay outside the range:
    // -36100 + 36000 = -100, and 72000 - 36000 = 36000.
    const Case kCases[] = {{-100, 35900}, {36000, 0}, {35999, 35999}, {0, 0}, {-36100, -100}, {72000, 36000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(NormaliseViewRotation(c.angle), c.stored);
    }
}

TEST(ViewSpacesTest, WithoutDocumentSpreadOrTilesEveryTransformIsTheIdentity)
{
    CVantilDoc empty;
    CTile1 tiles(&empty);
    const O2DLtGeneral zoom(2, 0, 0, 0, 2, 0);
    // One has no document at all, the other a document and tiles but no spread. Both get a quarter
    // turn and a zoom of 2, so an identity result cannot come from neutral arguments.
    const CViewSpaces kSpaces[] = {CViewSpaces(nullptr, nullptr, 0, 9000, zoom), CViewSpaces(&empty, &tiles, 0, 9000, zoom)};
    for (const CViewSpaces& spaces : kSpaces) {
        EXPECT_FALSE(spaces.IsUsable());
        EXPECT_TRUE(spaces.GetSpreadRotationTransform(true).IsIdentity());
        EXPECT_TRUE(spaces.GetSpreadToTileTransform(0, true).IsIdentity());
        EXPECT_TRUE(spaces.GetTileToSpreadTransform(3, true).IsIdentity());
        EXPECT_TRUE(spaces.GetSpreadToScreenTransform(0, true).IsIdentity());
        EXPECT_TRUE(spaces.GetScreenToSpreadTransform(-1, false).IsIdentity());
        EXPECT_TRUE(spaces.GetSpreadsInRect(CRect(0, 0, 100, 100)).empty());
    }
    EXPECT_TRUE(CViewSpaces(&empty, &tiles, 0, 0, zoom).GetPagesRect(0).IsRectNull());
}

TEST(ViewSpacesTest, RotationTurnsAboutThePagesCentre)
{
    SpacesDoc fixture;
    EXPECT_TRUE(fixture.Spaces(0).GetSpreadRotationTransform(true).IsIdentity());
    const CViewSpaces spaces = fixture.Spaces(9000);
    const O2DLtGeneral turn = spaces.GetSpreadRotationTransform(true);
    CPoint centre(360000, 288000);
    turn.ApplyTo(centre);
    // The page's centre, half of 720000 by 576000, is the fixed point of the turn.
    EXPECT_EQ(centre, CPoint(360000, 288000));
    // A quarter turn anticlockwise on screen (y down): the right edge's midpoint goes to the top.
    CPoint right(720000, 288000);
    turn.ApplyTo(right);
    // The point lies 360000 to the right of the centre and ends 360000 above it: 288000 - 360000 =
    // -72000, outside the page's own top edge.
    EXPECT_EQ(right, CPoint(360000, -72000));
    // An empty rectangle has no pages to turn about, so the angle is ignored.
    EXPECT_TRUE(MakeSpreadRotation(CRect(), 9000, true).IsIdentity());
}

TEST(ViewSpacesTest, ViewPointsMapBackToUnrotatedSpreadPoints)
{
    SpacesDoc fixture;
    const CPoint kSpreadPoints[] = {{0, 0}, {720000, 576000}, {123456, 400000}};
    // The slanted angles 4500 and 27350 give coordinates that are not whole units, which is why
    // the way back may be off by 1.
    for (const int rotation : {0, 4500, 9000, 18000, 27350}) {
        const CViewSpaces spaces = fixture.Spaces(rotation);
        for (const CPoint& p : kSpreadPoints) {
            SCOPED_TRACE(testing::Message() << rotation << " " << p.x << "," << p.y);
            CPoint view = p;
            spaces.GetSpreadToTileTransform(0, true).ApplyTo(view);
            // Starts at -1 so that the check for 0 proves the call wrote the index.
            int spread = -1;
            const CPoint back = spaces.ViewToSpreadPoint(view, spread);
            EXPECT_EQ(spread, 0);
            EXPECT_NEAR(back.x, p.x, 1);
            EXPECT_NEAR(back.y, p.y, 1);
            // Through the screen and back: within the pixel (750 units) the client point was rounded to.
            CPoint client = p;
            spaces.GetSpreadToScreenTransform(0, true).ApplyTo(client);
            spaces.GetScreenToSpreadTransform(0, true).ApplyTo(client);
            EXPECT_NEAR(client.x, p.x, 750);
            EXPECT_NEAR(client.y, p.y, 750);
        }
    }
}

TEST(ViewSpacesTest, PixelTolerancesFollowTheZoom)
{
    SpacesDoc fixture;
    // Six pixels of 750 units make 4500, and at twice the zoom a pixel is 375 units, giving 2250.
    // The last case shows the floor: even zero pixels yield 1 unit, so a tolerance never vanishes.
    EXPECT_EQ(fixture.Spaces(0).PixelsToView(6), 4500);
    EXPECT_EQ(fixture.Spaces(0, 2 * 96.0 / 72000.0).PixelsToView(6), 2250);
    EXPECT_EQ(fixture.Spaces(0, 50 * 96.0 / 72000.0).PixelsToView(0), 1);
}

TEST(ViewSpacesTest, PageHintsAreFoundWhereTheyAreDrawnOnARotatedView)
{
    SpacesDoc fixture;
    CPageHints hints;
    hints.GetHints().push_back(MakeHintAt(CPoint(72000, 72000)));
    // The empty entry is skipped by the hit test but still counts, so the hint after it is found
    // as index 2.
    hints.GetHints().push_back(nullptr);
    hints.GetHints().push_back(MakeHintAt(CPoint(600000, 500000)));
    const CSize icon(24000, 24000);   // 32 pixels at 100 %
    for (const int rotation : {0, 9000, 18000}) {
        const CViewSpaces spaces = fixture.Spaces(rotation);
        const O2DLtGeneral toView = spaces.GetSpreadToTileTransform(0, true);
        struct Case { CPoint anchor; CSize offset; int expected; };
        const Case kCases[] = {
            {{72000, 72000}, {750, 750}, 0},       // one pixel into the first icon
            {{72000, 72000}, {23000, 23000}, 0},   // near its far corner
            {{72000, 72000}, {24000, 0}, -1},      // the right edge is outside
            {{72000, 72000}, {-750, 0}, -1},       // left of it
            {{600000, 500000}, {12000, 12000}, 2}, // the middle of the third icon
        };
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << rotation << " " << c.anchor.x << " +" << c.offset.cx);
            CPoint at = c.anchor;
            toView.ApplyTo(at);
            // The offset is added after the transform because the icon is not turned with the
            // page: its top left corner sits on the turned anchor and it extends right and down on
            // the view at any rotation.
            EXPECT_EQ(HitTestPageHintsInView(hints, toView, at + c.offset, icon), c.expected);
        }
    }
    // Turned half way round, the first icon's unrotated place holds nothing.
    const CViewSpaces turned = fixture.Spaces(18000);
    // Half a turn about the page's centre takes the first anchor from (72000, 72000) to (648000,
    // 504000), and the other hint to (120000, 76000). Neither icon covers this point, which is
    // placed with the rotation left out.
    CPoint unturned(72000 + 750, 72000 + 750);
    turned.GetSpreadToTileTransform(0, false).ApplyTo(unturned);
    EXPECT_EQ(HitTestPageHintsInView(hints, turned.GetSpreadToTileTransform(0, true), unturned, icon), -1);
}
