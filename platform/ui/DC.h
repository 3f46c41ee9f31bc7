#pragma once
// CDC: the program's painting calls on a QPainter, with Win32 colours (COLORREF) and client pixels. Pictures
// come finished from platform/gdi and are copied in (BitBlt, AlphaBlend, DrawImage); there is no XOR drawing.
// CPaintDC is the one a window gets while it handles WM_PAINT.
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinGdi.h"

#include <QString>

#include <vector>

class CWnd;
class QImage;
class QPainter;

namespace OrvexGDI {
class CLtBitmap;
}

class CDC {
public:
    // A facade over painter (not owned); null paints nothing.
    explicit CDC(QPainter* painter = nullptr);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }

    // Rectangles and lines (lines with a one-pixel pen of the text colour)
    void FillSolidRect(const RECT& r, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    // A one-pixel frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    // Text
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    COLORREF SetBkColor(COLORREF colour);
    // TRANSPARENT or OPAQUE (text drawn on the background colour); the previous mode.
    int SetBkMode(int mode);
    BOOL TextOut(int x, int y, const QString& text);
    CSize GetTextExtent(const QString& text) const;
    // Text placed in rect by DT_ flags; with DT_CALCRECT only rect's size is worked out. The text's height.
    int DrawText(const QString& text, RECT* rect, UINT format);

    // State and clip
    // Saves the painter's state; the level to hand RestoreDC (-1 there: the last one).
    int SaveDC();
    BOOL RestoreDC(int level);
    void IntersectClipRect(const RECT& r);

    // Pictures
    // The image's top left at (x, y).
    void DrawImage(int x, int y, const QImage& image);
    // The bitmap's pixels from (srcX, srcY), cx by cy, copied to (x, y): they replace what is there.
    BOOL BitBlt(int x, int y, int cx, int cy, const OrvexGDI::CLtBitmap& bitmap, int srcX, int srcY);
    // The bitmap's part src stretched over dst and laid over what is there with its alpha times opacity.
    BOOL AlphaBlend(const RECT& dst, const OrvexGDI::CLtBitmap& bitmap, const RECT& src, BYTE opacity = 255);

private:
    QPainter* m_painter = nullptr;
    COLORREF m_textColour = 0;
    COLORREF m_backColour = 0xFFFFFF;
    int m_backMode = OPAQUE;
    CPoint m_position;
    std::vector<int> m_saved;   // levels of SaveDC still open
};

class CPaintDC : public CDC {
public:
    // The painter of window's paint event; only while it handles WM_PAINT (else a failed check and a CDC that
    // paints nothing).
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;
};
