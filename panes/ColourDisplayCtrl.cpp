/*
 * Draws two overlapping swatches and a small "no colour" box, and turns mouse presses into
 * signals. The selected index decides both which swatch is painted last and which one takes a
 * press in the overlap, so drawing and hit testing agree. The setters store a value and repaint
 * without a signal; signals come from the mouse handlers alone.
 */
#include "panes/ColourDisplayCtrl.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/ui/ColourControl.h"

#include <QMouseEvent>
#include <QPainter>

ColourDisplayCtrl::ColourDisplayCtrl(QWidget* parent) : OUIControl(parent) {}

ColourDisplayCtrl::~ColourDisplayCtrl() = default;

void ColourDisplayCtrl::SetFill(int swatch, const OrvexGDI::CFill* fill)
{
    if (swatch != kFillSwatch && swatch != kLineSwatch)
        return;
    m_fills[static_cast<size_t>(swatch)] = fill ? fill->Clone() : nullptr;
    update();
}

const OrvexGDI::CFill* ColourDisplayCtrl::GetFill(int swatch) const
{
    if (swatch != kFillSwatch && swatch != kLineSwatch)
        return nullptr;
    return m_fills[static_cast<size_t>(swatch)].get();
}

void ColourDisplayCtrl::SetSelection(int swatch)
{
    if (swatch != kFillSwatch && swatch != kLineSwatch)
        return;
    m_selection = swatch;
    update();
}

// Not used in the drawing here; ColourPane reads it back to decide whether an edit reaches both
// swatches.
void ColourDisplayCtrl::SetLinked(bool linked)
{
    m_linked = linked;
    update();
}

QRect ColourDisplayCtrl::SwatchRect(int swatch) const
{
    // Two thirds of the shorter side, at least 8. A 39 by 39 control gives 26, so the fill starts
    // at 0,0 and the line at 13,13, overlapping by 13 pixels.
    const int side = std::max(8, std::min(width(), height()) * 2 / 3);
    return swatch == kFillSwatch ? QRect(0, 0, side, side)
                                 : QRect(width() - side, height() - side, side, side);
}

QRect ColourDisplayCtrl::NoneRect() const
{
    // A quarter of the shorter side, at least 6: 39 gives 9, with its top at 30, clear of the fill
    // swatch.
    const int side = std::max(6, std::min(width(), height()) / 4);
    return QRect(0, height() - side, side, side);
}

void ColourDisplayCtrl::paintSwatch(QPainter& painter, int swatch) const
{
    const QRect box = SwatchRect(swatch);
    const OrvexGDI::CFill* fill = GetFill(swatch);
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    const bool none = !fill || fill->IsNone();
    if (none) {
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(Qt::red, 1.5));
        painter.drawLine(box.bottomLeft(), box.topRight());
    } else if (colour) {
        // The clone takes the fill's alpha, so transparency shows while the stored fill stays as
        // it was.
        std::unique_ptr<OrvexGDI::CColour> shown = colour->Clone();
        shown->SetAlpha(fill->GetAlpha());
        OrvexUiGdi::PaintColourSample(painter, box, *shown);
    } else {
        painter.fillRect(box, Qt::lightGray);
    }
    if (swatch == kLineSwatch) {
        // The line swatch is a frame: its middle shows through.
        const QRect hole = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
        painter.fillRect(hole, palette().window());
        painter.setPen(Qt::darkGray);
        painter.drawRect(hole.adjusted(0, 0, -1, -1));
    }
    painter.setPen(m_selection == swatch ? palette().color(QPalette::Highlight) : QColor(Qt::darkGray));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void ColourDisplayCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The selected swatch stands in front.
    const int back = m_selection == kFillSwatch ? kLineSwatch : kFillSwatch;
    paintSwatch(painter, back);
    paintSwatch(painter, m_selection);
    const QRect none = NoneRect();
    painter.fillRect(none, Qt::white);
    painter.setPen(Qt::red);
    painter.drawLine(none.bottomLeft(), none.topRight());
    painter.setPen(Qt::darkGray);
    painter.drawRect(none.adjusted(0, 0, -1, -1));
}

void ColourDisplayCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (NoneRect().contains(point)) {
        OnNone();
        return;
    }
    // The swatch in front takes the click where the two overlap.
    int hit = -1;
    if (SwatchRect(m_selection).contains(point))
        hit = m_selection;
    else if (SwatchRect(1 - m_selection).contains(point))
        hit = 1 - m_selection;
    // A press on the selected swatch or on empty space changes nothing and sends no signal.
    if (hit < 0 || hit == m_selection)
        return;
    // Set before the signal, so listeners read the new selection.
    SetSelection(hit);
    OnSelectionChanged();
}

// The first press of the double click has already selected the swatch under it.
void ColourDisplayCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && SwatchRect(m_selection).contains(event->position().toPoint()))
        OnOpenEditor();
}
