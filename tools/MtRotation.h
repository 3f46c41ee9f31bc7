#pragma once
// CMtRotation: the rotation gizmo that 3D mouse tools draw over an object: a circle inscribed in a square with a
// handle at the middle of each edge. A top or bottom handle turns about the horizontal axis, a left or right one
// about the vertical axis, the ring about the axis facing the viewer. Works in the view's tile coordinates.
#include "platform/ui/Cursor.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <array>

namespace OrvexGDI { class CAlphaBitmapRC; }

class CMtRotation {
public:
    enum DragMode { kVerticalHandles = 0, kHorizontalHandles = 1, kRing = 2 };
    enum HandleIndex { kTopHandle = 0, kBottomHandle = 1, kLeftHandle = 2, kRightHandle = 3 };

    CMtRotation() = default;
    virtual ~CMtRotation() = default;

    // The largest square centred in rect, with its four edge-middle handles.
    void Setup(const CRect& rect);
    // Whether p grabs a handle or the ring; on success the drag mode and start are kept. The handle boxes are
    // the node size and 3 pixels wide, the ring line one pixel, in the active view.
    bool HitTest(const CPoint& p);
    // The same with the sizes given in tile units.
    bool HitTest(const CPoint& p, int handleBoxUnits, int pixelUnits);
    HCURSOR GetCursor() const;
    // The three angles (radians) the drag from its start to p gives; only the dragged axis turns.
    void UpdateDrag(const CPoint& p);
    void Draw(OrvexGDI::CAlphaBitmapRC& context) const;

    void SetColour(COLORREF colour) { m_colour = colour; }
    COLORREF GetColour() const { return m_colour; }
    const CRect& GetSquare() const { return m_square; }
    const CPoint& GetHandle(HandleIndex index) const { return m_handles[size_t(index)]; }
    int GetDragMode() const { return m_mode; }
    double GetAngleX() const { return m_angleX; }
    double GetAngleY() const { return m_angleY; }
    double GetAngleZ() const { return m_angleZ; }

private:
    CPoint centre() const;

    CRect m_square;
    std::array<CPoint, 4> m_handles{};
    COLORREF m_colour = 0;
    int m_mode = kVerticalHandles;
    CPoint m_dragStart;
    double m_angleX = 0.0;
    double m_angleY = 0.0;
    double m_angleZ = 0.0;
};
