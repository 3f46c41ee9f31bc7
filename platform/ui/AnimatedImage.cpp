/*
 * Shows a picture and, if its proportions make it a strip of squares, steps through the squares on
 * a timer. SetImage works out the frame count, the timer calls Advance, and painting cuts the
 * current frame out of the whole image.
 */
#include "platform/ui/AnimatedImage.h"

#include <QPainter>
#include <QTimerEvent>

namespace OrvexUiGdi {

namespace {
// 80 ms a frame is 12.5 frames a second.
constexpr int kFrameMilliseconds = 80;
}

CAnimatedImage::CAnimatedImage(QWidget* parent) : OUIControl(parent) {}

void CAnimatedImage::SetImage(const QImage& image)
{
    m_image = image;
    m_frame = 0;
    m_frames = 1;
    const int w = image.width();
    const int h = image.height();
    // The longer side must be a whole multiple of the shorter: 16 x 128 gives 8 frames, while 16 x
    // 40 leaves a remainder and stays a still picture.
    if (w > 0 && h > w && h % w == 0)
        m_frames = h / w;
    else if (h > 0 && w > h && w % h == 0)
        m_frames = w / h;
    updateTimer();
    update();
}

void CAnimatedImage::Advance()
{
    if (m_frames <= 1)
        return;
    m_frame = (m_frame + 1) % m_frames;
    update();
}

// The part of the image to draw: frame 3 of a 16 x 128 strip is the square at (0, 48).
QRect CAnimatedImage::frameRect() const
{
    if (m_frames <= 1)
        return m_image.rect();
    const bool stacked = m_image.height() > m_image.width();
    const int side = stacked ? m_image.width() : m_image.height();
    return stacked ? QRect(0, m_frame * side, side, side) : QRect(m_frame * side, 0, side, side);
}

void CAnimatedImage::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    const QRect source = frameRect();
    QSize size = source.size();
    // Scales down only; a smaller frame keeps its own size.
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image, source);
}

void CAnimatedImage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        OUIControl::timerEvent(event);
        return;
    }
    Advance();
}

void CAnimatedImage::showEvent(QShowEvent* event)
{
    OUIControl::showEvent(event);
    // An image set while the control was hidden started no timer, so it is started here.
    updateTimer();
}

void CAnimatedImage::hideEvent(QHideEvent* event)
{
    OUIControl::hideEvent(event);
    updateTimer();
}

// Only a shown strip keeps a timer: a hidden or still picture costs nothing.
void CAnimatedImage::updateTimer()
{
    if (m_frames > 1 && isVisible())
        m_timer.start(kFrameMilliseconds, this);
    else
        m_timer.stop();
}

} // namespace OrvexUiGdi
