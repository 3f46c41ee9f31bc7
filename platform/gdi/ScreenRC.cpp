/*
 * Renders the invalid parts of a window's pixel buffer through a CRenderer and hands the finished
 * pixels to Qt. SetRect makes the buffer and marks it invalid, Update draws the marked regions,
 * and the image and painter methods then take the result; without a buffer they give a null image
 * or draw nothing. CLocalScreenRC makes its buffer in the constructor and paints it out in
 * UpdateDC. Cairo is flushed before its memory is read, so that pending drawing has arrived there.
 */
#include "platform/gdi/ScreenRC.h"

#include "platform/gdi/Clip.h"
#include "platform/gdi/Renderer.h"

#include <QPainter>

#include <cairo.h>

#include <cstring>
#include <vector>

namespace OrvexGDI {

CScreenRC::CScreenRC(int a, int b) : m_a(a), m_b(b) {}

bool CScreenRC::SetRect(const CRect& client)
{
    if (!Create(CSize(client.Width(), client.Height()), 32))
        return false;
    m_rect = client;
    RemoveInvalidRegions(true);
    // Regions count from the buffer's own corner, not the window's: a client of (10, 20)-(110, 70)
    // gives the region (0, 0)-(100, 50).
    AddInvalidRegion(CRect(0, 0, client.Width(), client.Height()));
    return true;
}

void CScreenRC::Update(CRenderer* renderer)
{
    if (!HasImage() || !renderer)
        return;
    // The list is copied and emptied before drawing, so a region added while the renderer runs
    // waits for the next update instead of being wiped.
    const std::vector<CRect> regions = GetInvalidRegions();
    RemoveInvalidRegions(true);
    for (size_t i = 0; i < regions.size(); ++i) {
        // The abort may have come while region i - 1 was being rendered, so that one is added
        // again too: with four regions and the abort seen at i = 2, regions 1 to 3 stay invalid
        // and 0 counts as drawn.
        if (AbortDraw()) {
            // What was not drawn, or drawn only in part, stays invalid for the next update.
            for (size_t j = i == 0 ? 0 : i - 1; j < regions.size(); ++j)
                AddInvalidRegion(regions[j]);
            return;
        }
        PushClip(CClip(regions[i]));
        renderer->Render(this);
        PopClip();
    }
    // The loop tests before each region, so an abort during the last one shows only here.
    if (AbortDraw() && !regions.empty())
        AddInvalidRegion(regions.back());
}

void CScreenRC::Erase(COLORREF colour) { Clear(colour, 255); }

QImage CScreenRC::ToImage() const
{
    cairo_surface_t* surface = PixelSurface();
    if (!surface)
        return {};
    cairo_surface_flush(surface);
    const QImage view(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                      QImage::Format_ARGB32_Premultiplied);
    return view.copy();   // the buffer goes on changing
}

void CScreenRC::CopyToImage(QImage& image) const
{
    cairo_surface_t* surface = PixelSurface();
    if (!surface) {
        image = QImage();
        return;
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uchar* data = cairo_image_surface_get_data(surface);
    // A shared image is replaced, not written to: scanLine would first detach it by copying old
    // pixels that are about to be overwritten.
    if (image.size() != QSize(width, height) || image.format() != QImage::Format_ARGB32_Premultiplied
        || !image.isDetached())
        image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    // Rows are copied one by one because the two strides may differ; a pixel takes 4 bytes.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), data + static_cast<size_t>(y) * stride, rowBytes);
}

void CScreenRC::PaintToDevice(QPainter& painter) const
{
    const QImage image = ToImage();
    if (!image.isNull())
        painter.drawImage(QPoint(m_rect.left, m_rect.top), image);
}

CLocalScreenRC::CLocalScreenRC(const CRect& rect) : m_rect(rect)
{
    m_rect.NormalizeRect();
    if (!m_rect.IsRectEmpty())
        Create(m_rect.Size(), 32, m_rect);
}

bool CLocalScreenRC::HasImage() const { return HasSurface(); }

void CLocalScreenRC::UpdateDC(QPainter& painter) const
{
    cairo_surface_t* surface = PixelSurface();
    if (!surface)
        return;
    cairo_surface_flush(surface);
    // A view of the pixels, drawn at once: the painter copies what it needs before this returns.
    const QImage view(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                      QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(QPoint(m_rect.left, m_rect.top), view);
}

} // namespace OrvexGDI
