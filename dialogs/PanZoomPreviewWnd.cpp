/*
 * Draws a zoomed part of a texture and turns mouse drags into a pan or into moves of the head and
 * tail markers. Three measures meet here: window pixels, texture pixels and fractions of the
 * texture's width. computeZoomRect works out the visible texture rectangle from zoom, pan and a
 * running drag; pictureArea fits that rectangle into the window; WindowXOf and FractionAt convert
 * between the measures using both. Painting and hit testing share these conversions, so a marker
 * is grabbed where it is drawn.
 */
#include "dialogs/PanZoomPreviewWnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultBorder = 5;
constexpr double kMinZoom = 1.0;
constexpr double kMaxZoom = 5.0;
// These alphas are multiplied by kTintOpacity when painted: 211 / 255 x 0.3 covers about a quarter
// of the texture's colour.
const QColor kHeadTint(0x00, 0x80, 0xFF, 255 - 44);
const QColor kTailTint(0x00, 0x64, 0xDC, 255 - 44);
const QColor kMarkerColour(0x64, 0x64, 0xC8);
const QColor kPartColour(0xFF, 0x40, 0x60);
// The tints are faint: the texture shows through them.
constexpr double kTintOpacity = 0.3;
}

PanZoomPreviewWnd::PanZoomPreviewWnd(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change over a marker.
    setMouseTracking(true);
}

// The number of body parts and the moved handler survive a reset; the markers, zoom, pan and drag
// do not.
void PanZoomPreviewWnd::Reset(const QImage& picture, int textureWidth)
{
    m_picture = picture;
    m_textureWidth = std::max(0, textureWidth);
    m_zoom = kMinZoom;
    m_pan = QPoint();
    m_headEnd = 0.0;
    m_tailStart = 1.0;
    m_drag = Drag::None;
    m_dragStart = m_dragNow = QPoint();
    computeZoomRect();
}

// The head is limited first and the tail then raised to it, so 0.7 and 0.4 become 0.7 and 0.7. The
// moved handler is not called; it is for drags.
void PanZoomPreviewWnd::SetMarkers(double headEnd, double tailStart)
{
    m_headEnd = std::clamp(headEnd, 0.0, 1.0);
    m_tailStart = std::clamp(std::max(tailStart, m_headEnd), 0.0, 1.0);
    update();
}

void PanZoomPreviewWnd::SetBodyParts(int parts)
{
    m_bodyParts = parts;
    update();
}

void PanZoomPreviewWnd::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // At zoom 1 the whole texture is visible; a pan kept from before would come back at the next
    // zoom in.
    if (m_zoom <= kMinZoom)
        m_pan = QPoint();
    computeZoomRect();
}

// Centres the visible part, then shifts it by pan and drag. A 400 x 200 texture at zoom 2 shows
// 200 x 100 from (100, 50); a pan of 30 to the right makes the left edge 130, and the limit below
// keeps it between 0 and 200.
void PanZoomPreviewWnd::computeZoomRect()
{
    // Without a picture the texture has only a width, so the window's height stands in, at least 1
    // to keep the rectangle from being empty in a window of no height.
    const int width = m_picture.isNull() ? m_textureWidth : m_picture.width();
    const int height = m_picture.isNull() ? std::max(1, this->height()) : m_picture.height();
    const int visibleWidth = int(std::lround(width / m_zoom));
    const int visibleHeight = int(std::lround(height / m_zoom));
    QPoint drag;
    if (m_drag == Drag::Pan) {
        const QRectF area = pictureArea();
        // Window pixels per texture pixel, from the rectangle of the last call. Panning moves that
        // rectangle without resizing it, so the scale stays steady during a drag.
        const double scale = m_zoomRect.width() > 0 ? area.width() / m_zoomRect.width() : 1.0;
        // Start minus present, since the picture follows the mouse: dragging 40 pixels right at
        // scale 2 moves the visible part 20 texture pixels left.
        drag = QPoint(int(std::lround((m_dragStart.x() - m_dragNow.x()) / scale)),
                      int(std::lround((m_dragStart.y() - m_dragNow.y()) / scale)));
    }
    int left = int(std::lround(width / 2.0 - visibleWidth / 2.0)) + m_pan.x() + drag.x();
    int top = int(std::lround(height / 2.0 - visibleHeight / 2.0)) + m_pan.y() + drag.y();
    // Panning stops at the texture's edges.
    left = std::clamp(left, 0, std::max(0, width - visibleWidth));
    top = std::clamp(top, 0, std::max(0, height - visibleHeight));
    m_zoomRect = QRect(left, top, visibleWidth, visibleHeight);
    update();
}

QRectF PanZoomPreviewWnd::pictureArea() const
{
    // The margin is left only at zoom 1; a zoomed picture may use the whole window.
    const int border = m_zoom > kMinZoom ? 0 : kDefaultBorder;
    const QRectF client = QRectF(rect()).adjusted(border, border, -border, -border);
    if (m_zoomRect.isEmpty() || client.isEmpty())
        return client;
    // The smaller scale keeps the proportions: a 200 x 100 part in a 390 x 190 client gets 1.9,
    // not 1.95, and is centred as 380 x 190.
    const double scale = std::min(client.width() / m_zoomRect.width(), client.height() / m_zoomRect.height());
    const QSizeF size(m_zoomRect.width() * scale, m_zoomRect.height() * scale);
    return QRectF(client.center().x() - size.width() / 2.0, client.center().y() - size.height() / 2.0,
                  size.width(), size.height());
}

