#pragma once
// CurveNodeIterator: walks the points of the curves of every selected curve-editable object, object by object
// and curve by curve. Flags choose the points: nodes, control points, and the closing point of a closed curve
// (which repeats the first node). Counts are read again at every step, so the walk survives edits between
// steps.
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"

class CBaseDo;
class CSelection;
class O2DCurve;
class O2DPolyCurve;

class CurveNodeIterator {
public:
    CurveNodeIterator();
    ~CurveNodeIterator();
    CurveNodeIterator(const CurveNodeIterator&) = delete;
    CurveNodeIterator& operator=(const CurveNodeIterator&) = delete;

    // Starts over on the selection (not owned; must outlive the walk) and moves to the first point that
    // qualifies.
    void Init(CSelection* selection, bool onCurve, bool controlPoints, bool closingPoint);
    bool IsDone() const { return m_done; }
    // The next point that qualifies; done when the objects run out.
    void Next();

    // Where the walk rests
    CPtr<CBaseDo> GetObject() const;
    // The current object's curve (clamped to its last one); null when it offers no curves or without a
    // selection.
    const O2DCurve* GetCurve() const;
    CPoint GetPoint() const;
    int GetPointMoveType() const;
    // The current point is the first or last point of its curve.
    bool IsEndNode() const;
    int GetObjectIndex() const { return m_objectIndex; }
    int GetCurveIndex() const { return m_curveIndex; }
    int GetNodeIndex() const { return m_nodeIndex; }

private:
    bool qualifies(int index) const;

    bool m_onCurve = true;
    bool m_controlPoints = false;
    bool m_closingPoint = false;
    bool m_done = true;
    CSelection* m_selection = nullptr;
    int m_objectIndex = 0;
    int m_curveIndex = 0;
    int m_nodeIndex = -1;
    // The object's curves as handed out when the walk reached it; m_curve points into them.
    CPtr<O2DPolyCurve> m_curves;
    const O2DCurve* m_curve = nullptr;
};
