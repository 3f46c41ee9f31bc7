// Tracing the opaque area of a picture: outer boundaries and holes, the mapping into units, what is refused, and
// the outline of the background cutter's mask.
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/raster/CutoutMask.h"
#include "platform/trace/Cropper.h"
#include "support/SyntheticPhoto.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace OrvexGDI;

namespace {

// A 40 x 30 BGRA picture, opaque inside [opaque] except inside [hole] (empty: none).
CPtr<CLtBitmap> TracePicture(const CRect& opaque, const CRect& hole)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(40, 30), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 30; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= opaque.left && x < opaque.right && y >= opaque.top && y < opaque.bottom;
            const bool inHole = x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom;
            row[4 * x + 3] = inside && !inHole ? 255 : 0;
        }
    }
    return bitmap;
}

} // namespace

TEST(Cropper, TracesTheOuterBoundaryAndEachHoleInUnits)
{
    const CPtr<CLtBitmap> ring = TracePicture(CRect(4, 4, 36, 26), CRect(12, 10, 28, 20));
    O2DPolyCurve curves;
    ASSERT_EQ(OrvexCrop::Cropper::GetAlphaOutline(*ring, O2DLtScale(750, 750), 32, 1, 500, 10, curves), 0);
    ASSERT_EQ(curves.GetSize(), 2);
    CRect outer = curves.GetAt(0).GetBBox();
    CRect hole = curves.GetAt(1).GetBBox();
    if (outer.Width() < hole.Width())
        std::swap(outer, hole);
    // Within a pixel of the pixel edges, 750 units each.
    EXPECT_NEAR(outer.left, 4 * 750, 750);
    EXPECT_NEAR(outer.right, 36 * 750, 750);
    EXPECT_NEAR(hole.left, 12 * 750, 750);
    EXPECT_NEAR(hole.bottom, 20 * 750, 750);
    EXPECT_TRUE(curves.GetAt(0).IsClosed());
}

TEST(Cropper, SpecksBelowTheSizeAreDroppedAndEmptyOrUnsuitablePicturesFail)
{
    O2DPolyCurve curves;
    // A 2 x 2 opaque speck is smaller than 10 pixels of area.
    const CPtr<CLtBitmap> speck = TracePicture(CRect(5, 5, 7, 7), CRect());
    EXPECT_NE(OrvexCrop::Cropper::GetAlphaOutline(*speck, O2DLtGeneral(), 32, 0, 500, 10, curves), 0);
    EXPECT_EQ(curves.GetSize(), 0);

    const CPtr<CLtBitmap> clear = TracePicture(CRect(), CRect());
    EXPECT_NE(OrvexCrop::Cropper::GetAlphaOutline(*clear, O2DLtGeneral(), 32, 1, 500, 1, curves), 0);

    const CPtr<CLtBitmap> noAlpha = CLtBitmap::Create(CSize(8, 8), Kernel::SupportedFormat::RGB24);
    EXPECT_NE(OrvexCrop::Cropper::GetAlphaOutline(*noAlpha, O2DLtGeneral(), 32, 1, 500, 1, curves), 0);
}

TEST(Cropper, TheCuttersMaskOfTheSyntheticDiscTracesWithinAPixelOfTheCircle)
{
    const SyntheticPhoto::Disc disc;
    OrvexCrop::CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue(disc));
    ASSERT_TRUE(mask.RemoveColour(CPoint(2, 2), 20));
    const CPtr<CLtBitmap> alpha = mask.MakeAlphaPicture();
    ASSERT_TRUE(alpha);
    // 1000 units a pixel, as the cutter's space.
    O2DPolyCurve curves;
    ASSERT_EQ(OrvexCrop::Cropper::GetAlphaOutline(*alpha, O2DLtScale(1000, 1000), 128, -1, -1, 0, curves), 0);
    ASSERT_EQ(curves.GetSize(), 1);
    O2DPolyPolygon flat;
    curves.ExpandAdaptive(flat, 50);
    const O2DArrayPoint outline = flat.GetPolyAt(0);
    ASSERT_GT(outline.GetSize(), 16);
    for (int i = 0; i < outline.GetSize(); ++i) {
        const double dx = outline[i].x / 1000.0 - disc.cx, dy = outline[i].y / 1000.0 - disc.cy;
        EXPECT_NEAR(std::hypot(dx, dy), disc.radius, 1.0) << "point " << i;
    }
}
