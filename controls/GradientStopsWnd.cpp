/*
 * Draws three bands, with segments on top, the ramp in the middle and markers below, and turns
 * mouse and key input into calls on the model. A press selects, recolours or adds, and may open a
 * drag that mouse moves feed to dragTo until the release. The handlers ask for no repaint of their
 * own: the model's codes come back through Notify, which schedules it. Painting and hit testing
 * share the same rectangle helpers, so what is drawn is what can be clicked.
 */
#include "controls/GradientStopsWnd.h"

#include "platform/gdi/Colour.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIControl.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSegmentStrip = 10;
constexpr int kStopStrip = 16;
constexpr int kRampInset = 6;
constexpr int kMarkerWidth = 11;
constexpr int kMarkerSquare = 11;
constexpr int kDragOffDistance = 20;
constexpr int kStopsWndChecker = 8;

QColor colourOfRef(COLORREF value)
{
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

} // namespace

CGradientStopsWnd::CGradientStopsWnd(GradientStopsModel& model, bool showSegments, QWidget* parent)
    : QWidget(parent), m_model(model), m_showSegments(showSegments)
{
    // Strong focus lets the Delete key arrive, and tracking delivers moves with no button down,
    // which the cursor change needs.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_model.AddReceiver(this);
}

CGradientStopsWnd::~CGradientStopsWnd()
{
    // The model holds a plain pointer to the window and outlives it, so the window has to take
    // itself out.
    m_model.RemoveReceiver(this);
}

bool CGradientStopsWnd::CreateFromPlaceholder(QWidget* dialog, int id)
{
    m_id = id;
    return OUIPlaceInsteadOfStatic(*this, dialog, id);
}

void CGradientStopsWnd::SetTransparency(bool transparency)
{
    m_transparency = transparency;
    update();
}

void CGradientStopsWnd::Notify(int code, int)
{
    // The source is ignored, so the bar repaints after its own edits too. A curve code needs no
    // repaint because the model sends kGradientChanged just before it.
    if (code >= 0 && code != GradientNotificationReceiver::kCurveChanged)
        update();
}

QRect CGradientStopsWnd::RampRect() const
{
    const QRect r = rect();
    // Both corners are inclusive. At a height of 50 the ramp covers rows 11 to 32, leaving row 10
    // and row 33 for its frame.
    return QRect(QPoint(r.left() + kRampInset, r.top() + kSegmentStrip + 1),
                 QPoint(r.right() - kRampInset, r.bottom() - kStopStrip - 1));
}

int CGradientStopsWnd::PositionToX(int position) const
{
    // The 13 is both insets plus one pixel, so the highest position lands on the ramp's last
    // column: at width 213 it gives 200, and 206 with the inset.
    return int(std::floor((width() - 13) / double(CColourIntPair::kMaxPos) * position));
}

int CGradientStopsWnd::XToPosition(int x) const
{
    // Keeps the division below away from a zero or negative width.
    if (width() <= 13)
        return 0;
    // The inverse of PositionToX with the inset taken off: at width 213, x 106 gives 5000. An x
    // beyond either end is held at 0 or the maximum.
    const double p = (x - kRampInset) * double(CColourIntPair::kMaxPos) / (width() - 13);
    const int whole = int(p);
    return whole < 1 ? 0 : std::min(whole, int(CColourIntPair::kMaxPos));
}

QRect CGradientStopsWnd::MarkerRect(int stop) const
{
    // The 1 centres the 11-pixel marker on its ramp column, as 1 plus half the marker equals the
    // inset of 6.
    const int left = PositionToX(m_model.GetStop(stop).GetPos()) + 1;
    return QRect(left, height() - kStopStrip, kMarkerWidth, kStopStrip);
}

QRect CGradientStopsWnd::segmentRect(int segment) const
{
    // The segment must have a stop after it. Two stops at one position still get a column one
    // pixel wide.
    const int left = kRampInset + PositionToX(m_model.GetStop(segment).GetPos());
    const int right = kRampInset + PositionToX(m_model.GetStop(segment + 1).GetPos());
    return QRect(left, 0, std::max(1, right - left), kSegmentStrip);
}

