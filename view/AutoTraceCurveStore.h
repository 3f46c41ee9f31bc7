#pragma once
// AutoTraceCurveStore: turns the outlines a trace reports into filled curves, gathered in a new group in the
// order reported (later outlines above earlier ones), which then takes the traced object's place. The gamma the
// trace was made with reaches the group and, through it, every curve, those added before it was known too.
#include "objects/BaseDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/trace/TraceCurveNotify.h"

class CGroupDo;
class CLayer;

class AutoTraceCurveStore : public TraceCurveNotify {
public:
    AutoTraceCurveStore();
    ~AutoTraceCurveStore() override;

    // Makes the group and records where the traced object lies; a null object is a failed check (no group).
    void SetSource(const CPtr<CBaseDo>& object);
    // The result; null before SetSource.
    CPtr<CGroupDo> GetGroup() const;
    int GetSourceZOrder() const { return m_zOrder; }
    CLayer* GetSourceLayer() const { return m_layer; }
    const CPtr<CBaseDo>& GetSourceParent() const { return m_parent; }
    double GetGamma() const { return m_gamma; }

    void ClearCurve() override;
    std::unique_ptr<O2DCurve> NewCurve() override;
    // A curve filled with the colour, appended to the group; refused (a failed check) without a group.
    void AddCurve(const O2DPolyCurve& curves, std::uint32_t colour) override;
    void SetGamma(double gamma) override;

private:
    CPtr<CGroupDo> m_group;
    O2DPolyCurve m_curve;
    int m_zOrder = 0;
    CLayer* m_layer = nullptr;
    CPtr<CBaseDo> m_parent;
    double m_gamma = 0.1;
};
