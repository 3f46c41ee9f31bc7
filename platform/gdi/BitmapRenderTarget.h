#pragma once
// A render target that draws into pixels: one premultiplied ARGB32 surface, handed out as straight-alpha
// bitmaps.
#include "platform/gdi/CairoRenderTarget.h"

namespace OrvexGDI {

class CLtBitmap;

class BitmapRenderTarget : public CairoRenderTarget {
public:
    enum Format { FormatRGB = 0, FormatCMYK = 1 };

    // A target of size pixels, or null when the size is refused or memory runs out. clear starts transparent
    // (with alpha) or white (without); otherwise the pixels start transparent black as allocated. Format CMYK
    // draws in RGB and converts when the bitmap is taken.
    static CPtr<BitmapRenderTarget> Create(const CSize& size, int format = FormatRGB, bool clear = true,
                                           bool alpha = true);
    ~BitmapRenderTarget() override;

    const CSize& GetSize() const { return m_size; }
    // A copy of what has been drawn: 32-bit straight alpha with alpha, 24-bit without, a 40-bit CCMYKBitmap
    // for the CMYK format. Null when memory runs out. A copy its taker still holds never changes; one let go
    // may be refilled and handed out again.
    CPtr<CLtBitmap> GetBitmap() const;
    // The premultiplied pixel at (x, y) as Cairo holds it (0xAARRGGBB); 0 outside.
    std::uint32_t GetDevicePixel(int x, int y) const;

private:
    BitmapRenderTarget(detail::CairoSurface surface, const CSize& size, int format, bool alpha);
    // The bitmap to copy the pixels into: the last one handed out when nobody else holds it any more.
    CPtr<CLtBitmap> BitmapToFill() const;

    detail::CairoSurface m_pixels;
    CSize m_size;
    int m_format;
    bool m_alpha;
    // Kept so that a target drawn and taken again and again refills one bitmap instead of allocating (and
    // faulting in) a new full-size one each time.
    mutable CPtr<CLtBitmap> m_lastTaken;
};

} // namespace OrvexGDI

using OrvexGDI::BitmapRenderTarget;