int CGradientStopsWnd::HitTestStop(const QPoint& point) const
{
    // Markers are painted in rising order, so searching from the end finds the one on top.
    for (int i = m_model.GetLastStopIndex(); i >= 0; --i) {
        if (MarkerRect(i).contains(point))
            return i;
    }
    return -1;
}

bool CGradientStopsWnd::IsInAddingStrip(const QPoint& point) const
{
    return point.y() >= height() - kStopStrip && point.y() < height() && point.x() >= kRampInset &&
           point.x() < width() - kRampInset;
}

QRgb CGradientStopsWnd::rampPixel(double t, int checker) const
{
    const std::unique_ptr<OrvexGDI::CColour> colour = m_model.MakeColourAt(int(std::lround(t * CColourIntPair::kMaxPos)));
    const COLORREF value = colour ? colour->GetRGB() : 0;
    if (!m_transparency)
        return qRgb(GetRValue(value), GetGValue(value), GetBValue(value));
    // The level is the opacity: opaque shows black, clear the checkerboard.
    const int level = int(value & 0xFF);
    // Integer form of checker * (255 - level) / 255. The added 256 keeps full values whole:
    // checker 255 at level 0 gives 255, where plain truncation would give 254.
    const int c = ((checker * (255 - level) * 257) + 256) >> 16;
    return qRgb(c, c, c);
}

void CGradientStopsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QRect ramp = RampRect();
    painter.setPen(palette().dark().color());
    // The outline of drawRect reaches one pixel past the right and bottom, so moving just the top
    // left corner puts the frame around the ramp.
    painter.drawRect(ramp.adjusted(-1, -1, 0, 0));
    if (ramp.width() > 0 && ramp.height() > 0 && m_model.GetStopCount() > 0) {
        QImage image(ramp.size(), QImage::Format_RGB32);
        for (int x = 0; x < ramp.width(); ++x) {
            // Dividing by width - 1 makes the last column exactly 1; a ramp one pixel wide uses 0.
            const double t = ramp.width() > 1 ? double(x) / (ramp.width() - 1) : 0.0;
            // The colour depends on x alone, so it is worked out per column and not per pixel.
            const QRgb white = rampPixel(t, 255);
            const QRgb grey = rampPixel(t, 192);
            for (int y = 0; y < ramp.height(); ++y) {
                const bool light = ((x / kStopsWndChecker) + (y / kStopsWndChecker)) % 2 == 0;
                image.setPixel(x, y, light || !m_transparency ? white : grey);
            }
        }
        painter.drawImage(ramp.topLeft(), image);
    }
    for (int i = 0; i < m_model.GetStopCount(); ++i)
        paintMarker(painter, i);
    if (!m_showSegments)
        return;
    for (int i = 0; i + 1 < m_model.GetStopCount(); ++i) {
        const QRect r = segmentRect(i);
        const bool current = i == m_model.GetCurrentSegment();
        painter.setPen(current ? QPen(Qt::red, 3) : QPen(Qt::black, 1));
        painter.drawLine(r.left() + 1, r.center().y(), r.right(), r.center().y());
        painter.setPen(Qt::black);
        painter.drawLine(r.left(), r.top() + 2, r.left(), r.bottom() - 2);
        // Segments draw their left tick, and the last one closes the row on the right.
        if (i + 2 == m_model.GetStopCount())
            painter.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
    }
}

