/*
 * Draws through Cairo into a premultiplied surface and converts it to a straight-alpha bitmap when
 * one is asked for. Sync does that conversion for both contexts and keeps the result until
 * PixelsChanged marks it stale or the other alpha treatment is wanted. The alpha context uses the
 * same surface and bitmap, and switches between opaque and real alpha by what it passes to Sync.
 */
#include "platform/gdi/BitmapRC.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/PixelRows.h"
#include "platform/kernel/Verify.h"

#include <QImage>

#include <cairo.h>

namespace OrvexGDI {

CBitmapRC::CBitmapRC() = default;

CBitmapRC::~CBitmapRC() = default;

bool CBitmapRC::Create(const CSize& size, int bpp, const CRect& worldRect, const CBitmap*, int)
{
    if (size.cx <= 0 || size.cy <= 0 || (bpp != 24 && bpp != 32))
        return false;
    detail::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    m_pixels = surface;
    m_size = size;
    m_bpp = bpp;
    // The bitmap copy is made when first asked for: a screen buffer that is only presented never needs it.
    m_bitmap = nullptr;
    AttachSurface(surface, size);
    if (!worldRect.IsRectEmpty())
        SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), worldRect));
    m_dirty = true;
    return true;
}

void CBitmapRC::Sync(bool keepAlpha)
{
    // The alpha choice is part of the test because one bitmap serves both: an opaque copy cannot
    // answer a request for alpha, even if nothing was drawn since.
    if (!m_pixels || (m_bitmap && !m_dirty && m_syncedWithAlpha == keepAlpha))
        return;
    // Cairo requires a flush before the surface memory is read directly, or pending drawing could
    // be missing.
    cairo_surface_flush(m_pixels.get());
    const unsigned char* data = cairo_image_surface_get_data(m_pixels.get());
    const int stride = cairo_image_surface_get_stride(m_pixels.get());
    // A caller may have changed the borrowed bitmap's format: then it gets a fresh one.
    if (!m_bitmap || m_bitmap->GetFormat() != Kernel::SupportedFormat::BGRA32 || m_bitmap->GetSize() != m_size) {
        CPtr<CLtBitmap> fresh = CLtBitmap::Create(m_size, Kernel::SupportedFormat::BGRA32);
        if (!OC_VERIFY(fresh))
            return;
        m_bitmap = fresh;
    }
    CLtBitmap& b = *m_bitmap;
    for (int y = 0; y < m_size.cy; ++y) {
        // Taking the writable row also advances the bitmap's change counter, so drawing copies of
        // it are rebuilt.
        std::uint8_t* row = b.GetRowData(y);
        detail::UnpremultiplyRow(data + static_cast<size_t>(y) * stride, m_size.cx, row);
        if (!keepAlpha)
            for (int x = 0; x < m_size.cx; ++x)
                row[4 * x + 3] = 255;
    }
    b.SetTransparent(keepAlpha);
    m_dirty = false;
    m_syncedWithAlpha = keepAlpha;
}

CLtBitmap* CBitmapRC::GetBitmap()
{
    Sync(m_bpp == 32);
    return m_bitmap.get();
}

CPtr<CLtBitmap> CBitmapRC::DetachLtBitmap()
{
    CLtBitmap* current = GetBitmap();
    if (!current)
        return nullptr;
    CPtr<CLtBitmap> out = m_bitmap;
    // On failure nothing has been cleared yet, so the context keeps its drawing.
    if (m_bpp == 24 && !out->SetColourDepth(24))
        return nullptr;
    // Letting go of the bitmap makes the next Sync create another, so the one handed over is not
    // written to again.
    m_bitmap = nullptr;
    Clear();
    m_dirty = true;
    return out;
}

QImage CBitmapRC::PremultipliedView() const
{
    if (!m_pixels)
        return QImage();
    cairo_surface_flush(m_pixels.get());
    // Cairo's ARGB32 is Qt's premultiplied ARGB32: the same words in native order.
    return QImage(cairo_image_surface_get_data(m_pixels.get()), m_size.cx, m_size.cy,
                  cairo_image_surface_get_stride(m_pixels.get()), QImage::Format_ARGB32_Premultiplied);
}

CAlphaBitmapRC::CAlphaBitmapRC(int, int) {}

CLtBitmap* CAlphaBitmapRC::GetBitmap()
{
    Sync(m_alphaInBitmap);
    return m_bitmap.get();
}

CPtr<CLtBitmap> CAlphaBitmapRC::GetAlphaBitmap()
{
    // The alpha is extracted from m_bitmap, so it must be synced with alpha kept, even while
    // GetBitmap is giving out opaque pixels.
    Sync(true);
    CPtr<CLtBitmap> alpha = m_bitmap ? m_bitmap->GetAlpha(true) : nullptr;
    // Leave the colour view as callers last saw it.
    if (!m_alphaInBitmap)
        PixelsChanged();
    return alpha;
}

void CAlphaBitmapRC::SetBitmapAlpha()
{
    // Stays set for the life of the context, so each later GetBitmap keeps alpha too.
    m_alphaInBitmap = true;
    Sync(true);
}

void CAlphaBitmapRC::SetModesFrom(const CRenderContextStack& other)
{
    SetDrawMode(other.GetDrawMode());
    SetDrawQuality(other.GetDrawQuality());
    SetDeviceSmoothDraw(other.GetDeviceSmoothDraw());
    SetRasterDpi(other.GetRasterDpi());
    SetAllowFastBitmapBlend(other.GetAllowFastBitmapBlend());
    SetResampleFilter(other.GetResampleFilter());
    SetColourOrder(other.GetColourOrder());
    const unsigned flags = other.GetRCFlags();
    // Shifting the top bit out makes the value 0 and ends the loop. Clear bits are passed on as
    // well, so flags set here but not in the other context are turned off.
    for (unsigned bit = 1; bit != 0; bit <<= 1)
        SetRCFlag(bit, (flags & bit) != 0);
}

} // namespace OrvexGDI
