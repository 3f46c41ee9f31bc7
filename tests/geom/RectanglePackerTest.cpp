/*
 * Checks a packer that places sizes one at a time in a fixed area, keeping a gap between the
 * pieces but none towards the edges. The sizes are mostly chosen so that a layout fits to the
 * unit, which makes a gap counted once too often or too seldom show up as a refused or an extra
 * piece. The last test uses mixed sizes and checks properties of the result instead of exact
 * places.
 */
#include "platform/geom/O2DRectanglePacker.h"

#include <gtest/gtest.h>

using Orvex2D::RectanglePacker;

namespace {

// Two placed rectangles keep at least the gap between them on one axis.
bool KeepApart(const CRect& a, const CRect& b, int gap)
{
    // One clear axis is enough. With gap 60, a right edge at 470 and a left edge at 530 pass,
    // because 470 + 60 <= 530.
    return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top ||
           b.bottom + gap <= a.top;
}

} // namespace

TEST(RectanglePackerTest, ExactFitFillsTheAreaAndNothingMoreGoesIn)
{
    // The area does not start at the origin, so the result has to be in the area's own
    // coordinates. The gap of 50 must not shrink a piece that fills the area.
    RectanglePacker packer(CRect(100, 200, 1100, 700), 50);
    const auto place = packer.Insert(CSize(1000, 500));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, CRect(100, 200, 1100, 700));
    EXPECT_FALSE(packer.Insert(CSize(1, 1)).has_value());
}

TEST(RectanglePackerTest, NeighboursKeepTheGapButTouchTheEdges)
{
    // Two halves of the width fit only when the gap comes out of the area: 2 x 470 + 60 = 1000.
    RectanglePacker packer(CRect(0, 0, 1000, 400), 60);
    const auto first = packer.Insert(CSize(470, 400));
    const auto second = packer.Insert(CSize(470, 400));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->left, 0);
    EXPECT_EQ(second->right, 1000);
    EXPECT_TRUE(KeepApart(*first, *second, 60));

    // One unit wider and the gap no longer fits.
    RectanglePacker tight(CRect(0, 0, 1000, 400), 60);
    // 471 + 60 + 470 is 1001, one more than the width.
    ASSERT_TRUE(tight.Insert(CSize(471, 400)));
    EXPECT_FALSE(tight.Insert(CSize(470, 400)));
}

TEST(RectanglePackerTest, RefusesWhatCannotFitAndStaysUsable)
{
    RectanglePacker packer(CRect(0, 0, 1000, 1000), 10);
    EXPECT_FALSE(packer.Insert(CSize(1001, 10)));
    EXPECT_FALSE(packer.Insert(CSize(10, 1001)));
    EXPECT_FALSE(packer.Insert(CSize(0, 10)));
    // The refused sizes must not have used up space: a piece as large as the whole area still goes
    // in.
    EXPECT_TRUE(packer.Insert(CSize(1000, 1000)));

    RectanglePacker empty(CRect(0, 0, 0, 100), 10);
    EXPECT_FALSE(empty.Insert(CSize(1, 1)));
}

TEST(RectanglePackerTest, FourQuartersFillTheAreaWithTheGapBetween)
{
    // 2 x 4930 + 140 = 10000 and 2 x 3430 + 140 = 7000: only a placement in the four corners takes them all.
    const int gap = 140;
    RectanglePacker packer(CRect(0, 0, 10000, 7000), gap);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(packer.Insert(CSize(4930, 3430))) << i;
    // What is left is a cross 140 wide. Even a 1 x 1 piece in it would need 140 clear on both
    // sides, 281 in all.
    EXPECT_FALSE(packer.Insert(CSize(1, 1)));
}

TEST(RectanglePackerTest, PlacedPiecesStayInsideAndApart)
{
    const CRect area(0, 0, 10000, 7000);
    const int gap = 140;
    RectanglePacker packer(area, gap);
    // The ten pieces cover about 65 percent of the area, so most should fit although the gaps cost
    // space.
    const CSize sizes[] = {{4000, 3000}, {3000, 3000}, {2500, 2000}, {2000, 2500}, {1500, 1500},
                           {1000, 3000}, {3000, 1000}, {800, 800},   {5000, 900},  {1200, 1200}};
    int accepted = 0;
    for (const CSize& size : sizes) {
        const auto place = packer.Insert(size);
        if (!place)
            continue;
        ++accepted;
        // The size comes back with width and height unswapped, so a piece is not turned to make it
        // fit.
        EXPECT_EQ(place->Size(), size);
        EXPECT_TRUE(area.left <= place->left && area.top <= place->top && place->right <= area.right &&
                    place->bottom <= area.bottom);
    }
    // The bound leaves the packer free to choose its layout, as long as no more than two pieces
    // are refused.
    EXPECT_GE(accepted, 8);
    const auto& placed = packer.GetPlaced();
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(KeepApart(placed[i], placed[j], gap)) << i << " and " << j;
}
