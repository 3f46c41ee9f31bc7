// The index map of a colour trace: each pixel sorted to its nearest colour, clear pixels to none, and the curve
// index read back by pixel.
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/trace/TraceCurveNotify.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class CollectingNotify : public TraceCurveNotify {
public:
    void ClearCurve() override {}
    std::unique_ptr<O2DCurve> NewCurve() override { return std::make_unique<O2DCurve>(1); }
    void AddCurve(const O2DPolyCurve&, std::uint32_t) override {}
    void SetGamma(double) override {}
};

// 3 x 2: red, dark red, clear / blue, half-clear blue, white.
CPtr<OrvexGDI::CLtBitmap> Picture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(250, 10, 10, 255));
    image.setPixel(1, 0, qRgba(120, 0, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    image.setPixel(0, 1, qRgba(0, 0, 240, 255));
    image.setPixel(1, 1, qRgba(0, 0, 255, 100));
    image.setPixel(2, 1, qRgba(255, 255, 255, 255));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

} // namespace

TEST(TraceIndexMap, EachPixelGoesToItsNearestColourAndClearOnesToNone)
{
    CollectingNotify notify;
    EXPECT_EQ(notify.GetCurveIndex(0, 0), -1) << "no map yet";
    // 0x00BBGGRR: red, blue, white.
    ASSERT_TRUE(notify.GenerateIndexMap(*Picture(), {0x0000FF, 0xFF0000, 0xFFFFFF}));
    EXPECT_EQ(notify.GetIndexMap().width, 3);
    EXPECT_EQ(notify.GetIndexMap().height, 2);
    struct Case { int x, y, index; };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0, -1}, {0, 1, 1}, {1, 1, -1}, {2, 1, 2},
        {-1, 0, -1}, {3, 0, -1}, {0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(notify.GetCurveIndex(c.x, c.y), c.index);
    }
}

TEST(TraceIndexMap, EqualDistancesGoToTheFirstColourAndNoColoursMakeNoMap)
{
    CollectingNotify notify;
    // Dark red (120, 0, 0) lies as near black as (240, 0, 0): the first listed wins.
    ASSERT_TRUE(notify.GenerateIndexMap(*Picture(), {0x000000, 0x0000F0}));
    EXPECT_EQ(notify.GetCurveIndex(1, 0), 0);
    ASSERT_TRUE(notify.GenerateIndexMap(*Picture(), {0x0000F0, 0x000000}));
    EXPECT_EQ(notify.GetCurveIndex(1, 0), 0);

    EXPECT_FALSE(notify.GenerateIndexMap(*Picture(), {}));
    EXPECT_TRUE(notify.GetIndexMap().indices.empty()) << "a failed map leaves none behind";
    EXPECT_EQ(notify.GetCurveIndex(0, 0), -1);
}
