/*
 * Paints a hue ring with a triangle inside it and turns mouse points into hue, saturation and
 * value. Painting, hit testing and dragging all take their measures from geometry(), which works
 * them out from the widget's size and the hue, so they agree. A point of the triangle is expressed
 * as three corner weights that sum to 1; value and saturation follow from them, and OnDraw places
 * the marker by the reverse sum. StartDrag settles which part a drag belongs to, and DragTo stays
 * with that part even when the pointer leaves it.
 */
#include "platform/ui/ColourTriangleCtrl.h"

#include "platform/common/OCResString.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvexUiGdi {

namespace {

constexpr unsigned kTriangleCtrlDescription = 1423;
constexpr double kRingShare = 0.8;   // inner radius of the ring against the outer one

// Angles start at three o'clock and run counter-clockwise. The sine is negated because widget y
// grows downwards, so 90 degrees lies above the centre.
QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// Twice the signed area of the triangle a, b, c: the sign tells the winding, and zero means the
// points lie on one line.
double cross(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

} // namespace

ColourTriangleCtrl::ColourTriangleCtrl(bool rotateWithHue, QWidget* parent)
    : ColourHSVControl(parent), m_rotate(rotateWithHue)
{
}

QString ColourTriangleCtrl::GetDescription() const
{
    return LoadResString(kTriangleCtrlDescription);
}

ColourTriangleCtrl::Geometry ColourTriangleCtrl::geometry() const
{
    Geometry g;
    g.centre = QRectF(rect()).center();
    // Leaves a margin of two pixels and keeps the radius positive in a tiny widget. A widget of
    // 204 by 300 gives an outer radius of 100, an inner one of 80 and corners 78 from the centre.
    g.outer = std::max(1.0, std::min(width(), height()) / 2.0 - 2.0);
    g.inner = g.outer * kRingShare;
    // The hue is a fraction of a turn, so 0.25 is 90 degrees. An upright triangle has its hue
    // corner at the top whatever the hue.
    const double angle = m_rotate ? GetHue() * 360.0 : 90.0;
    g.hueCorner = onCircle(g.centre, g.inner - 2, angle);
    g.blackCorner = onCircle(g.centre, g.inner - 2, angle + 120.0);
    g.whiteCorner = onCircle(g.centre, g.inner - 2, angle + 240.0);
    return g;
}

ColourTriangleCtrl::Weights ColourTriangleCtrl::weightsAt(const Geometry& g, const QPointF& p)
{
    // Each weight is the area left when p replaces that corner, divided by the whole area. The
    // winding cancels out, so a weight is negative just when p lies beyond the edge opposite its
    // corner. At the hue corner the weights are 1, 0, 0.
    const double area = cross(g.hueCorner, g.whiteCorner, g.blackCorner);
    // A triangle shrunk to a point has no weights; black stands in and the division by zero is
    // avoided.
    if (area == 0)
        return {0, 0, 1};
    return {cross(p, g.whiteCorner, g.blackCorner) / area, cross(g.hueCorner, p, g.blackCorner) / area,
            cross(g.hueCorner, g.whiteCorner, p) / area};
}

const QImage& ColourTriangleCtrl::triangleImage(const Geometry& g)
{
    // The image depends on the hue, the size and m_rotate, which is fixed at construction. It is
    // kept between paints because filling it converts a colour for each pixel.
    if (m_triangleHue == GetHue() && m_triangleSize == size() && !m_triangle.isNull())
        return m_triangle;
    m_triangle = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_triangle.fill(Qt::transparent);
    const auto [left, right] = std::minmax({g.hueCorner.x(), g.whiteCorner.x(), g.blackCorner.x()});
    const auto [top, bottom] = std::minmax({g.hueCorner.y(), g.whiteCorner.y(), g.blackCorner.y()});
    // Clipping to the image keeps scanLine and the writes through line[x] inside its memory.
    const QRect box = QRectF(QPointF(left, top), QPointF(right, bottom)).toAlignedRect().intersected(m_triangle.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_triangle.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const Weights w = weightsAt(g, QPointF(x + 0.5, y + 0.5));
            if (w.hue < 0 || w.white < 0 || w.black < 0)
                continue;
            // Black takes away value, and white takes away saturation. Weights of 0.3 hue, 0.3
            // white and 0.4 black give value 0.6 and saturation 0.5. At the black corner
            // saturation has no meaning and 0 is used.
            const double value = w.hue + w.white;
            const double saturation = value > 0 ? w.hue / value : 0.0;
            line[x] = QColor::fromHsvF(float(GetHue()), float(std::min(saturation, 1.0)), float(std::min(value, 1.0))).rgb();
        }
    }
    m_triangleHue = GetHue();
    m_triangleSize = size();
    return m_triangle;
}