void CGradientStopsWnd::paintMarker(QPainter& painter, int stop) const
{
    const QRect marker = MarkerRect(stop);
    const int l = marker.left();
    const int r = l + kMarkerWidth;
    const int bottom = height();
    const int q = bottom - kMarkerSquare;
    const COLORREF value = m_model.GetStop(stop).GetColour().GetRGB();
    // Inverted for transparency to match the ramp, where an opaque level of 255 shows black.
    const QColor inside = colourOfRef(m_transparency ? 0xFFFFFF - (value & 0xFFFFFF) : value);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(l, q), QPoint(r - 1, bottom - 1)));
    painter.fillRect(QRect(QPoint(l + 2, q + 2), QPoint(r - 3, bottom - 3)), inside);
    const QPolygon triangle({QPoint(l, q), QPoint(r - 1, q), QPoint((l + r - 1) / 2, bottom - kStopStrip)});
    painter.setBrush(stop == m_model.GetCurrentStop() ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawPolygon(triangle);
}

void CGradientStopsWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    if (RampRect().contains(point)) {
        if (const auto colour = m_model.MakeColourAt(XToPosition(point.x())))
            m_model.SetCurrentStopColour(m_id, *colour);
        return;
    }
    // Markers lie inside the adding strip, so they are tested first; otherwise a click on one
    // could add a stop.
    const int stop = HitTestStop(point);
    if (stop >= 0) {
        m_model.SelectStop(m_id, stop);
    } else if (IsInAddingStrip(point)) {
        m_model.AddStopAt(m_id, XToPosition(point.x()));
    } else {
        for (int i = 0; m_showSegments && i + 1 < m_model.GetStopCount(); ++i) {
            if (segmentRect(i).contains(point)) {
                // Selects the segment's first stop and returns without opening a drag.
                m_model.SelectStop(m_id, i);
                break;
            }
        }
        return;
    }
    // Asked after the selection or addition, since both change the current stop. A drag opens only
    // for a removable stop: with stops at 0, 5000 and 10000, that is the middle one.
    m_removable = m_model.CanRemoveCurrentStop();
    m_dragging = m_removable;
    m_lastPoint = point;
}

void CGradientStopsWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The press records its point too, so a repeated event there does not shift a stop grabbed off
    // its centre.
    if (point == m_lastPoint)
        return;
    if (m_dragging)
        dragTo(point);
    m_lastPoint = point;
    const bool adding = IsInAddingStrip(point) && HitTestStop(point) < 0;
    setCursor(m_dragging || !adding ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void CGradientStopsWnd::dragTo(const QPoint& point)
{
    const int position = XToPosition(point.x());
    const int stripTop = height() - kStopStrip;
    // At a height of 50 the strip starts at 34, so the stop leaves above y 14 or below y 70.
    const bool away = point.y() < stripTop - kDragOffDistance || point.y() > height() + kDragOffDistance;
    if (m_removable && away) {
        if (m_draggedOff || !m_model.CanRemoveCurrentStop())
            return;
        // Cloned before the removal, which takes the stop away. m_draggedOff is set only with a
        // saved colour in hand, so the return path can use it unchecked.
        m_savedColour = m_model.GetStop(m_model.GetCurrentStop()).GetColour().Clone();
        m_model.RemoveCurrentStop(m_id);
        m_draggedOff = true;
        return;
    }
    if (m_draggedOff) {
        // The stop returns as a new one under the pointer; AddStop makes it current, so the drag
        // goes on with it.
        m_model.AddStop(m_id, *m_savedColour, position);
        m_savedColour.reset();
        m_draggedOff = false;
        return;
    }
    m_model.MoveCurrentStop(m_id, position);
}

void CGradientStopsWnd::mouseReleaseEvent(QMouseEvent*)
{
    // Releasing while the stop is off the bar makes the removal final, as the saved colour is
    // dropped.
    m_dragging = false;
    m_draggedOff = false;
    m_savedColour.reset();
}

void CGradientStopsWnd::keyPressEvent(QKeyEvent* event)
{
    // Delete is passed over during a drag, which is itself working on the current stop.
    if (event->key() == Qt::Key_Delete && !m_dragging && m_model.CanRemoveCurrentStop()) {
        m_model.RemoveCurrentStop(m_id);
        return;
    }
    QWidget::keyPressEvent(event);
}
