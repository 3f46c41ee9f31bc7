// The anchor selector: its grid, turned hit tests, and the notification a click sends.
#include "panes/ObjectAnchorCtrl.h"

#include "support/QtPrinters.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

constexpr UINT kAnchorTestId = 4711;

// A parent that counts the anchor's notifications.
class AnchorParent : public CWnd {
public:
    void OnAnchorChosen() { ++notifications; }
    int notifications = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AnchorParent, CWnd)
    ON_COMMAND(kAnchorTestId, &AnchorParent::OnAnchorChosen)
END_MESSAGE_MAP()

// A 68 x 68 control: 4 pixels of margin and cells of 20 pixels.
struct AnchorUnderTest {
    AnchorUnderTest()
    {
        parent.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
        anchor.Create(CRect(0, 0, 68, 68), &parent, kAnchorTestId);
        anchor.OnSize(0, 68, 68);
    }
    // The centre of grid cell (column, row).
    static CPoint Cell(int column, int row) { return CPoint(4 + column * 20 + 10, 4 + row * 20 + 10); }
    AnchorParent parent;
    CObjectAnchorCtrl anchor;
};

} // namespace

TEST(ObjectAnchor, StartsOnTheTopLeftPointAndMapsTheGridToItsPoints)
{
    AnchorUnderTest t;
    EXPECT_EQ(t.anchor.GetSelectedPoint(), CObjectAnchorCtrl::kTopLeft);
    const int expected[3][3] = {{4, 0, 5}, {2, 8, 3}, {6, 1, 7}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CPoint p = AnchorUnderTest::Cell(column, row);
            EXPECT_EQ(t.anchor.HitTest(QPointF(p.x, p.y)), expected[row][column]) << column << "," << row;
        }
    }
    EXPECT_EQ(CObjectAnchorCtrl::GetPointName(7), QStringLiteral("Anchor bottom right"));
}

TEST(ObjectAnchor, TurnedAQuarterTheVisualTopRightIsTheBottomRightPoint)
{
    AnchorUnderTest t;
    t.anchor.SetRotation(9000);   // anticlockwise on screen
    const CPoint topRight = AnchorUnderTest::Cell(2, 0);
    EXPECT_EQ(t.anchor.HitTest(QPointF(topRight.x, topRight.y)), 7);
    t.anchor.OnLButtonUp(0, topRight);
    EXPECT_EQ(t.anchor.GetSelectedPoint(), 7);
    EXPECT_EQ(t.parent.notifications, 1);
}

TEST(ObjectAnchor, AReleaseOutsideEveryPointChangesNothing)
{
    AnchorUnderTest t;
    t.anchor.OnLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(t.anchor.GetSelectedPoint(), CObjectAnchorCtrl::kTopLeft);
    EXPECT_EQ(t.parent.notifications, 0);
}

TEST(ObjectAnchor, HoveringMakesAPointHotAndLeavingClearsIt)
{
    AnchorUnderTest t;
    t.anchor.OnMouseMove(0, AnchorUnderTest::Cell(1, 1));
    EXPECT_EQ(t.anchor.GetHotPoint(), 8);
    t.anchor.OnMouseMove(0, CPoint(1, 1));   // off every point: the hot point stays
    EXPECT_EQ(t.anchor.GetHotPoint(), 8);
    t.anchor.OnMouseLeave();
    EXPECT_EQ(t.anchor.GetHotPoint(), -1);
}
