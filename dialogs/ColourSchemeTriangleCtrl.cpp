/*
 * Draws marks for a scheme's other hues on top of the base class's triangle and ring. The two
 * setters store a value and ask for a repaint only when it changes. OnDraw works the marks out
 * afresh from the current hue, so they follow the base colour without being stored.
 */
#include "dialogs/ColourSchemeTriangleCtrl.h"

#include "dialogs/ColourSchemes.h"

#include <QPainter>

namespace {
constexpr double kSchemeMarkerDiameter = 10;
constexpr double kSchemeMarkerPen = 2;
} // namespace

ColourSchemeTriangleCtrl::ColourSchemeTriangleCtrl(QWidget* parent) : ColourTriangleCtrl(true, parent) {}

void ColourSchemeTriangleCtrl::SetSchemeType(int type)
{
    if (type == m_schemeType)
        return;
    m_schemeType = type;
    update();
}

void ColourSchemeTriangleCtrl::SetSchemeAngle(double angle)
{
    if (angle == m_schemeAngle)
        return;
    m_schemeAngle = angle;
    update();
}

std::vector<double> ColourSchemeTriangleCtrl::GetMarkedHues() const
{
    std::vector<double> hues;
    const double base = GetHue() * 360.0;
    for (const int offset : ColourSchemes::MarkerOffsets(m_schemeType, int(m_schemeAngle)))
        hues.push_back(base + offset);
    return hues;
}

void ColourSchemeTriangleCtrl::OnDraw(QPainter& painter)
{
    ColourTriangleCtrl::OnDraw(painter);
    if (IsDisabled())
        return;
    const double ring = GetRingRadius();
    // The marks sit an eighth of the radius further in, in whole units: 100 gives 100 - 12 = 88.
    const double radius = ring - double(int(ring) / 8);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, kSchemeMarkerPen));
    for (const double hue : GetMarkedHues())
        painter.drawEllipse(GetPointOfAngle(hue, radius), kSchemeMarkerDiameter / 2, kSchemeMarkerDiameter / 2);
}
