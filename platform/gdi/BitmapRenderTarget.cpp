/*
 * Draws into a Cairo image surface shared by the base class, which renders to it, and m_pixels,
 * through which it is read back. GetBitmap flushes, copies the surface into a bitmap, then
 * converts that by format and alpha. The drawing itself stays as it was, so it can go on after a
 * copy is taken.
 */
#include "platform/gdi/BitmapRenderTarget.h"

#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/RenderCore.h"

#include <cairo.h>

#include <cstring>

namespace OrvexGDI {

CPtr<BitmapRenderTarget> BitmapRenderTarget::Create(const CSize& size, int format, bool clear, bool alpha)
{
    // Four bytes a pixel, at most 2^31 in all: 23170 x 23170 passes with 2,147,395,600 bytes,
    // while 23171 x 23171 is refused.
    if (size.cx <= 0 || size.cy <= 0 || static_cast<long long>(size.cx) * size.cy * 4 > (1LL << 31))
        return nullptr;
    detail::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    CPtr<BitmapRenderTarget> target(new BitmapRenderTarget(surface, size, format, alpha));   // private constructor
    // A new surface is transparent black already: only white needs a pass over every pixel.
    if (clear && !alpha)
        target->Clear(0xFFFFFF, 255);
    return target;
}

BitmapRenderTarget::BitmapRenderTarget(detail::CairoSurface surface, const CSize& size, int format, bool alpha)
    : CairoRenderTarget(surface, size, 0.0)
    , m_pixels(surface)
    , m_size(size)
    , m_format(format)
    , m_alpha(alpha)
{
}

BitmapRenderTarget::~BitmapRenderTarget() = default;

CPtr<CLtBitmap> BitmapRenderTarget::GetBitmap() const
{
    cairo_surface_flush(m_pixels.get());
    CPtr<CLtBitmap> bitmap = BitmapToFill();
    if (!bitmap->SetFromSurface(m_pixels.get()))
        return nullptr;
    if (m_format == FormatCMYK) {
        // The converted pixels are copied into a CCMYKBitmap because callers are promised that
        // type. Both bitmaps are 40-bit, hence 5 bytes a pixel. This branch returns before m_alpha
        // is looked at.
        CPtr<CLtBitmap> cmyk = MakePtr<CCMYKBitmap>(m_size.cx, m_size.cy, Kernel::SupportedFormat::CMYKA40);
        if (!cmyk->IsValid())
            return nullptr;
        CPtr<CLtBitmap> converted = bitmap->CloneToSupported(Kernel::SupportedFormat::CMYKA40);
        if (!converted)
            return nullptr;
        for (int y = 0; y < m_size.cy; ++y)
            std::memcpy(cmyk->GetRowData(y), std::as_const(*converted).GetRowData(y), static_cast<size_t>(m_size.cx) * 5);
        return cmyk;
    }
    if (!m_alpha && !bitmap->SetColourDepth(24))
        return nullptr;
    if (m_alpha)
        bitmap->SetTransparent(true);
    return bitmap;
}

CPtr<CLtBitmap> BitmapRenderTarget::BitmapToFill() const
{
    // Only the 32-bit copy is handed out as it is filled; the others are converted into new bitmaps anyway.
    if (m_format != FormatRGB || !m_alpha)
        return MakePtr<CLtBitmap>();
    // m_lastTaken itself accounts for one reference, so a count above 1 means a taker still holds
    // the bitmap. It is then left to that taker and a new one takes its place here.
    if (!m_lastTaken || m_lastTaken->GetRefCount() > 1) {
        m_lastTaken = MakePtr<CLtBitmap>();
        return m_lastTaken;
    }
    // Its last taker may have changed what a new bitmap starts with.
    m_lastTaken->SetDpi(0.0, 0.0);
    // These are the values a new CBitmap starts with; GetBitmap sets the transparency mark again
    // after the copy.
    m_lastTaken->SetContainerFormat(QUuid());
    m_lastTaken->SetEncodingValue(10000);
    m_lastTaken->SetTransparent(false);
    return m_lastTaken;
}

std::uint32_t BitmapRenderTarget::GetDevicePixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
        return 0;
    cairo_surface_flush(m_pixels.get());
    const unsigned char* data = cairo_image_surface_get_data(m_pixels.get());
    std::uint32_t pixel;
    // Copying four bytes into an integer reads the word in native order, as Cairo stores it. With
    // a stride of 40, pixel (3, 2) is at byte 2 * 40 + 4 * 3 = 92; red at alpha 0x80 reads
    // 0x80800000.
    std::memcpy(&pixel, data + static_cast<size_t>(y) * cairo_image_surface_get_stride(m_pixels.get()) + 4 * static_cast<size_t>(x), 4);
    return pixel;
}

} // namespace OrvexGDI
