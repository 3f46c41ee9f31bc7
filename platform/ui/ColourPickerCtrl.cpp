/*
 * Picks a colour from the screen while the left button is held. Press, move and release each pass
 * the global pointer position to pick, which samples one pixel through SampleAt, holds it as an
 * RGB colour and reports it with OnColourPicked. Only the release reports the pick as finished.
 */
#include "platform/ui/ColourPickerCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace OrvexUiGdi {

namespace {

constexpr unsigned kPickerCtrlDescription = 50012;

// Empty when the grab failed, which lets SampleAt tell an unreadable point from a black one.
std::optional<COLORREF> pixelOf(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return std::nullopt;
    const QImage image = pixmap.toImage();
    if (image.isNull())
        return std::nullopt;
    return FromQColor(image.pixelColor(0, 0));
}

} // namespace

CColourPickerCtrl::CColourPickerCtrl(QWidget* parent) : ColourControl(parent)
{
    setCursor(Qt::CrossCursor);
}

QString CColourPickerCtrl::GetDescription() const
{
    return LoadResString(kPickerCtrlDescription);
}

std::optional<COLORREF> CColourPickerCtrl::SampleAt(const QPoint& globalPoint)
{
    if (QWidget* under = QApplication::widgetAt(globalPoint)) {
        // The top-level window is grabbed, not the widget alone, so that a see-through child shows
        // what lies behind it. If this yields nothing, the screen is tried next.
        QWidget* window = under->window();
        const QPoint local = window->mapFromGlobal(globalPoint);
        if (auto value = pixelOf(window->grab(QRect(local, QSize(1, 1)))))
            return value;
    }
    // Other programs' windows: only where the display server lets us read the screen.
    if (QScreen* screen = QGuiApplication::screenAt(globalPoint)) {
        // The grab counts from the screen's own corner: global (2000, 50) on a screen starting at
        // (1920, 0) is (80, 50).
        const QPoint onScreen = globalPoint - screen->geometry().topLeft();
        return pixelOf(screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1));
    }
    return std::nullopt;
}

void CColourPickerCtrl::OnDraw(QPainter& painter)
{
    ColourControl::OnDraw(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pipette: a bulb at the top right and a stem down to the tip, lower left.
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double side = std::min(area.width(), area.height());
    // Centres a square in the area, so the pipette keeps its shape in a wide or tall control. With
    // a side of 40 the stem runs from (4, 36) to (26, 14) inside it.
    const QPointF origin = area.center() - QPointF(side / 2, side / 2);
    const QPointF tip = origin + QPointF(side * 0.1, side * 0.9);
    const QPointF neck = origin + QPointF(side * 0.65, side * 0.35);
    painter.setPen(QPen(palette().color(QPalette::WindowText), std::max(1.5, side / 8), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tip, neck);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(origin + QPointF(side * 0.78, side * 0.22), side * 0.18, side * 0.18);
    if (IsDisabled())
        painter.fillRect(rect(), QColor(128, 128, 128, 96));
}

void CColourPickerCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || IsDisabled())
        return;
    SetDragging(true);
    // Keeps the moves and the release coming here, with the cross cursor, while the pointer is
    // over other windows.
    grabMouse(Qt::CrossCursor);
    pick(event->globalPosition().toPoint(), false);
}

void CColourPickerCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (IsDragging())
        pick(event->globalPosition().toPoint(), false);
}

void CColourPickerCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !IsDragging())
        return;
    releaseMouse();
    // Dragging ends before the last pick, so its listeners find IsDragging false.
    SetDragging(false);
    pick(event->globalPosition().toPoint(), true);
}

void CColourPickerCtrl::pick(const QPoint& globalPoint, bool finished)
{
    // A point that cannot be read keeps the last pick, so the end of a drag still reports one.
    if (const std::optional<COLORREF> value = SampleAt(globalPoint))
        SetNewColour(std::make_unique<OrvexGDI::CRGBColour>(*value));
    // Nothing is reported if no colour has ever been held. SetNewColour raises no OnColourChanged,
    // so listeners learn of a pick through OnColourPicked.
    if (GetColour())
        OnColourPicked(finished);
}

} // namespace OrvexUiGdi
