#pragma once
// CDivineDo: the divine-proportion guide: a golden spiral, its golden rectangles and its tangents, three curve
// sets each with its own pen fill that can be hidden one by one (one always stays). The guide keeps the golden
// rectangle at its current size but unrotated, and the scaling it took, so that a reset brings it back.
#include "objects/CompositionGuideDo.h"
#include "platform/geom/O2DLtScale.h"

#include <array>
#include <memory>

class O2DCurve;

class CDivineDo : public CCompositionGuideDo {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kSpiral = 0;
    static constexpr int kRectangles = 1;
    static constexpr int kTangents = 2;
    static constexpr int kSetCount = 3;

    // Made by name (a file supplies the sets).
    CDivineDo();
    // The tool's guide: copies of the three sets, all shown, in the default colours.
    CDivineDo(const O2DCurve& spiral, const O2DPolyCurve& rectangles, const O2DPolyCurve& tangents);
    ~CDivineDo() override;

    // Curve sets
    bool IsCurveShown(int index) const;
    // Flips whether the set is drawn; the last shown set stays. Returns the set's flag afterwards (false for
    // an index out of range).
    bool ToggleCurve(int index);
    // A copy of the set as placed; empty for an index out of range.
    O2DPolyCurve GetCurveSet(int index) const;

    // Pen fills: null for a set without one.
    using CFilledDo::GetPenFill;
    using CFilledDo::SetPenFill;
    const CFill* GetPenFill(int index) const;
    const CFill* GetFirstPenFill() const { return GetPenFill(kSpiral); }
    // Replaces the set's pen fill by a copy of fill (only a set that has one).
    void SetPenFill(int index, const CFill* fill);
    // Gives every set's pen fill the alpha of fill.
    void SetPenFillsAlpha(const CFill& fill);
    // Green spiral, blue rectangles, red tangents, at alpha 192.
    void ResetPenFills();

    // Geometry
    const CRect& GetUntransformedBox() const { return m_box; }
    O2DLtScale GetScale() const;
    // Default colours, and the guide upright at the size and place the tool made it.
    void Reset();

    // Overrides
    void Transform(const O2DLtGeneral& t) override;
    // The spiral's centre: where the construction's diagonals cross, placed with the guide.
    CPoint GetRotationCenter() override;
    bool KeepsAspectRatio() const override { return true; }
    // The guide's frame is its golden rectangle, upright, placed by the accumulated turn and movement: a turned
    // guide is framed square to itself.
    const O2DLtGeneral& GetLocalTransform() const override;
    CRect GetFrameRect() override;
    unsigned GetPromptStringId() const override { return 0; }
    // A clone of every shown set.
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void CopyFrom(CBaseDo* other) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderContent(RenderTargetContext* context) override;
    QString GetTypeName() const override;
    QString GetSelectToolClass() const override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    struct CurveSet {
        bool shown = true;
        std::unique_ptr<O2DPolyCurve> curves;
        std::unique_ptr<CFill> pen;
    };
    // The spiral centre in the untransformed box.
    O2DDblPoint unplacedCentre() const;

    // Guarded by GetLock().
    std::array<CurveSet, kSetCount> m_sets;
    CRect m_box;
    O2DLtScale m_scale{1.0, 1.0};
};
