// The export preview's pixel grid: when it shows, and the lines it draws.
#include "view/PixelGrid.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PixelGridTest, ShowsOnlyWhenAPicturePixelCoversMoreThanEightDevicePixels)
{
    const struct {
        double pagesOnDevice;
        int pictureWidth;
        bool expected;
    } kCases[] = {
        {900.0, 100, true},     // 9 each
        {899.9, 100, false},    // 8 in whole pixels
        {800.0, 100, false},    // exactly 8 is not more
        {-900.0, 100, true},    // a mirrored view measures the same
        {900.0, 0, false},      // no picture
        {900.0, -4, false},
        {std::numeric_limits<double>::infinity(), 100, false},
        {1e30, 1, true},        // a huge zoom does not wrap round
        {0.0, 100, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pagesOnDevice << " / " << c.pictureWidth);
        EXPECT_EQ(IsPixelGridShown(c.pagesOnDevice, c.pictureWidth), c.expected);
    }
}

TEST(PixelGridTest, LinesFollowThePixelBoundariesWithinTheVisiblePart)
{
    // A picture of 4 by 2 pixels over pages of 400 by 200: boundaries every 100 units.
    const CRect pages(0, 0, 400, 200);
    const std::vector<PixelGridLine> all = PixelGridLines(pages, CSize(4, 2), CRect(-1000, -1000, 1000, 1000));
    ASSERT_EQ(all.size(), 5u + 3u) << "outer edges included";
    EXPECT_EQ(all.front().from.x, 0);
    EXPECT_EQ(all.front().from.y, 0);
    EXPECT_EQ(all.front().to.y, 200);
    EXPECT_EQ(all[4].from.x, 400);
    EXPECT_EQ(all.back().from.y, 200);
    EXPECT_EQ(all.back().to.x, 400);

    // Only what the visible part shows, cut to it.
    const std::vector<PixelGridLine> part = PixelGridLines(pages, CSize(4, 2), CRect(150, 50, 260, 120));
    ASSERT_EQ(part.size(), 2u) << "the column at 200 and the row at 100";
    EXPECT_EQ(part[0].from.x, 200);
    EXPECT_EQ(part[0].from.y, 50);
    EXPECT_EQ(part[0].to.y, 120);
    EXPECT_EQ(part[1].from.y, 100);
    EXPECT_EQ(part[1].from.x, 150);
    EXPECT_EQ(part[1].to.x, 260);
    EXPECT_TRUE(PixelGridLines(pages, CSize(0, 2), pages).empty());
    EXPECT_TRUE(PixelGridLines(pages, CSize(4, 2), CRect(500, 500, 600, 600)).empty());
}

} // namespace
