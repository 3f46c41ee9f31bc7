#pragma once
// CAssetDragWnd: the picture of an asset that follows the pointer while it is dragged out of a pane. A frameless
// top-level window that only draws: it never takes the mouse or the focus, and keys that reach it go on to its
// key target, so the pane still sees Escape. A picture with an alpha channel is shown with it; any other picture
// is shown half transparent.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

class CAssetDragWnd : public QWidget {
public:
    // grab: its top-left corner is the point of the picture held under the pointer, its size the window's.
    CAssetDragWnd(const QRect& grab, const QImage& picture, QWidget* keyTarget, bool perPixelAlpha);

    // Puts the held point under screenPoint; hide hides the window there, else it is shown.
    void Move(const QPoint& screenPoint, bool hide);
    // Whether the whole window is drawn at half opacity (a picture without alpha).
    bool IsUniformlyTranslucent() const { return m_uniform; }
    const QRect& GetGrab() const { return m_grab; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool forwardKey(QKeyEvent* event);

    QRect m_grab;
    QImage m_picture;
    QPointer<QWidget> m_keyTarget;
    bool m_uniform = false;
};

// Flags of a drag window: a frameless window above the others that the pointer passes through.
void SetUpDragWindow(QWidget& window);
