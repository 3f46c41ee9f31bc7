#pragma once
// RulerMan: the horizontal and vertical rulers of a drawing view with their corner. What the view calls: show
// and hide, the transforms they read marks by, the pointer and the selection's extent they mark, the zero point
// and their layout in the view's client area.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

class RulerOwner;

class RulerMan {
public:
    void SetOwner(RulerOwner* owner) { m_owner = owner; }
    RulerOwner* GetOwner() const { return m_owner; }

    bool IsVisible() const { return m_visible; }
    void Show(bool visible) { m_visible = visible; }
    // The size of the corner where the rulers meet; none while they have no windows of their own.
    CSize GetCornerSize() const { return CSize(0, 0); }
    void Layout() {}

    void SetTransform(const O2DLtGeneral& viewToClient, const O2DLtGeneral& clientToView)
    {
        m_viewToClient = viewToClient;
        m_clientToView = clientToView;
    }
    const O2DLtGeneral& GetViewToClient() const { return m_viewToClient; }
    void TrackPointer(const CPoint& screen, bool dragging)
    {
        m_pointer = screen;
        m_dragging = dragging;
    }
    CPoint GetPointer() const { return m_pointer; }
    // The selection's extent in view space; ClearExtent removes the marks.
    void ShowExtent(const CRect& viewRect) { m_extent = viewRect; }
    void ClearExtent() { m_extent.SetRectEmpty(); }
    CRect GetExtent() const { return m_extent; }

    CPoint GetZeroPoint() const { return m_zero; }
    void SetZeroPoint(const CPoint& zero) { m_zero = zero; }

private:
    RulerOwner* m_owner = nullptr;
    bool m_visible = false;
    O2DLtGeneral m_viewToClient;
    O2DLtGeneral m_clientToView;
    CPoint m_pointer;
    bool m_dragging = false;
    CRect m_extent;
    CPoint m_zero;
};
