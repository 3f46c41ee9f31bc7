/*
 * Paints a colour square beside a strip and turns pointer positions on them into hue, saturation
 * and value. The constructor assigns one channel to the strip and two to the square, and painting
 * and dragging both work through those indexes. ColourHSVControl owns the three values: OnDraw
 * reads them, and its mouse handlers call StartDrag once and then DragTo, which writes back
 * through SetHSV. Drawing and hit testing share boxRect and stripRect, so the markers stay under
 * the pointer.
 */
#include "platform/ui/ColourBoxCtrl.h"

#include "platform/common/OCResString.h"

#include <QPainter>

#include <algorithm>

namespace OrvexUiGdi {

namespace {

constexpr unsigned kBoxCtrlDescription = 1424;
constexpr int kStripWidth = 20;
constexpr int kGap = 8;
constexpr int kMargin = 4;

// Position within length pixels as 0..1, with the last pixel giving exactly 1: pixel 50 of 101 is
// 0.5. Points outside clamp to the ends, and a length of 1 gives 0 instead of dividing by zero.
double fraction(int at, int from, int length)
{
    return length > 1 ? std::clamp(double(at - from) / (length - 1), 0.0, 1.0) : 0.0;
}

} // namespace

ColourBoxCtrl::ColourBoxCtrl(int stripChannel, QWidget* parent)
    : ColourHSVControl(parent), m_strip(std::clamp(stripChannel, 0, 2))
{
    // The three indexes must stay a permutation of 0, 1 and 2, or compose would leave an element
    // of hsv unset.
    m_across = m_strip == 0 ? 1 : 0;
    m_up = m_strip == 2 ? 1 : 2;
}

QString ColourBoxCtrl::GetDescription() const
{
    return LoadResString(kBoxCtrlDescription);
}

QRect ColourBoxCtrl::boxRect() const
{
    // A 200 by 150 control gives min(164, 142) = 142. The lower limit of 1 keeps the image from
    // being empty in a tiny control.
    const int side = std::max(1, std::min(width() - kStripWidth - kGap - 2 * kMargin, height() - 2 * kMargin));
    return QRect(kMargin, kMargin, side, side);
}

QRect ColourBoxCtrl::stripRect() const
{
    const QRect box = boxRect();
    // QRect::right() is the last column inside the box, hence the + 1.
    return QRect(box.right() + 1 + kGap, box.top(), kStripWidth, box.height());
}

void ColourBoxCtrl::compose(double strip, double across, double up, double hsv[3]) const
{
    hsv[m_strip] = strip;
    hsv[m_across] = across;
    hsv[m_up] = up;
}

QImage ColourBoxCtrl::squareImage() const
{
    const QRect box = boxRect();
    QImage image(box.size(), QImage::Format_RGB32);
    double hsv[3];
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            // Row 0 is the top, so the upward channel is inverted to put 1 there.
            compose(Channel(m_strip), fraction(x, 0, box.width()), 1.0 - fraction(y, 0, box.height()), hsv);
            line[x] = QColor::fromHsvF(float(hsv[0]), float(hsv[1]), float(hsv[2])).rgb();
        }
    }
    return image;
}

void ColourBoxCtrl::OnDraw(QPainter& painter)
{
    ColourHSVControl::OnDraw(painter);
    const QRect box = boxRect();
    const QRect strip = stripRect();
    painter.drawImage(box.topLeft(), squareImage());

    double hsv[3];
    for (int y = 0; y < strip.height(); ++y) {
        const double value = 1.0 - fraction(y, 0, strip.height());
        // The hue strip shows pure hues; the others vary their channel of the present colour.
        if (m_strip == 0)
            compose(value, 1.0, 1.0, hsv);
        else
            compose(value, Channel(m_across), Channel(m_up), hsv);
        painter.fillRect(QRect(strip.left(), strip.top() + y, strip.width(), 1),
                         QColor::fromHsvF(float(hsv[0]), float(hsv[1]), float(hsv[2])));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The inverse of DragTo: with the box at x 4 and 142 wide, a channel at 0.5 is drawn at 4 +
    // 0.5 * 141 = 74.5.
    const QPointF at(box.left() + Channel(m_across) * (box.width() - 1),
                     box.top() + (1.0 - Channel(m_up)) * (box.height() - 1));
    painter.setPen(QPen(GetValue() > 0.5 ? Qt::black : Qt::white, 1.5));
    painter.drawEllipse(at, 4, 4);
    const double stripY = strip.top() + (1.0 - Channel(m_strip)) * (strip.height() - 1);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawRect(QRectF(strip.left() - 2, stripY - 2, strip.width() + 4, 4));
    if (IsUnknownColour() || IsDisabled())
        painter.fillRect(rect(), QColor(128, 128, 128, 96));
}

// Remembers which part was pressed, so a drag that wanders off the strip still moves only the
// strip's channel. The 2 pixel tolerance on each side fits in the gap of 8, so the two areas never
// overlap.
bool ColourBoxCtrl::StartDrag(const QPoint& point)
{
    if (stripRect().adjusted(-2, -2, 2, 2).contains(point)) {
        m_draggingStrip = true;
        return true;
    }
    m_draggingStrip = false;
    return boxRect().adjusted(-2, -2, 2, 2).contains(point);
}

void ColourBoxCtrl::DragTo(const QPoint& point)
{
    // Starts from the present values so that the channels of the part not being dragged pass
    // through unchanged.
    double hsv[3] = {GetHue(), GetSaturation(), GetValue()};
    if (m_draggingStrip) {
        const QRect strip = stripRect();
        hsv[m_strip] = 1.0 - fraction(point.y(), strip.top(), strip.height());
    } else {
        const QRect box = boxRect();
        hsv[m_across] = fraction(point.x(), box.left(), box.width());
        hsv[m_up] = 1.0 - fraction(point.y(), box.top(), box.height());
    }
    SetHSV(hsv[0], hsv[1], hsv[2]);
}

} // namespace OrvexUiGdi
