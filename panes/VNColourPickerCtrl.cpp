/*
 * Runs one mouse gesture that ends either as a colour drag or as a plain click. The press starts
 * the picker and grabs the mouse; the first move outside the button turns the gesture into a drag,
 * and from then on moves sample the screen position and report the colour. The release ends the
 * picking and, if the pointer never left, hands over to the view's tool. Two flags, pressed and
 * left, carry the gesture between the handlers and also steer the painting.
 */
#include "panes/VNColourPickerCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"
#include "tools/ColourPicker.h"
#include "view/ui/VantilView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {

constexpr UINT kColourPickerText = 50012;

} // namespace

VNColourPickerCtrl::VNColourPickerCtrl(QWidget* parent) : QWidget(parent), m_picker(std::make_unique<CColourPicker>())
{
    setObjectName(QStringLiteral("colourPickerButton"));
    setToolTip(LoadResString(kColourPickerText));
}

VNColourPickerCtrl::~VNColourPickerCtrl()
{
    // A button destroyed in the middle of a gesture gets no release, so the picking is ended here.
    if (m_picker->IsPicking())
        m_picker->EndPicking();
}

bool VNColourPickerCtrl::IsPicking() const
{
    return m_picker->IsPicking();
}

void VNColourPickerCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_leftControl = false;
    // The grab keeps moves and the release coming here while the pointer is outside the button.
    grabMouse();
    m_picker->BeginPicking();
    update();
}

void VNColourPickerCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    // Leaving is remembered until the release: a pointer that comes back over the button keeps
    // picking, and the gesture no longer counts as a click.
    if (!rect().contains(event->position().toPoint()) && !m_leftControl) {
        m_leftControl = true;
        setCursor(Qt::CrossCursor);
        update();
    }
    if (m_leftControl)
        pickAt(event->globalPosition().toPoint());
}

void VNColourPickerCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    releaseMouse();
    unsetCursor();
    m_picker->EndPicking();
    update();
    // The exchange clears the flag for the next gesture while testing it. The repaint asked for
    // above runs later from the event loop, so it sees the cleared flag and draws the icon again.
    if (std::exchange(m_leftControl, false) || !m_view)
        return;
    // A plain click: the picker tool carries on in the view.
    m_view->SetMouseToolByClass(QStringLiteral("CColourPickerMt"), true);
}

void VNColourPickerCtrl::pickAt(const QPoint& global)
{
    m_picker->SampleAt(global, true);
    const OrvexGDI::CRGBColour* colour = m_picker->GetPickedColour();
    // No colour from the sample means no report, and an unset callback must not be called, as an
    // empty std::function throws.
    if (colour && OnColourPicked)
        OnColourPicked(colour->GetRGB());
}

void VNColourPickerCtrl::paintEvent(QPaintEvent*)
{
    // The icon is left out during a drag, as if the eyedropper had been taken off the button.
    if (m_leftControl)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF offset = m_pressed ? QPointF(-1, -1) : QPointF(0, 0);
    // Centres a 16 by 15 box, moved one pixel right and down: a button 24 wide puts its left edge
    // at 5, or at 4 while pressed.
    const QRectF box(QPointF((width() - 16) / 2 + 1, (height() - 15) / 2 + 1) + offset, QSizeF(16, 15));
    // An eyedropper from the bottom left to the top right: a thin tube, then the bulb.
    QPen pen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(box.bottomLeft() + QPointF(1, -1), box.center() + QPointF(2, -2));
    painter.setBrush(pen.color());
    painter.drawEllipse(QRectF(box.topRight() + QPointF(-6, 0), QSizeF(5, 5)));
}
