#pragma once
// CBitmapRC: a render context that draws into a bitmap. The world rectangle given at creation maps onto the
// whole bitmap.
#include "platform/gdi/RenderContext.h"

class QImage;

namespace OrvexGDI {

class CLtBitmap;

class CBitmapRC : public CRenderContext {
public:
    CBitmapRC();
    ~CBitmapRC() override;

    // size pixels of bpp 32 (or 24: alpha dropped when the bitmap is taken), showing worldRect (an empty
    // rectangle: world = pixels). The pixels start transparent. ref and the last value are kept for callers.
    // False when the size is refused or memory runs out.
    bool Create(const CSize& size, int bpp = 32, const CRect& worldRect = CRect(), const CBitmap* ref = nullptr,
                int flags = 0);
    const CSize& GetSize() const { return m_size; }
    // What has been drawn, straight alpha (borrowed: it stays valid while the context lives and holds it).
    CLtBitmap* GetBitmap();
    // The bitmap, handed over; the context starts a fresh transparent one of the same size.
    CPtr<CLtBitmap> DetachLtBitmap();
    // What has been drawn as a premultiplied image over the context's own pixels, with no copy made: for
    // showing it on the screen each paint. Valid while the context lives and nothing draws into it; null
    // before Create.
    QImage PremultipliedView() const;

protected:
    void PixelsChanged() override { m_dirty = true; }
    // Brings m_bitmap up to the surface; alpha kept when keepAlpha, else 255.
    void Sync(bool keepAlpha);
    cairo_surface_t* PixelSurface() const { return m_pixels.get(); }

    CPtr<CLtBitmap> m_bitmap;

private:
    detail::CairoSurface m_pixels;
    CSize m_size;
    int m_bpp = 32;
    bool m_dirty = true;
    bool m_syncedWithAlpha = false;
};

// CAlphaBitmapRC: a bitmap context that keeps transparency. One premultiplied surface: GetBitmap gives the
// colour (opaque until SetBitmapAlpha writes the alpha in), GetAlphaBitmap the alpha as grey.
class CAlphaBitmapRC : public CBitmapRC {
public:
    // kind and order are kept for callers (the surface is always 32-bit).
    explicit CAlphaBitmapRC(int kind = 0, int order = 1);

    CLtBitmap* GetBitmap();
    // A new grey bitmap of the alpha drawn so far; null before Create.
    CPtr<CLtBitmap> GetAlphaBitmap();
    // Writes the alpha into the bitmap (un-premultiplied colour) and marks it transparent.
    void SetBitmapAlpha();
    void SetDrawDeviceToAlpha(bool on) { m_deviceToAlpha = on; }
    bool GetDrawDeviceToAlpha() const { return m_deviceToAlpha; }
    // Takes draw mode, quality, smoothing, raster resolution, flags and filters from another context.
    void SetModesFrom(const CRenderContextStack& other);

private:
    bool m_alphaInBitmap = false;
    bool m_deviceToAlpha = false;
};

} // namespace OrvexGDI

using OrvexGDI::CAlphaBitmapRC;
using OrvexGDI::CBitmapRC;