QPointF ColourTriangleCtrl::GetPointOfAngle(double degrees, double radius) const
{
    return onCircle(geometry().centre, radius, degrees);
}

double ColourTriangleCtrl::GetRingRadius() const { return geometry().outer; }

void ColourTriangleCtrl::OnDraw(QPainter& painter)
{
    ColourHSVControl::OnDraw(painter);
    const Geometry g = geometry();
    painter.setRenderHint(QPainter::Antialiasing);

    QConicalGradient hues(g.centre, 0);
    // Seven stops lie 60 degrees apart, and the last repeats hue 0 so that the ring closes on red.
    // The gradient runs counter-clockwise like onCircle, which keeps the hue marker over its own
    // colour.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6.0f, 1.0f, 1.0f));
    // Under the path's default odd-even fill the inner ellipse becomes a hole, which leaves the
    // ring alone.
    QPainterPath ring;
    ring.addEllipse(g.centre, g.outer, g.outer);
    ring.addEllipse(g.centre, g.inner, g.inner);
    painter.fillPath(ring, hues);

    painter.drawImage(0, 0, triangleImage(g));

    // Markers: the hue on the ring, the colour in the triangle.
    const double mid = (g.outer + g.inner) / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(onCircle(g.centre, mid, GetHue() * 360.0), 3.5, 3.5);
    const double v = GetValue();
    const double s = GetSaturation();
    // The reverse of the weights: value 0.6 and saturation 0.5 give back 0.3 hue, 0.3 white and
    // 0.4 black.
    const QPointF at = g.hueCorner * (v * s) + g.whiteCorner * (v * (1 - s)) + g.blackCorner * (1 - v);
    painter.setPen(QPen(v > 0.5 ? Qt::black : Qt::white, 1.5));
    painter.drawEllipse(at, 4, 4);
    if (IsUnknownColour() || IsDisabled())
        painter.fillRect(rect(), QColor(128, 128, 128, 96));
}

bool ColourTriangleCtrl::StartDrag(const QPoint& point)
{
    const Geometry g = geometry();
    const double distance = std::hypot(point.x() - g.centre.x(), point.y() - g.centre.y());
    const Weights w = weightsAt(g, point);
    // The ring can be caught up to two pixels outside its edge. A press in the gap between ring
    // and triangle, or in a corner of the widget, starts no drag.
    if (distance >= g.inner && distance <= g.outer + 2)
        m_dragPart = Part::Ring;
    else if (w.hue >= 0 && w.white >= 0 && w.black >= 0)
        m_dragPart = Part::Triangle;
    else
        m_dragPart = Part::None;
    return m_dragPart != Part::None;
}

void ColourTriangleCtrl::DragTo(const QPoint& point)
{
    const Geometry g = geometry();
    if (m_dragPart == Part::Ring) {
        // atan2 gives -180 to 180, and negative angles are moved up a turn: straight below the
        // centre is -90, so 270 degrees and a hue of 0.75.
        double degrees = std::atan2(-(point.y() - g.centre.y()), point.x() - g.centre.x()) * 180.0 / std::numbers::pi;
        if (degrees < 0)
            degrees += 360.0;
        SetHSV(degrees / 360.0, GetSaturation(), GetValue());
        return;
    }
    if (m_dragPart != Part::Triangle)
        return;
    Weights w = weightsAt(g, point);
    // Outside the triangle: the nearest edge, by dropping the negative weights.
    w.hue = std::max(w.hue, 0.0);
    w.white = std::max(w.white, 0.0);
    w.black = std::max(w.black, 0.0);
    // After the clamping the weights may sum to more than 1, so they are scaled back. Weights 0.8,
    // 0.6 and -0.4 become 0.8, 0.6 and 0 with sum 1.4, which gives value 1 and saturation of about
    // 0.57.
    const double sum = w.hue + w.white + w.black;
    if (sum <= 0)
        return;
    const double value = (w.hue + w.white) / sum;
    const double saturation = value > 0 ? w.hue / sum / value : 0.0;
    SetHSV(GetHue(), saturation, value);
}

} // namespace OrvexUiGdi
