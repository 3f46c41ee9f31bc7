#pragma once
// CCurveNodeMt: the node tool of curve objects. It selects nodes (click, Shift-click, marquee, Alt lasso, Tab),
// moves them, pulls their control handles, reshapes a segment by a point dragged on it, inserts a node where a
// segment is clicked, closes a curve whose end node is dropped on its other end and joins two curves whose end
// nodes meet. Every drag works on a copy of the curves it touches and changes the document once, at the
// release, as one undo step. The drawing tools of lines derive from it and act as it while Ctrl is held.
#include "document/CurveSelectionItem.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/HairlineOutlines.h"
#include "tools/NodeMt.h"

#include <cstdint>
#include <vector>

class CBaseDo;
class O2DCurve;
class O2DPolyCurve;

class CCurveNodeMt : public CNodeMt {
public:
    // Hit modes of the tool (hover and drags).
    static constexpr int kHitNode = HitMode::Tool;             // over an on-curve node
    static constexpr int kHitSegment = HitMode::Tool + 1;      // over a segment
    static constexpr int kHitControl = HitMode::Tool + 2;      // over a control handle
    static constexpr int kDragNodes = HitMode::Tool + 3;       // moving the selected nodes
    static constexpr int kDragControl = HitMode::Tool + 4;     // moving one control handle
    static constexpr int kDragSegment = HitMode::Tool + 5;     // reshaping one segment
    static constexpr int kFirstLineMode = HitMode::Tool + 6;   // the line tools' press modes start here

    // Command ids the tool sends.
    static constexpr UINT kDeleteNodesCommand = 32890;

    CCurveNodeMt();
    ~CCurveNodeMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CCurveNodeMt"); }
    // Some selected object offers curve editing (an empty selection too).
    bool AcceptsSelection(const CSelection* selection) const override;
    bool ShowsHoverHighlight() const override { return false; }
    bool GetSelectOnCreate() const override { return ReadPreferenceFlag(QStringLiteral("Tool Select On Create"), true); }
    // The line tools create objects: Alt then gives them no lasso.
    virtual bool CreatesObjects() const { return false; }

    // While the tool is current in the active view its keys are those of node editing, where Delete deletes
    // nodes, not objects; deactivation gives the view back the program's own keys.
    void OnActivate() override;
    void OnDeactivate() override;
    int GetShortcutContext() const override { return 2; }
    void BuildContextBar() override;
    // The curve menu while a selected object offers curve editing.
    QString GetContextMenuName(const CSelection* selection) const override;
    // A right press on a node, handle or segment keeps the selection (and the nodes the curve menu acts on).
    bool SelectsOnRightClick(const CPoint& tile) const override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnDragFinished(UINT flags) override;
    // A double click on a segment inserts a node there.
    void DoubleClickAction(const CPoint& point) override;
    // Esc with selected nodes and no drag clears the node selection; otherwise the framework's.
    void OnCancelMode() override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Arrow keys move the selected nodes (a tenth of the step with Ctrl); the release makes one edit.
    void Nudge(UINT key, bool pressed) override;
    void MarqueeSelect(UINT flags) override;
    void LassoSelect(UINT flags) override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    QString GetReadoutText() const override;
    void DrawXorFeedback() override;
    // The hover marker (a circle on a node, a square on a handle, a cross on a segment), then the read-out.
    void PaintXorReadout(QPainter& painter) const override;

