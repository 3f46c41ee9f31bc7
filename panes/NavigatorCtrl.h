#pragma once
// CNavigatorCtrl: the navigator pane's window: a miniature of the spread the active view shows, fitted into the
// control, with the part visible in the view as a red frame with round corner handles. Dragging inside the frame
// scrolls the view, dragging a corner zooms it about the frame's centre, clicking outside centres the view there.
// A rotated view turns the frame.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QPolygon>

class CVantilDoc;
class CVantilView;

class CNavigatorCtrl : public CWnd {
public:
    static constexpr int kHandleSize = 5;
    enum DragMode { DragNone = 0, DragMove = 1, DragResize = 2 };

    CNavigatorCtrl();
    ~CNavigatorCtrl() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // Changing either asks for a new miniature.
    void SetDocumentView(CVantilDoc* document, CVantilView* view);
    // Non-zero flags ask for a new miniature; 0 only redraws.
    void Invalidate(int flags);

    // The frame of the visible part (client points, before the view's rotation); empty when nothing shows.
    void UpdateFrame();
    const CRect& GetFrameRect() const { return m_frame; }
    // The frame's corners, turned by the inverse of the view's rotation about the client centre.
    QPolygon GetFramePolygon() const;
    // -1 near the first (second) corner, 1 near the third (fourth), else 0.
    int HitMainDiagonal(const CPoint& point) const;
    int HitCrossDiagonal(const CPoint& point) const;
    // The cursor the control shows at a client point.
    Qt::CursorShape CursorAt(const CPoint& point) const;
    int GetDragMode() const { return m_dragMode; }
    bool IsRenderRequested() const { return m_rerender != 0; }
    const QImage& GetPreview() const { return m_preview; }

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CRect clientRect() const;
    // A client point taken to the view's paper space with the view's rotation.
    CPoint controlToTile(const QPointF& point) const;
    QPointF turnedAboutClientCentre(const QPointF& point) const;
    void refreshPreview();
    QImage renderPreview(const CRect& client) const;

    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
    bool m_crossDiagonal = false;
    CPoint m_downPoint;
    CRect m_downFrame;
    int m_dragMode = DragNone;
    int m_rerender = 1;
    O2DLtGeneral m_spreadToControl;
    CRect m_frame;
    QImage m_preview;
};
