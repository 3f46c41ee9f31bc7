#pragma once
// CThirdsDo: the rule-of-thirds guide: the page's outline and the lines at its thirds, made by the
// rule-of-thirds tool and drawn in the object's pen fill and transparency.
#include "objects/CompositionGuideDo.h"

#include <memory>

class CThirdsDo : public CCompositionGuideDo {
    OC_DECLARE_DYNCREATE()
public:
    // Made by name (a file supplies curve and style).
    CThirdsDo();
    // The tool's guide: a copy of the lines in the default style.
    explicit CThirdsDo(const O2DPolyCurve& curve);
    ~CThirdsDo() override;

    // A solid blue 1000-unit line.
    void SetDefaultStyle();
    // The default style, and the lines back where the tool made them.
    void Reset();
    // The lines as placed; null before any were given.
    const O2DPolyCurve* GetCurve() const { return m_curve.get(); }

    void Transform(const O2DLtGeneral& t) override;
    // One poly-curve per line.
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void CopyFrom(CBaseDo* other) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderContent(RenderTargetContext* context) override;
    QString GetTypeName() const override;
    QString GetSelectToolClass() const override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<O2DPolyCurve> m_curve;   // guarded by GetLock()
};
