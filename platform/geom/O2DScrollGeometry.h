#pragma once
// O2DScrollGeometry: the arithmetic of a zooming, scrolling view, as a value. Paper (view) space is in document
// units, client space in pixels; at zoom 1 one inch of paper spans the screen's logical dpi. The paper point at
// the client's top left is the origin. Every change keeps the zoom inside its range and the client centre inside
// the paper rectangle grown by half the client. The widget around it (O2DScrollView32) owns bars and events.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

class O2DScrollGeometry {
public:
    static constexpr int kUnitsPerInch = 72000;

    // One scroll bar in pixels: the thumb's position runs from 0 to range - page.
    struct Bar {
        int range = 0;
        int page = 0;
        int position = 0;
        friend bool operator==(const Bar&, const Bar&) = default;
    };

    // Create
    explicit O2DScrollGeometry(int dpi = 96);

    // Set up
    void SetDpi(int dpi);
    int GetDpi() const { return m_dpi; }
    void SetUnitsPerInch(int units);
    int GetUnitsPerInch() const { return m_unitsPerInch; }
    // A zero or negative extent is taken as 0 (a window not laid out yet).
    void SetClientSize(const CSize& size);
    CSize GetClientSize() const { return m_client; }
    void SetPaperRect(const CRect& paper);
    CRect GetPaperRect() const { return m_paper; }
    // The zoom range in percent and the paper size; a bad range (min below 1 or above max) is refused.
    void UpdateZoomRange(int minPercent, int maxPercent, int defaultPercent, const CSize& paper);
    int GetMinZoomPercent() const { return m_minPercent; }
    int GetMaxZoomPercent() const { return m_maxPercent; }
    int GetDefaultZoomPercent() const { return m_defaultPercent; }

    // Zoom
    // The zoom factor times scale, rounded (scale 100 gives percent).
    int GetZoom(int scale) const;
    double GetZoomFactor() const { return m_zoom; }
    // Zoom = value / scale, clamped to the range. The paper point anchor keeps its pixel; without one the point
    // at the client centre does.
    void SetZoom(int value, int scale, const CPoint* anchor = nullptr);
    // What zoom percent would show, centred where the client centre is now.
    CRect GetRectForZoom(int percent) const;
    // Zoom in: the largest zoom at which r fits, centred on r. Zoom out: the current zoom divided by the factor
    // zooming in would use, centred on r. Clamped. An empty r leaves the zoom and centres on it.
    void SetZoomToRect(const CRect& r, bool zoomIn);
    // The zoom (times scale, rounded) that SetZoomToRect would set.
    int GetZoomForRect(const CRect& r, bool zoomIn, int scale) const;
    // Zoom in on r with a border of px pixels left clear on every side.
    void SetZoomToRectWithBorder(const CRect& r, int px);

    // Scroll
    void SetScrollCenter(const CPoint& centre);
    void ScrollTo(const O2DDblPoint& origin);
    void ScrollTo(const CPoint& origin) { ScrollTo(O2DDblPoint{double(origin.x), double(origin.y)}); }
    // By a distance in paper units.
    void ScrollBy(const CSize& distance);
    // MFC's packing: the low byte is the horizontal bar's code, the high byte the vertical one's (0xFF: none).
    // Codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 thumb track, 6 top, 7 bottom,
    // 8 end. A line is 1/16 of the client, a page 15/16. True when the origin moved (or would, without doScroll).
    bool OnScroll(unsigned code, int position, bool doScroll);
    O2DDblPoint GetOrigin() const { return m_origin; }
    // The bars for the current state; a bar's position sets the origin back through SetBarPosition.
    Bar GetHorizontalBar() const;
    Bar GetVerticalBar() const;
    void SetBarPosition(bool vertical, int position);

    // Convert (rounded; results are clamped to the int32 range, so far-off points never overflow)
    CPoint ClientToPaper(const CPoint& p) const;
    CSize ClientToPaper(const CSize& s) const;
    CRect ClientToPaper(const CRect& r) const;
    CPoint PaperToClient(const CPoint& p) const;
    CSize PaperToClient(const CSize& s) const;
    CRect PaperToClient(const CRect& r) const;
    // The client area in paper units.
    CRect GetPaperClientRect() const;
    // Exact inverses of each other.
    O2DLtGeneral GetViewToClient() const;
    O2DLtGeneral GetClientToView() const;
    // Pixels per paper unit.
    double GetScale() const;

private:
    double scaleFor(double zoom) const;
    double clampZoom(double zoom) const;
    double fitZoom(const CRect& r, int border) const;
    void centreOn(double x, double y);
    void clampOrigin();
    Bar barFor(bool vertical) const;

    int m_dpi = 96;
    int m_unitsPerInch = kUnitsPerInch;
    CSize m_client;
    CRect m_paper;
    int m_minPercent = 1;
    int m_maxPercent = 5000;
    int m_defaultPercent = 100;
    double m_zoom = 1.0;
    O2DDblPoint m_origin;
};
