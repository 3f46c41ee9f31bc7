#pragma once
// CObjectAnchorCtrl: the anchor selector of the transform pane: a 3 x 3 grid of points over a rectangle that
// stands for the selected object, turned by the object's rotation. The chosen point is the anchor about which the
// pane's position, size and rotation apply; hovering a point names it, clicking it selects it and tells the
// parent (WM_COMMAND with the control's id, code 0, no window).
#include "platform/ui/Wnd.h"

#include <QPolygonF>

#include <array>

class CObjectAnchorCtrl : public CWnd {
public:
    // Points: 0 top centre, 1 bottom centre, 2 middle left, 3 middle right, 4 top left, 5 top right, 6 bottom left,
    // 7 bottom right, 8 centre.
    static constexpr int kPointCount = 9;
    static constexpr int kTopLeft = 4;

    CObjectAnchorCtrl();
    ~CObjectAnchorCtrl() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // The object's rotation in hundredths of a degree.
    void SetRotation(int angle);
    int GetSelectedPoint() const { return m_selected; }
    void SetSelectedPoint(int point);
    int GetHotPoint() const { return m_hot; }
    // The first point (in index order) whose turned cell holds the client point, or -1.
    int HitTest(const QPointF& point) const;
    // The tooltip text of a point.
    static QString GetPointName(int point);
    const QPolygonF& GetCellPolygon(int point) const { return m_polygons[size_t(point)]; }

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();

    DECLARE_MESSAGE_MAP()

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void updateCellShapes();
    QPolygonF turned(const QRectF& rect) const;

    int m_selected = kTopLeft;
    int m_hot = -1;
    QRectF m_objectRect;
    std::array<QRectF, kPointCount> m_cells;
    std::array<QPolygonF, kPointCount> m_polygons;
    QRectF m_client;
    int m_angle = 0;
};
