/*
 * Works out the drag window's geometry from the size of the dragged photo and paints it. PrintRect
 * gives the black square, PhotoRect centres the picture in it and WindowRect adds the border
 * around it. The constructor keeps the first two results, so Move and paintEvent work from the
 * same rectangles.
 */
#include "panes/PolaroidDragWindow.h"

#include "panes/AssetDragWnd.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPrintMargin = 6;
constexpr int kPrintLowerMargin = 18;
constexpr double kPrintOpacity = 200.0 / 255.0;

} // namespace

QRect PolaroidDragWindow::PrintRect(const QSize& photo)
{
    const int side = std::max(photo.width(), photo.height());
    // QRect's corners are inclusive: a photo of 100 x 60 gives (6, 6) to (111, 111), a square 106
    // wide.
    return QRect(QPoint(kPrintMargin, kPrintMargin), QPoint(side + 2 * kPrintMargin - 1, side + 2 * kPrintMargin - 1));
}

QRect PolaroidDragWindow::PhotoRect(const QSize& photo, const QSize& picture)
{
    const QRect print = PrintRect(photo);
    // An empty picture has no proportions to keep.
    if (picture.isEmpty())
        return print;
    // In that square a picture of 100 x 60 becomes 106 x 63 and lands at (6, 27).
    const QSize fitted = picture.scaled(print.size(), Qt::KeepAspectRatio);
    return QRect(print.left() + (print.width() - fitted.width()) / 2,
                 print.top() + (print.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

QRect PolaroidDragWindow::WindowRect(const QSize& photo)
{
    const QRect print = PrintRect(photo);
    // right() and bottom() are the last pixels inside, hence the + 1: the same photo gives a
    // window of 118 x 130.
    return QRect(0, 0, print.right() + 1 + kPrintMargin, print.bottom() + 1 + kPrintLowerMargin);
}

PolaroidDragWindow::PolaroidDragWindow(const QRect& grab, const QImage& picture, QWidget* owner)
    : QWidget(owner, Qt::Tool), m_grab(grab), m_picture(picture), m_print(PrintRect(grab.size())),
      m_photo(PhotoRect(grab.size(), picture.size()))
{
    SetUpDragWindow(*this);
    setWindowOpacity(kPrintOpacity);
    resize(WindowRect(grab.size()).size());
}

void PolaroidDragWindow::Move(const QPoint& screenPoint, bool hide)
{
    move(screenPoint.x() - m_grab.left() - m_photo.left(), screenPoint.y() - m_grab.top() - m_photo.top());
    if (hide)
        QWidget::hide();
    else if (isVisible())
        repaint();
    else
        show();
}

void PolaroidDragWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, QColor(0xEE, 0xEE, 0xEE));
    painter.fillRect(m_print, Qt::black);
    // A raised edge: light above and left, dark below and right.
    painter.setPen(QColor(0xBB, 0xBB, 0xBB));
    painter.drawLine(all.topLeft(), all.topRight());
    painter.drawLine(all.topLeft(), all.bottomLeft());
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.drawLine(all.bottomLeft(), all.bottomRight());
    painter.drawLine(all.topRight(), all.bottomRight());
    painter.drawImage(m_photo, m_picture);
}
