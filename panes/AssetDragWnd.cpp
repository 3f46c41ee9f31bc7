#include "panes/AssetDragWnd.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

void SetUpDragWindow(QWidget& window)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                          Qt::X11BypassWindowManagerHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_TransparentForMouseEvents);
    window.setFocusPolicy(Qt::NoFocus);
}

CAssetDragWnd::CAssetDragWnd(const QRect& grab, const QImage& picture, QWidget* keyTarget, bool perPixelAlpha)
    : m_grab(grab), m_picture(picture), m_keyTarget(keyTarget)
{
    SetUpDragWindow(*this);
    // Only a picture that carries alpha can show it pixel by pixel; any other is made half transparent whole.
    m_uniform = !(perPixelAlpha && picture.hasAlphaChannel());
    if (m_uniform)
        setWindowOpacity(0.5);
    else
        setAttribute(Qt::WA_TranslucentBackground);
    resize(grab.size());
    // Where no compositor blends the window, its clear pixels would show black: the shape of the picture's
    // solid part keeps them off the screen (with a compositor the mask changes nothing that shows).
    if (!m_uniform && !picture.isNull()) {
        const QImage shown = picture.size() == size() ? picture : picture.scaled(size());
        const QRegion solid(QBitmap::fromImage(shown.createAlphaMask()));
        if (!solid.isEmpty())
            setMask(solid);
    }
}

void CAssetDragWnd::Move(const QPoint& screenPoint, bool hide)
{
    setGeometry(screenPoint.x() - m_grab.left(), screenPoint.y() - m_grab.top(), m_grab.width(), m_grab.height());
    if (hide)
        QWidget::hide();
    else if (isVisible())
        repaint();
    else
        show();
}

void CAssetDragWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(rect(), m_picture);
}

bool CAssetDragWnd::forwardKey(QKeyEvent* event)
{
    if (!m_keyTarget)
        return false;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<ushort>(event->count()));
    QCoreApplication::sendEvent(m_keyTarget, &copy);
    return true;
}

void CAssetDragWnd::keyPressEvent(QKeyEvent* event)
{
    if (!forwardKey(event))
        QWidget::keyPressEvent(event);
}

void CAssetDragWnd::keyReleaseEvent(QKeyEvent* event)
{
    if (!forwardKey(event))
        QWidget::keyReleaseEvent(event);
}
