// Pictures of one draw object: fitted with its aspect ratio kept and transparent elsewhere, and the same at
// several sizes packed into a mip map.
#include "decor/assets/DrawObjectPreviewCreator.h"

#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CPtr<CBaseDo> PreviewRectangle(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    auto shape = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid red(0x0000FF, QString());
    shape->SetBrushFill(&red, false, false);
    return CPtr<CBaseDo>(shape);
}

int Alpha(const OrvexGDI::CLtBitmap& picture, int x, int y) { return int(picture.GetPixelARGB(x, y) >> 24); }

} // namespace

TEST(DrawObjectPreview, AWideObjectSpansTheWidthAndLeavesTheRestTransparent)
{
    // Four times as wide as it is tall.
    const CPtr<CBaseDo> wide = PreviewRectangle(CRect(0, 0, 288000, 72000));
    const CPtr<OrvexGDI::CLtBitmap> picture = RenderPreview(wide.get(), CSize(120, 120));
    ASSERT_NE(picture.get(), nullptr);
    ASSERT_EQ(picture->GetWidth(), 120);
    ASSERT_EQ(picture->GetHeight(), 120);
    // The filled shape's sides stand at the picture's sides; nothing is drawn above or below the object's band.
    const auto drawnIn = [&](int left, int right, int top, int bottom) {
        int most = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                most = std::max(most, Alpha(*picture, x, y));
        return most > 0;
    };
    EXPECT_TRUE(drawnIn(0, 2, 40, 80)) << "left side";
    EXPECT_TRUE(drawnIn(117, 119, 40, 80)) << "right side";
    EXPECT_FALSE(drawnIn(0, 119, 0, 35)) << "above";
    EXPECT_FALSE(drawnIn(0, 119, 85, 119)) << "below";
    EXPECT_EQ(RenderPreview(wide.get(), CSize(0, 120)).get(), nullptr);
    EXPECT_EQ(RenderPreview(nullptr, CSize(120, 120)).get(), nullptr);
}

TEST(DrawObjectPreview, AMipMapHasOneBasePictureAndALevelForEachFurtherSize)
{
    const CPtr<CBaseDo> square = PreviewRectangle(CRect(0, 0, 72000, 72000));
    const std::vector<CSize> sizes = {CSize(256, 256), CSize(128, 128), CSize(64, 64)};
    const CPtr<OrvexGDI::MipMap> mipMap = CreateMipMap(square.get(), sizes);
    ASSERT_NE(mipMap.get(), nullptr);
    const std::vector<CPtr<OrvexGDI::CLtBitmap>>& levels = mipMap->GetLevels();
    ASSERT_EQ(levels.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i]->GetWidth(), sizes[i].cx);
        EXPECT_EQ(levels[i]->GetHeight(), sizes[i].cy);
    }
    EXPECT_EQ(mipMap->GetSmallestSize(), CSize(64, 64));
    EXPECT_EQ(CreateMipMap(square.get(), {}).get(), nullptr);
}
