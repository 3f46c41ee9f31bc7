#pragma once
// O2DScrollView32: a view that zooms and scrolls over a paper rectangle. Its window is a QAbstractScrollArea:
// the viewport is the client area (mouse messages carry viewport points), the bars follow the geometry
// (O2DScrollGeometry) and the geometry follows the bars. Every zoom or scroll change calls, in this order,
// OnTransformChanging, OnScrolled (for a pure scroll by a non-zero pixel distance) and OnViewTransformChanged.
// User-interface thread only.
#include "platform/geom/O2DScrollGeometry.h"
#include "platform/ui/View.h"

class QMimeData;
class QPainter;
class QRect;
class O2DScrollArea;

class O2DScrollView32 : public CView {
public:
    O2DScrollView32();
    ~O2DScrollView32() override;

    // Zoom
    void UpdateZoomRange(int minPercent, int maxPercent, int defaultPercent, const CSize& paper);
    int GetZoom(int scale) const { return m_geometry.GetZoom(scale); }
    int GetMinZoomPercent() const { return m_geometry.GetMinZoomPercent(); }
    int GetMaxZoomPercent() const { return m_geometry.GetMaxZoomPercent(); }
    void SetZoom(int value, int scale, const CPoint* anchor = nullptr);
    CRect GetRectForZoom(int percent) const { return m_geometry.GetRectForZoom(percent); }
    void SetZoomToRect(const CRect& r, BOOL zoomIn);
    int GetZoomForRect(const CRect& r, BOOL zoomIn, int scale) const;
    void SetZoomToRectWithBorder(const CRect& r, int px);

    // Scroll
    void SetScrollCenter(const CPoint& centre);
    void ScrollTo(const CPoint& origin, BOOL redraw = TRUE);
    // By a distance in paper units.
    void ScrollBy(const CSize& distance, BOOL redraw = TRUE);
    // MFC's packed codes (low byte horizontal, high byte vertical; see O2DScrollGeometry::OnScroll).
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE);
    // 0 shown, 1 hidden, for the horizontal and the vertical bar.
    virtual void SetBarVisible(int horizontal, int vertical);
    // True while the view changes its own size (bars appearing), when a resize must not refit.
    bool IgnoringResize() const { return m_ignoreResize; }
    // True while a change of the client's size moves the view (the callbacks run inside it).
    bool IsClientResizing() const { return m_clientResizing; }

    // Paper and units
    void SetUnitsPerInch(int units);
    void SetPaperRect(const CRect& paper);
    CRect GetPaperRect() const { return m_geometry.GetPaperRect(); }

    // Convert
    CPoint ClientToPaper(const CPoint& p) const { return m_geometry.ClientToPaper(p); }
    CSize ClientToPaper(const CSize& s) const { return m_geometry.ClientToPaper(s); }
    CRect ClientToPaper(const CRect& r) const { return m_geometry.ClientToPaper(r); }
    CPoint PaperToClient(const CPoint& p) const { return m_geometry.PaperToClient(p); }
    CSize PaperToClient(const CSize& s) const { return m_geometry.PaperToClient(s); }
    CRect PaperToClient(const CRect& r) const { return m_geometry.PaperToClient(r); }
    CRect GetPaperClientRect() const { return m_geometry.GetPaperClientRect(); }
    O2DLtGeneral GetViewToClient() const { return m_geometry.GetViewToClient(); }
    O2DLtGeneral GetClientToView() const { return m_geometry.GetClientToView(); }
    const O2DScrollGeometry& GetGeometry() const { return m_geometry; }
    // The client area's size in pixels (the viewport's).
    CSize GetClientSize() const { return m_geometry.GetClientSize(); }

    // The window: the viewport is where the view paints and the mouse is read.
    QWidget* GetViewport() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // WM_SIZE carries the viewport's size, not the scroll area's; WM_PAINT comes only for the viewport.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Callbacks of every change (defaults do nothing).
    virtual void OnTransformChanging(const O2DLtGeneral& oldViewToClient, const O2DLtGeneral& newViewToClient,
                                     bool zoomed);
    virtual void OnScrolled(const CSize& pixels);
    virtual void OnViewTransformChanged();
    // Borders around the client area left to the view's own children (rulers); none by default.
    virtual void GetBorderSizes(CRect& borders) const;
    virtual void LayoutRulers();
    // The wheel over the client, in notches (one notch 1.0, up positive). Default: three lines up or down.
    virtual void OnWheelScroll(UINT flags, const CPoint& point, float delta);
    // Paints the damaged area of the client when the view's map has no WM_PAINT entry (with one, the viewport's
    // paint goes through WM_ERASEBKGND and WM_PAINT, the painter on the viewport). Default: the window colour.
    virtual void OnPaintClient(QPainter& painter, const QRect& area);
    // Drag and drop over the client (the viewport takes drops): what a drop there would do, as OLE's effects
    // (0 none, 1 copy, 2 move, 4 link), for the data, the MK_* key state and the client point. Defaults refuse.
    virtual int OnDragOver(const QMimeData& data, UINT keyState, const CPoint& point);
    virtual void OnDragLeave();
    // The drop itself with the effect OnDragOver last answered; true when it was taken.
    virtual bool OnDrop(const QMimeData& data, int effect, const CPoint& point);
    // Asks GetBorderSizes again and leaves those borders around the viewport.
    void UpdateBorders();

private:
    friend class O2DScrollArea;
    // Applies a changed geometry with the callbacks and updates the bars and the viewport.
    void applyGeometry(const O2DScrollGeometry& next, bool redraw);
    void syncBars();
    void onViewportResized(int width, int height);
    void onBarMoved(bool vertical, int position);

    O2DScrollGeometry m_geometry;
    O2DScrollArea* m_area = nullptr;
    bool m_ignoreResize = false;
    bool m_syncingBars = false;
    bool m_sendingClientSize = false;
    bool m_clientResizing = false;
    bool m_paintingViewport = false;
};
