/*
 * Maps between slider positions and zoom factors through a table of linear segments, and draws and
 * tracks the slider with its two zoom buttons. OnSize lays out the buttons and the track, and hit
 * tests, snapping and drawing read those rectangles. A press or drag on the track changes the
 * position and posts WM_HSCROLL to the parent, which can read the position back. A button instead
 * sends its command to the main frame on release. SetZoom moves the thumb from outside and posts
 * nothing, so the two directions do not feed each other.
 */
#include "app/ZoomSliderCtrl.h"

#include "document/ImageManager.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/CommandRouting.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Rounds half away from zero, as the slider's arithmetic asks.
int RoundSliderValue(double value) { return static_cast<int>(std::lround(value)); }

QImage LoadSliderImage(const char* path) { return ImageManager::Instance()->GetImage(QString::fromLatin1(path)); }

QString LastLineOfString(UINT id) { return LoadResString(id).section(QLatin1Char('\n'), -1); }

// Channels are capped at 255 where a factor above 1 would overshoot: at 1.05, 200 gives 210 but
// 250 gives 255.
QColor TintedColour(const QColor& colour, double factor)
{
    const auto tint = [factor](int channel) { return std::clamp(int(std::lround(channel * factor)), 0, 255); };
    return QColor(tint(colour.red()), tint(colour.green()), tint(colour.blue()));
}

// The widget forwards what Qt has no window message for here: leaving and hovering.
class ZoomSliderWidget final : public QWidget {
public:
    ZoomSliderWidget(ZoomSliderCtrl& slider, QWidget* parent) : QWidget(parent), m_slider(slider)
    {
        // Without tracking Qt reports moves only while a button is down, and the hover highlight
        // would not work.
        setMouseTracking(true);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const QPoint at = static_cast<QHelpEvent*>(event)->pos();
            m_slider.OnMouseHover(CPoint(at.x(), at.y()));
            return true;
        }
        if (event->type() == QEvent::Leave)
            m_slider.OnMouseLeave();
        return QWidget::event(event);
    }

private:
    ZoomSliderCtrl& m_slider;
};

} // namespace

BEGIN_MESSAGE_MAP(ZoomSliderCtrl, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

ZoomSliderCtrl::ZoomSliderCtrl()
    : m_zoomOutImage(LoadSliderImage("Buttons/Status Bar/Zoom Out.png")),
      m_zoomInImage(LoadSliderImage("Buttons/Status Bar/Zoom In.png")),
      m_thumbImage(LoadSliderImage("Buttons/Status Bar/Slider Thumb.png"))
{
}

ZoomSliderCtrl::~ZoomSliderCtrl() = default;

BOOL ZoomSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, QString(), style, rect, parent, id);
}

QWidget* ZoomSliderCtrl::CreateWidget(QWidget* parent) { return new ZoomSliderWidget(*this, parent); }

// Segments must be added in rising order of start, because ZoomToPosition walks them until a start
// exceeds the factor. Once the window exists the range grows along with the table.
void ZoomSliderCtrl::AddSegment(double start, double step, int steps)
{
    m_segments.push_back({steps, start, step});
    if (GetSafeHwnd())
        SetRange(0, GetTotalSteps(), false);
}

int ZoomSliderCtrl::GetTotalSteps() const
{
    int total = 0;
    for (const Segment& segment : m_segments)
        total += segment.steps;
    return total;
}

void ZoomSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    m_min = minimum;
    m_max = maximum;
    if (redraw && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

// Does not redraw; the caller invalidates the control when the change should show.
void ZoomSliderCtrl::SetZoom(double factor) { m_position = std::clamp(ZoomToPosition(factor), m_min, m_max); }

// Walks the table until the position falls inside a segment. With the status bar's table, position
// 31 passes segments of 5 and 25 steps and gives 1.0 + 1 x 0.08 = 1.08. A position on a joint
// counts to the lower segment, which ends at the value where the next begins.
double ZoomSliderCtrl::PositionToZoom(int position) const
{
    if (m_segments.empty())
        return position;
    int before = 0;
    for (const Segment& segment : m_segments) {
        if (before + segment.steps >= position)
            return segment.start + (position - before) * segment.step;
        before += segment.steps;
    }
    OC_VERIFY(!"slider position beyond the segment table");
    return 0.0;
}

// The inverse of PositionToZoom up to rounding: 1.5 lies 6.25 steps into the status bar's third
// segment, so it gives position 36, which reads back as 1.48. Factors below the table give 0, and
// those beyond its end give the last position.
int ZoomSliderCtrl::ZoomToPosition(double factor) const
{
    if (m_segments.empty())
        return RoundSliderValue(factor);
    if (factor < m_segments.front().start)
        return 0;
    size_t index = 0;
    int before = 0;
    while (index + 1 < m_segments.size() && factor >= m_segments[index + 1].start) {
        before += m_segments[index].steps;
        ++index;
    }
    const Segment& segment = m_segments[index];
    // The test keeps a segment with a zero step from dividing by zero.
    const int within = segment.step > 0 ? RoundSliderValue((factor - segment.start) / segment.step) : 0;
    return before + std::min(within, segment.steps);
}

void ZoomSliderCtrl::AddTick(int position, int snapDistance, bool drawn)
{
    m_ticks.push_back({position, snapDistance, drawn});
}

int ZoomSliderCtrl::PositionFromPoint(int x, bool shiftHeld) const
{
    const int width = m_trackRect.Width();
    if (width <= 0)
        return SnapPosition(m_min, shiftHeld);
    // With a range of 0 to 105, a click 52 pixels into a 104 pixel track gives 52.5, rounded to
    // 53. Points beside the track give positions outside the range, so the mouse handlers clamp
    // the result.
    const double value = double(m_max - m_min) * (x - m_trackRect.left) / width + m_min;
    return SnapPosition(RoundSliderValue(value), shiftHeld);
}

int ZoomSliderCtrl::SnapPosition(int position, bool shiftHeld) const
{
    if (m_shiftSuppressesSnap && shiftHeld)
        return position;
    const int width = m_trackRect.Width();
    if (width < 1)
        return position;
    for (const Tick& tick : m_ticks) {
        // Snap distances are in pixels and are converted to positions for the current width: 2
        // pixels on a 104 pixel track are 2.02 positions, so 28 to 32 land on a mark at 30. Where
        // marks overlap, the one added first wins.
        const int reach = RoundSliderValue(double(m_max - m_min) / width * tick.snapDistance);
        if (position >= tick.position - reach && position <= tick.position + reach)
            return tick.position;
    }
    return position;
}

CRect ZoomSliderCtrl::GetThumbRect() const
{
    const QSize image = m_thumbImage.size();
    const int w = !image.isEmpty() ? image.width() : 9;
    const int h = !image.isEmpty() ? image.height() : 13;
    const int span = m_max - m_min;
    // Leaving out the thumb's own width makes it end flush with the track at the maximum. On a 104
    // pixel track a 9 pixel thumb at position 30 of 105 sits 95 x 30 / 105 = 27 pixels in. An
    // empty range keeps it at the left end.
    const int travel = m_trackRect.Width() - w;
    const int left = m_trackRect.left + (span > 0 ? travel * (m_position - m_min) / span : 0);
    const int top = m_trackRect.CenterPoint().y - h / 2;
    return CRect(left, top, left + w, top + h);
}

QString ZoomSliderCtrl::GetTipText(const CPoint& point) const
{
    if (m_zoomInRect.PtInRect(point))
        return LastLineOfString(m_zoomInId);
    if (m_zoomOutRect.PtInRect(point))
        return LastLineOfString(m_zoomOutId);
    return {};
}

void ZoomSliderCtrl::OnSize(UINT, int cx, int cy)
{
    // Without pictures the buttons keep a usable width for their drawn signs.
    const QSize out = m_zoomOutImage.size();
    const QSize in = m_zoomInImage.size();
    const int outWidth = (!out.isEmpty() ? out.width() : 9) + 4;
    const int inWidth = (!in.isEmpty() ? in.width() : 9) + 4;
    m_zoomOutRect = CRect(0, 0, outWidth, cy);
    m_zoomInRect = CRect(cx - inWidth, 0, cx, cy);
    // The track gets what the buttons leave: in a control 130 wide without pictures each button
    // takes 13, and the track runs from 13 to 117.
    m_trackRect = CRect(m_zoomOutRect.right, 0, m_zoomInRect.left, cy);
}

int ZoomSliderCtrl::hitButton(const CPoint& point) const
{
    if (m_zoomOutRect.PtInRect(point))
        return PartZoomOut;
    if (m_zoomInRect.PtInRect(point))
        return PartZoomIn;
    return PartNone;
}

void ZoomSliderCtrl::postScroll()
{
    // Posted rather than sent, so the mouse handler finishes before the parent starts a zoom.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, WORD(m_position)), LPARAM(GetSafeHwnd()));
}

void ZoomSliderCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // Capture keeps the moves and the release coming when the pointer leaves the control in
    // mid-drag.
    SetCapture();
    m_pressed = hitButton(point);
    if (m_pressed == PartNone) {
        m_pressed = PartTrack;
        m_position = std::clamp(PositionFromPoint(point.x, (flags & MK_SHIFT) != 0), m_min, m_max);
        postScroll();
    }
    Invalidate();
}

void ZoomSliderCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pressed == PartTrack) {
        const int position = std::clamp(PositionFromPoint(point.x, (flags & MK_SHIFT) != 0), m_min, m_max);
        // Moves within one step post nothing, so they cost no zoom.
        if (position != m_position) {
            m_position = position;
            postScroll();
            InvalidateRect(&m_trackRect);
        }
        return;
    }
    int hot = PartNone;
    // While a button is held only that one can light up, and it goes dark when the pointer slides
    // off.
    if (m_pressed == PartZoomIn || m_pressed == PartZoomOut)
        hot = hitButton(point) == m_pressed ? m_pressed : PartNone;
    else
        hot = hitButton(point);
    if (hot != m_hot) {
        m_hot = hot;
        QToolTip::hideText();
        Invalidate();
    }
}

void ZoomSliderCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (GetCapture() == this)
        ::ReleaseCapture();
    // The state is cleared before the command goes out, so code run by the command finds no button
    // held. Releasing away from the pressed button sends nothing, which lets the user back out.
    const int pressed = m_pressed;
    m_pressed = PartNone;
    Invalidate();
    if (pressed == PartZoomIn && m_zoomInRect.PtInRect(point))
        SendMainFrameCommand(m_zoomInId);
    else if (pressed == PartZoomOut && m_zoomOutRect.PtInRect(point))
        SendMainFrameCommand(m_zoomOutId);
}

void ZoomSliderCtrl::OnMouseLeave()
{
    m_hot = PartNone;
    Invalidate();
}

void ZoomSliderCtrl::OnMouseHover(const CPoint& point)
{
    const QString text = GetTipText(point);
    QWidget* widget = GetWidget();
    if (text.isEmpty() || !widget)
        return;
    QToolTip::showText(widget->mapToGlobal(QPoint(point.x, point.y)), text, widget);
}

void ZoomSliderCtrl::DrawBackground(QPainter& painter, const QRect& rect, bool topLine)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    const auto band = [&](double from, double to, const QColor& top, const QColor& bottom) {
        const int y0 = rect.top() + int(rect.height() * from);
        const int y1 = rect.top() + int(rect.height() * to);
        QLinearGradient gradient(0, y0, 0, y1);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(QRect(rect.left(), y0, rect.width(), y1 - y0), gradient);
    };
    // Neighbouring bands share their fraction and colour, so they join without a gap or an edge:
    // at 24 pixels high they cover 0 to 7, 7 to 10 and 10 to 24.
    band(0.0, 0.3013, TintedColour(face, 1.05), face);
    band(0.3013, 0.45, face, TintedColour(face, 0.9));
    band(0.45, 1.0, TintedColour(face, 0.9), TintedColour(face, 0.95));
    if (topLine) {
        painter.setPen(QApplication::palette().color(QPalette::Dark));
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    }
}