// With a 400 pixel texture, a visible part 200 wide from 100 and an area 400 wide from 0, fraction
// 0.5 gives (200 - 100) x 2 = 200. A fraction outside the visible part lands outside the area.
double PanZoomPreviewWnd::WindowXOf(double fraction) const
{
    const QRectF area = pictureArea();
    if (m_zoomRect.width() <= 0)
        return area.left() + fraction * area.width();
    const double scale = area.width() / m_zoomRect.width();
    return area.left() + (fraction * m_textureWidth - m_zoomRect.left()) * scale;
}

// The inverse of WindowXOf. The result is not limited, so a point beside the picture gives less
// than 0 or more than 1; dragMarkerTo does the limiting.
double PanZoomPreviewWnd::FractionAt(double windowX) const
{
    const QRectF area = pictureArea();
    if (m_zoomRect.width() <= 0 || m_textureWidth <= 0)
        return area.width() > 0 ? (windowX - area.left()) / area.width() : 0.0;
    const double scale = area.width() / m_zoomRect.width();
    return ((windowX - area.left()) / scale + m_zoomRect.left()) / m_textureWidth;
}

void PanZoomPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF area = pictureArea();
    if (!m_picture.isNull())
        painter.drawImage(area, m_picture, QRectF(m_zoomRect));
    if (m_textureWidth <= 0)
        return;
    // When zoomed in, a marker can lie outside the visible part; the clip keeps its line and tint
    // off the surrounding margin.
    painter.setClipRect(area);
    const double headX = WindowXOf(m_headEnd);
    const double tailX = WindowXOf(m_tailStart);
    painter.setOpacity(kTintOpacity);
    painter.fillRect(QRectF(area.left(), area.top(), headX - area.left(), area.height()), kHeadTint);
    painter.fillRect(QRectF(tailX, area.top(), area.right() - tailX, area.height()), kTailTint);
    painter.setOpacity(1.0);
    painter.setPen(QPen(kMarkerColour, 1));
    painter.drawLine(QPointF(headX, area.top()), QPointF(headX, area.bottom()));
    painter.drawLine(QPointF(tailX, area.top()), QPointF(tailX, area.bottom()));
    // Dividers split the stretch between the markers evenly: head 0.2, tail 0.8 and three parts
    // put them at 0.4 and 0.6. One part needs none.
    if (m_bodyParts >= 2) {
        painter.setPen(QPen(kPartColour, 1, Qt::DotLine));
        for (int k = 1; k < m_bodyParts; ++k) {
            const double x = WindowXOf(m_headEnd + (m_tailStart - m_headEnd) * k / m_bodyParts);
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
    }
}

void PanZoomPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_textureWidth <= 0)
        return;
    const double x = event->position().x();
    // Markers are tried before panning, so they stay reachable at any zoom, and the head before
    // the tail, so the head is taken where both are in reach.
    if (std::abs(x - WindowXOf(m_headEnd)) <= kMarkerSlop)
        m_drag = Drag::Head;
    else if (std::abs(x - WindowXOf(m_tailStart)) <= kMarkerSlop)
        m_drag = Drag::Tail;
    else if (m_zoom > kMinZoom)
        m_drag = Drag::Pan;
    m_dragStart = m_dragNow = event->position().toPoint();
}

void PanZoomPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_dragNow = event->position().toPoint();
    const double x = event->position().x();
    switch (m_drag) {
    case Drag::Pan:
        computeZoomRect();
        break;
    case Drag::Head:
    case Drag::Tail:
        dragMarkerTo(x);
        break;
    case Drag::None: {
        const bool overMarker = m_textureWidth > 0 && (std::abs(x - WindowXOf(m_headEnd)) <= kMarkerSlop ||
                                                       std::abs(x - WindowXOf(m_tailStart)) <= kMarkerSlop);
        setCursor(overMarker ? Qt::SizeHorCursor : m_zoom > kMinZoom ? Qt::OpenHandCursor : Qt::ArrowCursor);
        break;
    }
    }
}

void PanZoomPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragNow = event->position().toPoint();
    // The rectangle already stops at the edges, so the pan is taken from it and not from the
    // mouse: 400 pixels at zoom 2, dragged far beyond the left edge, stores -100. The next drag
    // then answers at once.
    if (m_drag == Drag::Pan) {
        computeZoomRect();
        // The drag becomes part of the pan.
        const int width = m_picture.isNull() ? m_textureWidth : m_picture.width();
        const int height = m_picture.isNull() ? std::max(1, this->height()) : m_picture.height();
        m_pan = m_zoomRect.topLeft() - QPoint(int(std::lround(width / 2.0 - m_zoomRect.width() / 2.0)),
                                              int(std::lround(height / 2.0 - m_zoomRect.height() / 2.0)));
    } else if (m_drag == Drag::Head || m_drag == Drag::Tail) {
        dragMarkerTo(m_dragNow.x());
    }
    // Cleared only now, because computeZoomRect and dragMarkerTo read m_drag to know what is being
    // moved.
    m_drag = Drag::None;
    m_dragStart = m_dragNow = QPoint();
}

// The fit depends on the window, and so does the rectangle's height when there is no picture.
void PanZoomPreviewWnd::resizeEvent(QResizeEvent*) { computeZoomRect(); }

// Moves the marker m_drag names, the tail unless it is Head, and stops it at the other one. The
// handler runs last, so it reads the new positions.
void PanZoomPreviewWnd::dragMarkerTo(double windowX)
{
    const double x = std::clamp(FractionAt(windowX), 0.0, 1.0);
    if (m_drag == Drag::Head)
        m_headEnd = std::min(x, m_tailStart);
    else
        m_tailStart = std::max(x, m_headEnd);
    update();
    if (m_onMarkersMoved)
        m_onMarkersMoved();
}
