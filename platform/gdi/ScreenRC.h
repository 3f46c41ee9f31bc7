#pragma once
// CScreenRC: the back buffer of a window. The view sizes it to its client area, renders the invalid parts
// into it through a CRenderer and presents the finished pixels (the widget only copies them).
#include "platform/gdi/BitmapRC.h"

#include <QImage>

class QPainter;

namespace OrvexGDI {

class CRenderer;

class CScreenRC : public CBitmapRC {
public:
    // a and b are kept for callers.
    explicit CScreenRC(int a = 0, int b = 0);

    // Sizes the buffer to the client rectangle (device pixels; world = pixels until a view transform is set);
    // all of it becomes invalid. False when the size is refused or memory runs out.
    bool SetRect(const CRect& client);
    const CRect& GetRect() const { return m_rect; }
    bool HasImage() const { return HasSurface(); }

    // Renders each invalid region, clipped to it, then forgets them. Without invalid regions nothing is drawn.
    // An abort stops it between regions; the region cut short and those after it stay invalid.
    void Update(CRenderer* renderer);
    // Every pixel becomes the colour, opaque.
    void Erase(COLORREF colour = RGB(255, 255, 255));

    // Present: a premultiplied copy of the pixels; null before SetRect.
    QImage ToImage() const;
    // The same copy into image, whose memory serves again when it has the size and is not shared (a picture
    // taken at every step of a drag maps no new memory); null before SetRect.
    void CopyToImage(QImage& image) const;
    // Draws the pixels with their top left at the rectangle's top left.
    void PaintToDevice(QPainter& painter) const;

private:
    CRect m_rect;
    int m_a = 0;
    int m_b = 0;
};

// CLocalScreenRC: a temporary buffer for painting part of a widget. World units are the widget's pixels within
// rect; UpdateDC copies the result onto the widget's painter at rect. Starts transparent.
class CLocalScreenRC : public CBitmapRC {
public:
    explicit CLocalScreenRC(const CRect& rect);
    const CRect& GetRect() const { return m_rect; }
    // False for an empty rectangle or when memory ran out.
    bool HasImage() const;
    void UpdateDC(QPainter& painter) const;

private:
    CRect m_rect;
};

} // namespace OrvexGDI

using OrvexGDI::CLocalScreenRC;
using OrvexGDI::CScreenRC;
