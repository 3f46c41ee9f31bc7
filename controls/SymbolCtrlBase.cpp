/*
 * Turns mouse and focus events into calls on the subclass's grid and on an owner, and paints
 * through Cairo surfaces laid over QImage memory. A press or drag goes through pick, which
 * hit-tests, makes the cell current and takes the focus; a double click does the same and then
 * reports a choice. paintEvent and RenderTo both end in the subclass's Draw, one for the damaged
 * part and the other for the whole widget.
 */
#include "controls/SymbolCtrlBase.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cairo.h>

SymbolCtrlBase::SymbolCtrlBase(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before painting, so Draw has to cover the whole clip itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SymbolCtrlBase::Activate()
{
    Notify(kNotifyChosen);
}

bool SymbolCtrlBase::IsActive() const
{
    // With an owner, a control can stay highlighted after the keyboard focus has gone elsewhere.
    return m_owner ? m_owner->IsActiveSymbolCtrl(*this) : hasFocus();
}

void SymbolCtrlBase::Notify(int code)
{
    InsertSymbol symbol;
    if (!m_owner || !GetSymbol(symbol))
        return;
    if (code == kNotifyChosen)
        m_owner->OnSymbolChosen(*this, symbol);
    else
        m_owner->OnSymbolInfo(*this, symbol);
}

void SymbolCtrlBase::InvalidateCell(int index)
{
    if (index >= 0)
        update(GetCellRect(index));
}

void SymbolCtrlBase::RenderTo(QImage& image)
{
    if (image.size() != size() || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    // Cairo's ARGB32 and Qt's premultiplied ARGB32 share one pixel layout, so Cairo draws straight
    // into the image's memory, which must outlive the surface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    Draw(cr, rect());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

void SymbolCtrlBase::paintEvent(QPaintEvent* event)
{
    const QRect clip = event->rect();
    if (clip.isEmpty())
        return;
    // The pixels start uninitialised; whatever Draw leaves out would show as garbage.
    QImage image(clip.size(), QImage::Format_ARGB32_Premultiplied);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    // Draw keeps working in widget coordinates: with a clip starting at (72, 36), the cell at that
    // point lands on image pixel (0, 0).
    cairo_translate(cr, -clip.left(), -clip.top());
    Draw(cr, clip);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    QPainter painter(this);
    painter.drawImage(clip.topLeft(), image);
}

void SymbolCtrlBase::pick(const QPoint& point)
{
    const int index = HitTest(point);
    if (index < 0)
        return;
    // The cell becomes current before the focus moves, so focusInEvent reports the new symbol and
    // not the previous one.
    SetCurrent(index);
    setFocus(Qt::MouseFocusReason);
}

void SymbolCtrlBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pick(event->position().toPoint());
}

void SymbolCtrlBase::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position().toPoint());
}

void SymbolCtrlBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pick(event->position().toPoint());
    Notify(kNotifyChosen);
}

void SymbolCtrlBase::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The owner is told first, so it can mark this control active before the symbol information
    // arrives.
    if (m_owner)
        m_owner->OnSymbolCtrlFocus(*this);
    InvalidateCell(GetCurrent());
    Notify(kNotifyInfo);
}

void SymbolCtrlBase::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    InvalidateCell(GetCurrent());
}

// Leaves its colour set as the source of cr, unlike SymbolDashedLine, which restores the state so
// that dashes and line width do not leak into later drawing.
void SymbolFillRect(cairo_t* cr, const QRectF& rect, const QColor& colour)
{
    cairo_set_source_rgb(cr, colour.redF(), colour.greenF(), colour.blueF());
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr);
}

void SymbolDashedLine(cairo_t* cr, double x0, double y0, double x1, double y1, const QColor& colour)
{
    static const double kDash[] = {2.0, 2.0};
    cairo_save(cr);
    cairo_set_source_rgb(cr, colour.redF(), colour.greenF(), colour.blueF());
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, kDash, 2, 0.0);
    // Half-pixel positions keep one-pixel lines sharp.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}
