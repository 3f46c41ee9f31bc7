#pragma once
// CShapeBuilderMt: builds shapes from the overlaps of others. Hovering highlights the region under the mouse
// (inside every candidate that holds the point, outside all the others); a click makes that region a shape of
// its own and cuts it out of the shapes it came from, Alt-click only cuts it out. A line dragged across shapes
// (with Shift a rectangle over them) joins the shapes it touches when there are at least two. The candidates
// are the selected shapes or, with nothing selected, the shapes of the current layer. Each edit is one step.
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/BaseMt.h"

#include <memory>
#include <optional>
#include <vector>

class ShapeBuilderRegions;

class CShapeBuilderMt : public CBaseMt {
public:
    CShapeBuilderMt();
    ~CShapeBuilderMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CShapeBuilderMt"); }
    void OnActivate() override;
    void OnDeactivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    bool MovesFromInside() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // The highlighted region (spread coordinates); empty when none.
    O2DPolyPolygon GetRegion() const;
    // The shapes the running drag has collected.
    std::vector<CPtr<CBaseDo>> GetCollected() const;
    bool IsRectangleMode() const { return m_rectangleMode; }
    // The click edit at a spread point inside the highlighted region: keepRegion makes the region a shape of its
    // own. One step; false when there is no region.
    bool ApplyRegionAt(const CPoint& spreadPoint, bool keepRegion);
    // The shapes a drag from start to current (tile points) collects: by line, or with rectangle by the
    // rectangle they span, mapped onto the spread.
    std::vector<CPtr<CBaseDo>> CollectAlong(const CPoint& start, const CPoint& current, bool rectangle) const;

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;

private:
    class BuilderDrag;
    friend class BuilderDrag;

    int currentSpread() const;
    void setCollected(std::vector<CPtr<CBaseDo>> collected, bool rectangle);

    std::unique_ptr<ShapeBuilderRegions> m_engine;
    std::optional<O2DPolyPolygon> m_region;
    std::vector<CPtr<CBaseDo>> m_collected;
    bool m_rectangleMode = false;
};
