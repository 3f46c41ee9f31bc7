/*
 * Draws sets of contours with QPainter into a bitmap context's own pixels. Each point is carried
 * to device space by hand and put into the reused m_points buffer, so the painter itself needs no
 * transform.
 */
#include "tools/HairlineOutlines.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

bool CHairlineOutlines::Draw(OrvexGDI::CRenderContextStack& context, const O2DLtGeneral& place, quint32 colour,
                             int alpha, std::initializer_list<const O2DPolyPolygon*> outlines)
{
    return Draw(context, place, colour, alpha, std::vector<const O2DPolyPolygon*>(outlines));
}

bool CHairlineOutlines::Draw(OrvexGDI::CRenderContextStack& context, const O2DLtGeneral& place, quint32 colour,
                             int alpha, const std::vector<const O2DPolyPolygon*>& outlines)
{
    auto* bitmap = dynamic_cast<OrvexGDI::CBitmapRC*>(&context);
    if (!bitmap)
        return false;
    QImage pixels = bitmap->PremultipliedView();
    if (pixels.isNull())
        return false;
    // Order matters: place is applied first, then the context's transform.
    O2DLtGeneral toDevice = place;
    toDevice += context.GetCurrentTransform();
    const CRect clip = context.GetDeviceClipRect();
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // An empty clip rectangle sets no clip at all.
    if (!clip.IsRectEmpty())
        painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    const QColor pen(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF), alpha);
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(pen, 0));
    painter.setBrush(Qt::NoBrush);
    for (const O2DPolyPolygon* contours : outlines) {
        if (!contours)
            continue;
        const std::vector<CPoint>& points = contours->GetData();
        int first = 0;
        for (const int count : contours->GetCounts()) {
            // Counts that promise too many points are cut: with 7 points and counts 4 and 5, the
            // second contour gets 3. A negative count gives none.
            const int n = std::clamp(count, 0, std::max(0, int(points.size()) - first));
            m_points.resize(std::size_t(n));
            for (int i = 0; i < n; ++i) {
                CPoint p = points[std::size_t(first + i)];
                toDevice.ApplyTo(p);
                m_points[std::size_t(i)] = QPoint(p.x, p.y);
            }
            if (contours->IsClosed())
                painter.drawPolygon(m_points.data(), n);
            else
                painter.drawPolyline(m_points.data(), n);
            first += std::max(count, 0);
        }
    }
    return true;
}
