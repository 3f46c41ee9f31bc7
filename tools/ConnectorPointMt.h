#pragma once
// CConnectorPointMt: the Connection Point tool. It adds, moves, selects and deletes the user connection points
// of the selected object, to which connector ends can attach besides the object's centre and side midpoints.
// A click adds a point, a drag from a user point moves the selected points, a drag elsewhere selects the points
// inside it (Shift toggles), Delete removes the selected points that no connector holds; each change is one
// undo step. A click on another object with connection points selects it.
#include "tools/BaseMt.h"

#include <vector>

class CConnectorPointMt : public CBaseMt {
public:
    static constexpr int kUserPointMode = HitMode::Tool;
    static constexpr int kNaturalPointMode = HitMode::Tool + 1;
    static constexpr int kOtherObjectMode = HitMode::Tool + 2;
    static constexpr int kAddMode = HitMode::Tool + 3;
    static constexpr int kMoveDrag = HitMode::Tool + 4;
    static constexpr int kAddDrag = HitMode::Tool + 5;

    QString GetToolClassName() const override { return QStringLiteral("CConnectorPointMt"); }
    bool IsToggleTarget() const override { return true; }

    void OnActivate() override;
    void OnDeactivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // The Delete key's command (Clear) deletes the selected points, never objects, while the tool is current.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;

    // The selection's only object when it offers connection points, else null.
    CPtr<CBaseDo> GetTarget() const;
    // Indexes (into the target's connection points, natural ones first) of the selected user points.
    const std::vector<int>& GetSelectedPoints() const { return m_selected; }
    // With Ctrl a point added or moved lands on the object's outline when one lies nearer than this.
    static constexpr int kOutlineSnapDistance = 50000;
    // The nearest point of the object's outline (spread space) when it lies nearer than maximum, else point.
    static CPoint SnapToOutline(CBaseDo& object, const CPoint& point, int maximum);

    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

private:
    class MoveDrag;
    class AddDrag;

    // The target's connection points in spread space; returns the index of the first user point.
    int points(O2DArrayPoint& out) const;
    int spreadIndex() const;
    int hitPoint(const CPoint& tilePoint) const;
    void addPoint(const CPoint& tilePoint, bool toOutline);
    void movePoints(const CSize& spreadOffset, bool toOutline);
    void selectPointsIn(const CRect& tileRect, bool toggle);
    void deleteSelectedPoints();

    std::vector<int> m_selected;
    int m_hovered = -1;
    CPoint m_hoverPoint;               // tile space, where the last hit test was
    CPtr<CBaseDo> m_hoveredObject;     // another object with points under the mouse
};
