#pragma once
// CLineMt: the base of the tools that draw lines. It keeps the extend target (the single selected curve object
// that a new stroke may continue or be set into) and decides at the press what the drag does: a new line, an
// extension from the target's first or last node, or a stroke over a segment of it. While Ctrl is held every
// event goes to the curve node tool it derives from, so the nodes of the selection can be edited.
#include "tools/CurveNodeMt.h"

class CPolyCurveDo;

class CLineMt : public CCurveNodeMt {
public:
    // Press modes the drawing tools interpret.
    static constexpr int kPressNewLine = kFirstLineMode;
    static constexpr int kPressExtendStart = kFirstLineMode + 1;
    static constexpr int kPressExtendEnd = kFirstLineMode + 2;
    static constexpr int kPressSegment = kFirstLineMode + 3;
    static constexpr int kPressInnerNode = kFirstLineMode + 4;

    CLineMt();
    ~CLineMt() override;

    // A drawing tool, not a node tool: it takes any selection and never hands the view to another tool.
    bool IsNodeTool() const override { return false; }
    bool IsToggleTarget() const override { return false; }
    bool AcceptsSelection(const CSelection*) const override { return true; }
    bool AdaptToSelection() override;
    bool IsCreatingObject() const override { return true; }
    bool CreatesObjects() const override { return true; }

    void OnActivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool GetCursor(HCURSOR& out) const override;

    // Ctrl held: the curve node tool's behaviour.
    virtual bool IsNodeEditKeyDown() const;
    // New lines are painted with the defaults' brush stroke rather than given the plain line.
    virtual bool UsesBrushStroke() const { return false; }

    // ---- Extend target ----
    // The single selected curve object, else none.
    void UpdateExtendTarget();
    const CPtr<CPolyCurveDo>& GetExtendTarget() const { return m_extendTarget; }
    void ReleaseExtendTarget();
    // The drag's current point lies within the hit size of the end opposite the one being extended (press mode
    // kPressExtendStart or kPressExtendEnd), on a target of one open curve: releasing there closes it.
    bool IsNearTargetEnd(int pressMode) const;
    // 5 pixels in spread units.
    int GetJoinTolerance() const;
    // The index of the target's sub-curve on which both ends of the new curve lie; -1 for none. Reads only.
    int FindSpliceTarget(const O2DCurve& newCurve) const;
    // Replaces the stretch of existing between the ends of stroke by stroke; false when an end misses it.
    bool SpliceCurve(O2DCurve& existing, O2DCurve stroke) const;
    // An open curve cut down to its part between p and q (each must lie on it).
    void CropCurveToPoints(O2DCurve& curve, const CPoint& p, const CPoint& q) const;

protected:
    CPtr<CPolyCurveDo> m_extendTarget;
    int m_targetSpread = -1;
};
