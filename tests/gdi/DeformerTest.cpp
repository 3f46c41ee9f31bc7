// The deformer: matrices chained, inverted and applied to points, and pictures drawn through them.
#include "platform/gdi/Deformer.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

// qRgb sets alpha to 255, so the picture is opaque and a transparent pixel in a result must come
// from outside it.
CPtr<CLtBitmap> DeformerSolid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return CLtBitmap::FromImage(image);
}

int DeformerAlpha(const CLtBitmap& bitmap, int x, int y) { return int(bitmap.GetPixelARGB(x, y) >> 24); }

} // namespace

TEST(Deformer, MatricesChainInvertAndMapPoints)
{
    const CDeformer::Matrix move = CDeformer::Translate(10, -4);
    const CDeformer::Matrix grow = CDeformer::Scale(3);
    // Moved first, then grown: (1, 2) -> (11, -2) -> (33, -6).
    const auto p = CDeformer::Map(CDeformer::Then(move, grow), 1, 2);
    // The order matters: grown first and then moved, the point would land on (13, 2).
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ((*p)[0], 33);
    EXPECT_DOUBLE_EQ((*p)[1], -6);

    // A projective matrix and its inverse bring a point back.
    const CDeformer::Matrix turn = {1.2, 0.1, 5, -0.2, 0.9, 3, 0.001, 0.002, 1};
    // At (40, 70) the last row gives the divisor 0.04 + 0.14 + 1 = 1.18, so the division by it has
    // to be undone as well.
    const auto back = CDeformer::Inverse(turn);
    ASSERT_TRUE(back);
    const auto there = CDeformer::Map(turn, 40, 70);
    ASSERT_TRUE(there);
    const auto again = CDeformer::Map(*back, (*there)[0], (*there)[1]);
    ASSERT_TRUE(again);
    EXPECT_NEAR((*again)[0], 40, 1e-9);
    EXPECT_NEAR((*again)[1], 70, 1e-9);

    // The second row is twice the first, so the determinant is 0. In the next case the divisor is
    // -1 * 2 + 1 = -1, and a point there has no image.
    EXPECT_FALSE(CDeformer::Inverse({1, 2, 3, 2, 4, 6, 0, 0, 1})) << "a singular matrix";
    EXPECT_FALSE(CDeformer::Map({1, 0, 0, 0, 1, 0, -1, 0, 1}, 2, 0)) << "beyond the horizon";
}

TEST(Deformer, APictureLandsWhereTheMatrixTakesItAndNothingElseIsDrawn)
{
    const CPtr<CLtBitmap> source = DeformerSolid(10, 10, qRgb(200, 30, 30));
    ASSERT_TRUE(source);
    CDeformer deformer;
    // Doubled and moved by 5, the 10 pixel square covers 5 to 25 on both axes: 15 lies inside, 2
    // and 30 outside.
    deformer.SetForwardMatrix(CDeformer::Then(CDeformer::Scale(2), CDeformer::Translate(5, 5)));
    const CPtr<CLtBitmap> out = deformer.Apply(*source, CSize(40, 40));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetWidth(), 40);
    EXPECT_EQ(DeformerAlpha(*out, 15, 15), 255);
    EXPECT_EQ((out->GetPixelARGB(15, 15) >> 16) & 0xFF, 200u);
    EXPECT_EQ(DeformerAlpha(*out, 2, 15), 0) << "left of the picture";
    EXPECT_EQ(DeformerAlpha(*out, 30, 30), 0) << "beyond its far corner";

    // Perspective: the far edge is drawn shorter than the near one.
    deformer.SetForwardMatrix({1, 0, 0, 0, 1, 0, 0.05, 0, 1});
    // The divisor is 1 + 0.05 x, so the far edge at x = 20 lands on 20 / 2 = 10 and is 10 pixels
    // high. Column 9 therefore still meets the picture, near that edge.
    const CPtr<CLtBitmap> turned = deformer.Apply(*DeformerSolid(20, 20, qRgb(0, 0, 255)), CSize(20, 20));
    ASSERT_TRUE(turned);
    int nearHeight = 0, farHeight = 0;
    for (int y = 0; y < 20; ++y) {
        // Counts the pixels that are more than half opaque, which keeps faint edge pixels out of
        // the heights.
        nearHeight += DeformerAlpha(*turned, 1, y) > 128;
        farHeight += DeformerAlpha(*turned, 9, y) > 128;
    }
    EXPECT_GT(nearHeight, farHeight);
    EXPECT_GT(farHeight, 0);

    // The matrix is still a usable one here, so the empty result comes from the zero width alone.
    EXPECT_FALSE(deformer.Apply(*source, CSize(0, 5)));
    deformer.SetForwardMatrix({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(deformer.Apply(*source, CSize(5, 5))) << "a matrix that cannot be inverted";
}
