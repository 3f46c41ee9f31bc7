// The bitmap fill a picture makes of itself: what it shows (adjustments applied), where its tile lies, and the
// shapes made from a picture keep showing it.
#include "PictureTestSupport.h"

#include "attributes/FillSharedBitmap.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/raster/FilterParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace PictureTest;
using namespace OrvexGDI;

// A fill holding the raw pixels would read 100 in the last two rows as well, so the differing
// greys prove that the adjustments reach the fill's bitmap.
TEST(PictureBitmapFill, ShowsThePictureAsItLooks)
{
    struct Case {
        const char* name;
        std::function<void(CNewBitmapDo&)> adjust;
        int expectedGrey;
    };
    const Case cases[] = {
        {"no adjustments", [](CNewBitmapDo&) {}, 100},
        {"brighter at draw time",
         [](CNewBitmapDo& p) {
             const CBrightnessContrastParams brighter(50, 0);
             p.SetAdjustments(&brighter);
         },
         228},
        {"a baked copy",
         [](CNewBitmapDo& p) {
             // The second argument is a ready white bitmap of the picture's size, and the expected
             // 255 is its grey.
             CLevelsParams levels;
             levels.SetInput2(0, 100);
             p.SetAdjustments(&levels, SolidResource(20, 20, RGB(255, 255, 255)));
         },
         255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CNewBitmapDo> picture = SolidPicture(20, 20, RGB(100, 100, 100));
        picture->FitToRect(CRect(0, 0, 10000, 10000));
        c.adjust(*picture);
        const std::unique_ptr<CFillSharedBitmap> fill = picture->MakeBitmapFill();
        ASSERT_TRUE(fill);
        ASSERT_FALSE(fill->GetSharedBitmap().IsDefault());
        const CPtr<CLtBitmap>& shown = fill->GetBitmapForFill();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->GetWidth(), 20);
        // The mask takes the blue byte, which can stand for the other colours because the picture
        // is grey.
        EXPECT_NEAR(int(shown->GetPixelARGB(3, 3) & 0xFF), c.expectedGrey, 2);
    }
}

// The control points are the tile's centre and the ends of its two half-axes. The frame spans 1000
// to 21000 by 2000 to 12000, which gives the centre (11000, 7000) and half-axes of 10000 and 5000.
TEST(PictureBitmapFill, OneTileCoversTheFrameWhereThePictureLies)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(20, 10, RGB(0, 0, 255));
    picture->FitToRect(CRect(1000, 2000, 21000, 12000));
    // The black is not looked at below; the brush is here for its opacity of 128, which the fill
    // must take over.
    const CFillSolid halfBrush(RGB(0, 0, 0), QString(), BYTE(128));
    picture->SetBrushFill(&halfBrush, false, true);
    const std::unique_ptr<CFillSharedBitmap> fill = picture->MakeBitmapFill();
    const std::vector<O2DDblPoint>& controls = fill->GetControls();
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_NEAR(controls[0].x, 11000, 1);
    EXPECT_NEAR(controls[0].y, 7000, 1);
    EXPECT_NEAR(controls[1].x, 21000, 1) << "x edge at the right side";
    EXPECT_NEAR(controls[1].y, 7000, 1);
    EXPECT_NEAR(controls[2].x, 11000, 1);
    EXPECT_NEAR(controls[2].y, 12000, 1) << "y half-axis reaching the bottom";
    EXPECT_EQ(fill->GetAlpha(), 128) << "the brush's opacity";
}

TEST(PictureBitmapFill, AShapeMadeFromAPictureShowsThePictureUpright)
{
    // Red on the top row's left half, the rest blue: one tile upright over the shape shows red only there.
    CPtr<CLtBitmap> bitmap = SolidBitmap(20, 20, RGB(0, 0, 255));
    // The bytes run blue, green, red, alpha, so clearing byte 0 and filling byte 2 turns blue into
    // red and leaves alpha alone.
    for (int x = 0; x < 10; ++x) {
        quint8* pixel = bitmap->GetRowData(0) + 4 * x;
        pixel[0] = 0;
        pixel[2] = 255;
    }
    // Rows 1 to 9 repeat row 0, which makes the red area the 10 x 10 top-left quarter.
    for (int y = 1; y < 10; ++y)
        std::copy_n(bitmap->GetRowData(0), 4 * 20, bitmap->GetRowData(y));
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    // At 0.002 pixels per unit, 10000 units are 20 pixels, so one bitmap pixel lands on one drawn
    // pixel.
    picture->FitToRect(CRect(0, 0, 10000, 10000));
    const CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(picture.get()), true);
    ASSERT_TRUE(dynamic_cast<const CFillSharedBitmap*>(shape->GetBrushFill(false, true)));
    const CPtr<CLtBitmap> drawn = RenderPicture(*shape, CSize(20, 20), 0.002);
    ASSERT_TRUE(drawn);
    // Upside down, the red would be at (5, 15); mirrored, at (15, 5).
    EXPECT_EQ(PixelOf(*drawn, 5, 5), 0xFFFF0000u) << "top left";
    EXPECT_EQ(PixelOf(*drawn, 15, 5), 0xFF0000FFu) << "top right";
    EXPECT_EQ(PixelOf(*drawn, 5, 15), 0xFF0000FFu) << "bottom left";
}
