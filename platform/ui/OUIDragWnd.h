#pragma once
// OUIDragWnd: the picture of a strip item that follows the pointer while the item is dragged. It is a small
// window of its own above everything, never takes the pointer or the focus, and shows what the strip held at
// the captured rectangle unless a deriving window paints the item itself.
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class OUIStripCtrl;
class OUIStripCtrlInfo;

class OUIDragWnd : public QWidget {
public:
    // rect: where the picture stands in the strip's client coordinates when the drag starts; its size is the
    // window's, and the press keeps its place within it as the pointer moves.
    OUIDragWnd(OUIStripCtrlInfo* item, const QRect& rect, OUIStripCtrl* strip);
    ~OUIDragWnd() override;

    OUIStripCtrlInfo* GetItem() const { return m_item; }
    OUIStripCtrl* GetStrip() const { return m_strip; }
    // The window's rectangle in the strip's client coordinates at the start of the drag.
    const QRect& GetStartRect() const { return m_startRect; }

    // The strip's pixels the window shows by default, and where they stood in the strip.
    void SetCapture(const QPixmap& pixels, const QRect& captured);
    // Puts the window where the pointer (strip client coordinates) carries it from the press.
    void FollowPointer(const QPoint& pressPoint, const QPoint& pointer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OUIStripCtrlInfo* m_item;   // not owned: the strip's item, alive while the drag lasts
    OUIStripCtrl* m_strip;      // not owned
    QRect m_startRect;
    QPixmap m_capture;
    QRect m_captured;
};
