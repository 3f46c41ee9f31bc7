/*
 * Draws a small magnified copy of the screen beside the pointer. MoveTo notes which pixels to read
 * and places the window; paintEvent does the reading, unless SetZoomImage has left a picture for
 * it. Sampler kind and size are fixed at construction and together decide the window side, the
 * captured span and the outline, so another sampler needs another window.
 */
#include "tools/ColourPickerZoomWnd.h"

#include "tools/ColourPicker.h"

#include <QPainter>

namespace {

constexpr int kZoomSide = 90;
constexpr int kZoomSideEven = 82;
constexpr int kZoomOffsetX = 30;

bool ZoomEvenOutline(int kind, int size)
{
    return (kind == CColourPicker::kSquare || kind == CColourPicker::kCircle) && size % 2 == 0;
}

} // namespace

CColourPickerZoomWnd::CColourPickerZoomWnd(int samplerKind, int sampleSize)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_kind(samplerKind),
      m_size(sampleSize)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = SideFor(samplerKind, sampleSize);
    setFixedSize(side, side);
}

int CColourPickerZoomWnd::SideFor(int samplerKind, int sampleSize)
{
    return ZoomEvenOutline(samplerKind, sampleSize) ? kZoomSideEven : kZoomSide;
}

QRect CColourPickerZoomWnd::CaptureRectAt(const QPoint& point, int samplerKind, int sampleSize)
{
    // At x 100 a span of 11 covers 95 to 105, with the pointer's pixel in the middle; a span of 10
    // covers 95 to 104. Both pairings, 90 / 11 and 82 / 10, enlarge by about 8.
    const int span = ZoomEvenOutline(samplerKind, sampleSize) ? 10 : 11;
    return QRect(point.x() - 5, point.y() - 5, span, span);
}

void CColourPickerZoomWnd::MoveTo(const QPoint& globalPoint, bool redraw)
{
    m_capture = CaptureRectAt(globalPoint, m_kind, m_size);
    move(globalPoint.x() + kZoomOffsetX, globalPoint.y());
    if (!isVisible())
        show();
    if (redraw)
        update();
}

void CColourPickerZoomWnd::SetZoomImage(const QImage& image)
{
    m_once = image;
    update();
}

void CColourPickerZoomWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    QImage shown = m_once;
    m_once = QImage();   // a given picture shows for one paint only
    if (shown.isNull() && !m_capture.isEmpty())
        shown = CColourPicker::ReadScreen(m_capture, true);
    if (!shown.isNull())
        painter.drawImage(client, shown);
    else
        painter.fillRect(client, Qt::white);
    painter.setPen(Qt::black);
    if (m_kind == CColourPicker::kSquare || m_kind == CColourPicker::kCircle) {
        // One screen pixel is about 8 window pixels, so a sample one pixel larger moves both edges
        // out by 4. Size 5 gives 44 - 20 = 24, an outline 41 wide in a window of 90. The inset
        // reaches 0 at size 11, or at 10 for even sizes.
        const int inset = (ZoomEvenOutline(m_kind, m_size) ? 40 : 44) - 4 * m_size;
        const QRect outline = client.adjusted(inset, inset, -inset - 1, -inset - 1);
        if (m_kind == CColourPicker::kSquare)
            painter.drawRect(outline);
        else
            painter.drawEllipse(outline);
        return;
    }
    const QPoint c((client.left() + client.right()) / 2, (client.top() + client.bottom()) / 2);
    painter.drawLine(c.x() - 20, c.y(), c.x() - 4, c.y());
    painter.drawLine(c.x() + 4, c.y(), c.x() + 20, c.y());
    painter.drawLine(c.x(), c.y() - 20, c.x(), c.y() - 4);
    painter.drawLine(c.x(), c.y() + 4, c.x(), c.y() + 20);
}
