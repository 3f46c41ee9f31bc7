#pragma once
// PolaroidDragWindow: a photo dragged out of the Photos pane, shown as an instant print: the photo on a black
// square with a light border, wider below, the whole window slightly translucent.
#include <QImage>
#include <QRect>
#include <QWidget>

class PolaroidDragWindow : public QWidget {
public:
    // grab: its top-left corner is the point of the photo held under the pointer, its size the photo's size.
    PolaroidDragWindow(const QRect& grab, const QImage& picture, QWidget* owner);

    // The square behind the photo for a photo of that size, the photo's place in it and the whole window.
    static QRect PrintRect(const QSize& photo);
    static QRect PhotoRect(const QSize& photo, const QSize& picture);
    static QRect WindowRect(const QSize& photo);

    // Puts the held point of the photo under screenPoint; hide hides the window there, else it is shown.
    void Move(const QPoint& screenPoint, bool hide);
    const QRect& GetPhotoRect() const { return m_photo; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_grab;
    QImage m_picture;
    QRect m_print;
    QRect m_photo;
};
