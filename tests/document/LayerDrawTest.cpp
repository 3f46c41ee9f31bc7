/*
 * Renders a small spread with a mask layer on top and checks single pixels to see what the mask
 * lets through. MaskedSpread builds the three layers and Render draws them on a new 64 pixel
 * target, returning its bitmap. The tests change the mask flag or a visible bit between those two
 * steps, and start again from a new spread for each change. One picture is also compared as a
 * whole with a stored one.
 */
#include "LayerPictureSupport.h"
#include "support/GoldenPicture.h"
#include "support/TestData.h"
#include "PageModelTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

using namespace OrvexGDI;

namespace {

using namespace LayerPicture;

// What the mask layer's own square, filled with 0xFFFFFF, looks like once it is drawn as an
// ordinary layer.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Background: red everywhere; Layer 1: a blue square; a mask layer above it: a square that lets the left half
// of the blue square through.
CPtr<CSpread> MaskedSpread()
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->GetLayer(0)->AddObject(Square(Units(0, 0, 64, 64), 0x0000FF));
    spread->GetLayer(1)->AddObject(Square(Units(16, 16, 48, 48), 0xFF0000));
    CPtr<CLayer> mask = MakePtr<CLayer>(QStringLiteral("Mask"));
    mask->SetFlag(CLayer::kMask, true);
    mask->AddObject(Square(Units(0, 0, 32, 64), 0xFFFFFF));
    // The mask ends up above Layer 1, where the tests reach it as layer 2. It is complete before
    // AttachLayers runs.
    spread->AddLayer(mask, false);
    spread->AttachLayers();
    return spread;
}

CPtr<CLtBitmap> Render(CSpread& spread)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
    EXPECT_TRUE(target);
    // An ASSERT cannot be used in a function that returns a value, so a failed target is recorded
    // and null returned. Callers that then assert on the picture stop there.
    if (!target)
        return nullptr;
    target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    spread.Render(context.get());
    return target->GetBitmap();
}




} // namespace

TEST(LayerDrawTest, AMaskLayerLetsTheLayerBelowThroughOnlyWhereItCovers)
{
    CPtr<CSpread> spread = MaskedSpread();
    CPtr<CLtBitmap> picture = Render(*spread);
    ASSERT_TRUE(picture);
    // Pixels read as 0xAARRGGBB: the background is red, the masked square blue.
    EXPECT_EQ(picture->GetPixelARGB(20, 32), kBlue) << "under the mask the square shows";
    // Column 40 is inside the blue square, which spans 16 to 48, but right of the mask, which ends
    // at 32. Column 20 above is inside both.
    EXPECT_EQ(picture->GetPixelARGB(40, 32), kRed) << "outside the mask the background shows";
    EXPECT_EQ(picture->GetPixelARGB(4, 4), kRed) << "the mask layer itself is not drawn";
    ExpectMatchesGolden(*picture, QStringLiteral("document/masked-layer.png"), 2);
}

TEST(LayerDrawTest, MaskReachAndHiddenLayers)
{
    CPtr<CSpread> spread = MaskedSpread();
    spread->GetLayer(2)->SetFlag(CLayer::kMask, false);
    CPtr<CLtBitmap> picture = Render(*spread);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixelARGB(40, 32), kBlue) << "without a mask layer the square shows whole";
    EXPECT_EQ(picture->GetPixelARGB(4, 4), kWhite) << "and the former mask layer draws as a layer";

    spread = MaskedSpread();
    spread->GetLayer(2)->SetVisible(false);
    picture = Render(*spread);
    // Hiding the mask does not switch masking off. An empty mask lets nothing through, so the blue
    // square vanishes and the background shows.
    EXPECT_EQ(picture->GetPixelARGB(20, 32), kRed) << "a hidden mask layer draws an empty mask";

    spread = MaskedSpread();
    spread->GetLayer(1)->SetVisible(false);
    picture = Render(*spread);
    // The mask covers this pixel, but the layer beneath it is hidden, so there is no blue to let
    // through.
    EXPECT_EQ(picture->GetPixelARGB(20, 32), kRed);
}
