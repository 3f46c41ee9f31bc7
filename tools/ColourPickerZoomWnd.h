#pragma once
// CColourPickerZoomWnd: the magnifier beside the pointer while a colour is picked. It shows the 11 (or 10) pixels
// around the pointer stretched over its client area, with a cross-hair, or the outline of the square or circle
// that is averaged.
#include <QImage>
#include <QRect>
#include <QWidget>

class CColourPickerZoomWnd : public QWidget {
public:
    CColourPickerZoomWnd(int samplerKind, int sampleSize);

    // 90 by 90 pixels, or 82 by 82 for an even square or circle sample.
    static int SideFor(int samplerKind, int sampleSize);
    // The pixels shown around a point: 11 from point - 5, or 10 for an even square or circle sample.
    static QRect CaptureRectAt(const QPoint& point, int samplerKind, int sampleSize);
    // Shows the window at (x + 30, y) of the global point without taking the focus, capturing around it.
    void MoveTo(const QPoint& globalPoint, bool redraw);
    // A picture to show once in place of the screen (null: back to the screen).
    void SetZoomImage(const QImage& image);
    const QRect& GetCaptureRect() const { return m_capture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_kind;
    int m_size;
    QRect m_capture;
    QImage m_once;
};
