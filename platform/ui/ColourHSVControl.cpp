/*
 * Keeps hue, saturation and value next to the held RGB colour and runs the mouse drag for derived
 * controls. SetHSV writes the values and makes a colour from them; OnNewColour goes the other way.
 */
#include "platform/ui/ColourHSVControl.h"

#include "platform/gdi/RGBColour.h"

#include <QMouseEvent>

#include <algorithm>

namespace OrvexUiGdi {

void ColourHSVControl::SetHSV(double hue, double saturation, double value)
{
    m_hsv[0] = std::clamp(hue, 0.0, 1.0);
    m_hsv[1] = std::clamp(saturation, 0.0, 1.0);
    m_hsv[2] = std::clamp(value, 0.0, 1.0);
    // ChangeColour does not call OnNewColour, so the values keep their full precision instead of
    // being read back from 8 bit RGB.
    ChangeColour(std::make_unique<OrvexGDI::CRGBColour>(FromQColor(CurrentQColor()), KeptName(), 0, KeptAlpha()));
}

QColor ColourHSVControl::CurrentQColor() const
{
    return QColor::fromHsvF(float(m_hsv[0]), float(m_hsv[1]), float(m_hsv[2]));
}

void ColourHSVControl::OnNewColour()
{
    const OrvexGDI::CColour* colour = GetColour();
    if (!colour || IsUnknownColour())
        return;
    const QColor shown = ToQColor(colour->GetRGB());
    // Qt gives hue -1 for greys and 0 saturation for black; those keep the values the user last had.
    const float hue = shown.hsvHueF();
    if (hue >= 0)
        m_hsv[0] = hue;
    if (shown.valueF() > 0)
        m_hsv[1] = shown.hsvSaturationF();
    // Value is always taken. Black arriving after hue 0.6 and saturation 0.8 changes only this to
    // 0.
    m_hsv[2] = shown.valueF();
}

void ColourHSVControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || IsDisabled() || !StartDrag(event->position().toPoint()))
        return;
    // Set before DragTo, so the first change is already reported as part of a drag.
    SetDragging(true);
    DragTo(event->position().toPoint());
}

void ColourHSVControl::mouseMoveEvent(QMouseEvent* event)
{
    if (IsDragging())
        DragTo(event->position().toPoint());
}

void ColourHSVControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !IsDragging())
        return;
    // Cleared before the last DragTo, so listeners see the final change with IsDragging false.
    SetDragging(false);
    DragTo(event->position().toPoint());
}

} // namespace OrvexUiGdi
