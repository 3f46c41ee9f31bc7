#include "platform/gdi/ScreenRC.h"

#include "platform/gdi/Clip.h"
#include "platform/gdi/Renderer.h"

#include <QPainter>

#include <cairo.h>

#include <vector>

namespace OrvexGDI {

CScreenRC::CScreenRC(int a, int b) : m_a(a), m_b(b) {}

bool CScreenRC::SetRect(const CRect& client)
{
    if (!Create(CSize(client.Width(), client.Height()), 32))
        return false;
    m_rect = client;
    RemoveInvalidRegions(true);
    AddInvalidRegion(CRect(0, 0, client.Width(), client.Height()));
    return true;
}

void CScreenRC::Update(CRenderer* renderer)
{
    if (!HasImage() || !renderer)
        return;
    const std::vector<CRect> regions = GetInvalidRegions();
    RemoveInvalidRegions(true);
    for (const CRect& region : regions) {
        if (AbortDraw())
            return;
        PushClip(CClip(region));
        renderer->Render(this);
        PopClip();
    }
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

void CScreenRC::PaintToDevice(QPainter& painter) const
{
    const QImage image = ToImage();
    if (!image.isNull())
        painter.drawImage(QPoint(m_rect.left, m_rect.top), image);
}

} // namespace OrvexGDI
