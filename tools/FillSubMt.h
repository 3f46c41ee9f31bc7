#pragma once
// CFillSubMt: what the fill and transparency tools know of one kind of fill: where its handles stand on the
// page, what a drag of each handle does to the fill, and how a fill of the kind is dragged out from a vector.
// The sub-tool keeps its own copy of the fill being edited; the owning tool applies it to the objects. All
// points are in spread coordinates (the fill's control points are kept in them too).
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CRect;

namespace OrvexGDI {
class CColour;
class CFill;
}

class CFillSubMt {
public:
    explicit CFillSubMt(const OrvexGDI::CFill* fill);
    virtual ~CFillSubMt();
    CFillSubMt(const CFillSubMt&) = delete;
    CFillSubMt& operator=(const CFillSubMt&) = delete;

    // The sub-tool of solid fills, no fill and flat transparencies: no handles, and a drag makes a new fill.
    virtual bool IsNoFill() const { return false; }

    // The fill being edited (a copy of the one given); null for none.
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    OrvexGDI::CFill* GetFill() { return m_fill.get(); }
    // Keeps a copy of the fill (null clears it).
    void SetFill(const OrvexGDI::CFill* fill);
    std::unique_ptr<OrvexGDI::CFill> TakeCopy() const;

    // ---- Handles ----
    // Where the handles stand, numbered from 0.
    virtual std::vector<O2DDblPoint> GetHandlePoints() const;
    // False when the fill has become too small to edit: a drag that leaves it so is dropped.
    virtual bool AreHandlesShown() const;
    // The handle within tolerance of the point (the selected one within selectedTolerance), the lowest index
    // first; -1 for none.
    int HitTestHandle(const O2DDblPoint& point, double tolerance, double selectedTolerance) const;
    int GetSelectedHandle() const { return m_selected; }
    void SetSelectedHandle(int handle) { m_selected = handle; }

    // ---- Keys (colours of the fill) ----
    virtual int GetKeyCount() const { return 0; }
    // The key a handle stands for; -1 for a handle without a colour.
    virtual int GetKeyForHandle(int) const { return -1; }
    // The line along which keys are added by a click, and the key position under a point on it (0 to 10000,
    // -1 off the line).
    virtual bool GetKeyPath(O2DDblPoint&, O2DDblPoint&) const { return false; }
    virtual int GetKeyPositionAt(const O2DDblPoint& point, double tolerance) const;
    // The handle that shows a key (the inverse of GetKeyForHandle for the keys a click adds); -1 for none.
    virtual int GetHandleForKey(int key) const { return key; }
    // Whether the handle is drawn in its key's colour (a centre that shares the first key's colour is not).
    virtual bool ShowsKeyColour(int handle) const { return GetKeyForHandle(handle) >= 0; }
    // The size of the handle's mark beside a key's (a frame's own corner beside the keys is drawn smaller).
    virtual double GetHandleScale(int) const { return 1.0; }
    // The lines drawn under the handles (the fill's axes, outline or frame), in spread coordinates; a closed
    // outline repeats its first point at its end.
    virtual std::vector<std::vector<O2DDblPoint>> GetGuideLines() const;
    // The position 0 to 10000 of the point along the segment when it lies within tolerance of it, else -1.
    static int PositionOnSegment(const O2DDblPoint& start, const O2DDblPoint& end, const O2DDblPoint& point,
                                 double tolerance);

    // ---- Editing ----
    // A fill of this kind laid out along the vector from start to end; aspect is the height / width of the
    // object, which the kinds with a second axis give it.
    virtual void CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect);
    // Where a drag that lays a fill out with Ctrl starts, on the first object's bounds: their centre.
    virtual O2DDblPoint GetCtrlStartPoint(const CRect& bounds) const;
    // The handle, as it stood in before (the fill when the drag began), moved to point: the fill becomes
    // before so edited. Answers the handle's index afterwards (a key moved past another changes its index).
    virtual int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags);
    // The first object's width and height while Ctrl is held through a drag (zero otherwise): the kinds that
    // tile round their frame to fractions of it.
    void SetCtrlObjectSize(const O2DDblPoint& size) { m_ctrlObjectSize = size; }
    // Where a control that a drag moves is snapped to (the page's grid and objects); none while Shift is held.
    // The kinds snap only the control the pointer drags: the others keep the unsnapped offset.
    using Snapper = std::function<O2DDblPoint(const O2DDblPoint&)>;
    void SetSnapper(Snapper snapper) { m_snapper = std::move(snapper); }
    // The point about which Shift turns a dragged handle in 15 degree steps: the first handle turns about the
    // second control, the others about the first. None for handles that Shift does not constrain.
    virtual std::optional<O2DDblPoint> GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const;

protected:
    O2DDblPoint Snapped(const O2DDblPoint& point) const { return m_snapper ? m_snapper(point) : point; }
    // The fill was replaced (SetFill): kinds that keep state about it check it here.
    virtual void OnFillChanged() {}
    // The controls of the fill moved by delta.
    static std::vector<O2DDblPoint> Moved(const std::vector<O2DDblPoint>& points, const O2DDblPoint& delta);

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    int m_selected = -1;
    O2DDblPoint m_ctrlObjectSize;
    Snapper m_snapper;
};

// No fill, a solid fill or a flat transparency: nothing to drag on the page.
class CNullFillMt : public CFillSubMt {
public:
    using CFillSubMt::CFillSubMt;
    bool IsNoFill() const override { return true; }
    std::vector<O2DDblPoint> GetHandlePoints() const override { return {}; }
    bool AreHandlesShown() const override { return false; }
    void CreateFromVector(const O2DDblPoint&, const O2DDblPoint&, double) override {}
    int MoveHandle(const OrvexGDI::CFill&, int handle, const O2DDblPoint&, UINT) override { return handle; }
    std::optional<O2DDblPoint> GetAngleAnchor(const OrvexGDI::CFill&, int) const override { return std::nullopt; }
};