void ZoomSliderCtrl::drawButton(QPainter& painter, int part) const
{
    const CRect& area = part == PartZoomIn ? m_zoomInRect : m_zoomOutRect;
    const QRect rect(area.left, area.top, area.Width(), area.Height());
    const bool pressed = m_pressed == part;
    // The frame shows under the pointer unless another part is being held; a pressed button swaps
    // light and dark to look sunken.
    if (m_hot == part && (pressed || m_pressed == PartNone)) {
        const QPalette palette = QApplication::palette();
        const QColor light = palette.color(QPalette::Light);
        const QColor dark = palette.color(QPalette::Dark);
        painter.setPen(pressed ? dark : light);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(pressed ? light : dark);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    const QImage& image = part == PartZoomIn ? m_zoomInImage : m_zoomOutImage;
    const bool enabled = (part == PartZoomIn ? m_zoomInEnabled : m_zoomOutEnabled) && IsWindowEnabled();
    painter.setOpacity(enabled ? 1.0 : 0.4);
    if (!image.isNull()) {
        painter.drawImage(rect.center() - QPoint(image.width() / 2, image.height() / 2), image);
    } else {
        // A sign in place of a missing picture: minus, or plus for zooming in.
        const QPoint c = rect.center();
        painter.setPen(QApplication::palette().color(QPalette::ButtonText));
        painter.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
        if (part == PartZoomIn)
            painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    }
    // The same painter goes on to draw the track and thumb, which must not inherit the dimming.
    painter.setOpacity(1.0);
}

void ZoomSliderCtrl::drawTrack(QPainter& painter) const
{
    const QPalette palette = QApplication::palette();
    const int centre = m_trackRect.CenterPoint().y;
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(m_trackRect.left, centre - 1, m_trackRect.right, centre - 1);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(m_trackRect.left, centre, m_trackRect.right, centre);
    const int total = GetTotalSteps();
    // Guards the division below when no segments have been added.
    if (total <= 0)
        return;
    for (const Tick& tick : m_ticks) {
        if (!tick.drawn)
            continue;
        const int x = m_trackRect.left + m_trackRect.Width() * tick.position / total;
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(x, centre - 4, x, centre + 4);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(x + 1, centre - 3, x + 1, centre + 5);
    }
}

void ZoomSliderCtrl::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    QWidget* widget = GetWidget();
    if (!painter || !widget)
        return;
    // The gradient spans the parent's height so that it lines up with the status bar's.
    const QWidget* parent = widget->parentWidget();
    // A control 4 pixels down in a 24 pixel bar paints from -4 for 24 pixels, which shows the
    // matching slice of the gradient.
    const int top = parent ? -widget->y() : 0;
    const int height = parent ? parent->height() : widget->height();
    DrawBackground(*painter, QRect(0, top, widget->width(), height), true);
    drawButton(*painter, PartZoomOut);
    drawButton(*painter, PartZoomIn);
    drawTrack(*painter);
    if (!IsWindowEnabled())
        return;
    const CRect thumb = GetThumbRect();
    if (!m_thumbImage.isNull()) {
        painter->drawImage(QPoint(thumb.left, thumb.top), m_thumbImage);
        return;
    }
    const QPalette palette = widget->palette();
    painter->setPen(palette.color(QPalette::Dark));
    painter->setBrush(palette.color(QPalette::Button));
    // The outline of drawRect reaches one pixel past the given width and height, hence the 1 taken
    // off.
    painter->drawRect(QRect(thumb.left, thumb.top, thumb.Width() - 1, thumb.Height() - 1));
}