    // ---- Overlay ----
    // The nodes, then the on-canvas buttons beside the selection.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    // After the selection's own buttons, "Back" to the select tool; a drawing tool that offers neither "Back"
    // nor the node tool's button takes both away instead.
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    virtual bool OffersBackButton() const { return true; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    bool DrawsDragRect() const override { return true; }

    // ---- Sizes (pixels) ----
    // The side of node and handle boxes: the "Node Size" preference less one (8 when it is missing or not
    // positive).
    int GetNodeBoxSize() const;
    // The tolerance square of a node hit; a handle hit uses one less.
    int GetHitSize() const { return GetNodeBoxSize() + 1; }

    // ---- Hit tests (tile points; references address the selection's node list) ----
    // A control handle of a selected node first, then any node of the selected curves. out receives the point
    // in spread coordinates.
    bool HitTestNode(const CPoint& tile, CurveSelectionItem& ref, CPoint& out) const;
    // A segment of the selected curves: ref names the segment's first point, t the place along it.
    bool HitTestSegment(const CPoint& tile, CurveSelectionItem& ref, float& t, CPoint& out) const;
    // Splits the segment under the point with a new node and selects only it; false when none is hit or the
    // object takes no new nodes.
    bool InsertNodeAt(const CPoint& tile);

    const CurveSelectionItem& GetHoverNode() const { return m_hoverNode; }
    const CPoint& GetHoverPoint() const { return m_hoverPoint; }
    // The running node drag's working curves for the overlay (spread coordinates); empty without one.
    void GetDragPreview(std::vector<CPtr<O2DPolyCurve>>& out) const;
    // The cursor resource of the running node drag (237 while an end node would close its curve).
    int GetDragCursorId() const;

protected:
    // Where the node, handle or segment point of the running drag lay at the press (spread coordinates).
    const CPoint& GetHoverPointAtPress() const { return m_pressPoint; }
    // The press of the node tool proper (the line tools call it while Ctrl is held).
    void NodeButtonDown(UINT flags, const CPoint& point);
    void NodeHitTest(UINT flags, const CPoint& point, int& feedback);
    void ClearHover();
    int SelectionSpread() const;
    // Joins the dragged end node's curve to the end of another selected curve that it was dropped on.
    bool JoinAtDroppedNode();
    // The edits a new curve object gets: the user's object defaults, no fill unless "Fill On Create".
    void ApplyNewCurveDefaults(CBaseDo& object, bool closed) const;

    // What the last hover hit test found
    CurveSelectionItem m_hoverNode{-1, -1, -1};
    CPoint m_hoverPoint;
    float m_hoverT = 0.f;
    bool m_hoverOnCurve = false;
    bool m_hoverSegment = false;
    // The offset the arrow keys added up (spread units) while they are held.
    CSize m_nodeNudge;
    bool m_nodeNudging = false;
    CPoint m_pressPoint;
    CPoint m_pressTile;   // where the last press landed (tile)
    enum class XorMarker { None, Node, Handle, Segment };
    XorMarker m_xorMarker = XorMarker::None;

private:
    class NodeDrag;
    class MoveNodesDrag;
    class ControlDrag;
    class SegmentDrag;
    void drawNodes(OrvexGDI::CAlphaBitmapRC& context) const;
    // The dragged curves as hairlines; false when the context has no pixels of its own.
    bool drawHairlinePreview(OrvexGDI::CAlphaBitmapRC& context, const std::vector<CPtr<O2DPolyCurve>>& preview,
                             const O2DLtGeneral& toTile);
    bool isWithinPixels(const CPoint& a, const CPoint& b, int size, double* distance) const;

    CHairlineOutlines m_hairlines;
    // The flattened preview of one move, kept so that the next move reuses its memory.
    std::vector<O2DPolyPolygon> m_flatPreview;
};

// The references of the node selection with -1 in no member.
bool IsCurveNodeRef(const CurveSelectionItem& ref);
// Moves point i of the curve by the offset the way a node drag does (handles follow their node).
void MoveCurvePointBy(O2DCurve& curve, int i, const CSize& offset);
// Reshapes the cubic segment starting at s so that its point at t moves by the offset: the control points move
// by offset (1 - t) / d and offset t / d, d = (t^2 + (1 - t)^2) 3t(1 - t) held at 0.001 at least.
void ReshapeCurveSegment(O2DCurve& curve, int s, float t, const CSize& offset);
// Replaces the curve by one of the points and point types given (a closed curve's list ending on its first
// node), built segment by segment.
void RebuildCurve(O2DCurve& curve, const std::vector<CPoint>& points, const std::vector<std::uint8_t>& types,
                  bool closed);
// Gives the straight segment from s two control points a third of the way along; false when it has some.
bool MakeCurveSegmentCurved(O2DCurve& curve, int s);
