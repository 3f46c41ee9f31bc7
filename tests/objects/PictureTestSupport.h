#pragma once
// Pictures for the picture and frame tests: solid or holed bitmaps held by resources, and drawing them.
#include "objects/NewBitmapDo.h"

#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"

#include <gtest/gtest.h>

namespace PictureTest {

// A w x h BGRA bitmap of one colour (COLORREF) at dpi; pixels inside hole are fully transparent.
inline CPtr<OrvexGDI::CLtBitmap> SolidBitmap(int w, int h, COLORREF colour, int dpi = 96, const CRect& hole = CRect())
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(w, h), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < h; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < w; ++x) {
            const bool inHole = x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom;
            row[4 * x] = GetBValue(colour);
            row[4 * x + 1] = GetGValue(colour);
            row[4 * x + 2] = GetRValue(colour);
            row[4 * x + 3] = inHole ? 0 : 255;
        }
    }
    bitmap->SetResolution(dpi, dpi);
    bitmap->SetTransparent(!hole.IsRectEmpty());
    return bitmap;
}

inline CPtr<OrvexGDI::BitmapResource> SolidResource(int w, int h, COLORREF colour, int dpi = 96,
                                                    const CRect& hole = CRect())
{
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(SolidBitmap(w, h, colour, dpi, hole).get());
    resource->SetEmbedding(true);
    return resource;
}

inline CPtr<CNewBitmapDo> SolidPicture(int w, int h, COLORREF colour, int dpi = 96, const CRect& hole = CRect())
{
    return MakePtr<CNewBitmapDo>(SolidResource(w, h, colour, dpi, hole));
}

// Draws the object through the render-target path: world units times scale give pixels.
inline CPtr<OrvexGDI::CLtBitmap> RenderPicture(CBaseDo& object, const CSize& size, double scale, int mode = 2)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
    EXPECT_TRUE(target);
    if (!target)
        return nullptr;
    target->SetViewTransform(O2DLtGeneral(scale, 0, 0, 0, scale, 0));
    CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    context->SetRenderingMode(mode);
    object.DrawToContext(context.get());
    return target->GetBitmap();
}

// Alpha and colour of a pixel as 0xAARRGGBB.
inline std::uint32_t PixelOf(const OrvexGDI::CLtBitmap& bitmap, int x, int y) { return bitmap.GetPixelARGB(x, y); }

} // namespace PictureTest
