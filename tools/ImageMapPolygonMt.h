#pragma once
// CImageMapPolygonMt: the Hotspot Polygon tool (command 1864). A press starts the polygon; every further click
// adds a corner, and a click where the last corner is (the second click of a double click) closes it into a
// hotspot. Fewer than three corners, counting that repeated last one, make nothing; Escape cancels.
#include "tools/ImageMapMt.h"
#include "tools/WebToolLayer.h"

#include <vector>

class CImageMapPolygonMt : public CImageMapMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CImageMapPolygonMt"); }

    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnDragClick(UINT flags) override;
    bool IsClickDrag() const override { return IsDragging() && GetHitMode() != HitMode::None; }
    void ResetDragState() override;
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    HCURSOR GetToolCursor() const override { return WebToolLayer::kHotspotPolygonCursor; }
    int GetHowToTopic() const override { return 41; }

    // The corners so far in tile space, the last one following the mouse.
    const std::vector<CPoint>& GetCorners() const { return m_corners; }

private:
    class CPolygonDrag;

    int m_spread = -1;
    std::vector<CPoint> m_corners;
    bool m_released = false;
};
