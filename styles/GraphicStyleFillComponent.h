#pragma once
// The graphic style's fill (kind 1): the object's fill, its alpha and blend mode, and its transparency. Fills
// are held fitted to the default control rectangle, so a style taken from a small object looks the same on a
// large one.
#include "styles/GraphicStyleComponent.h"

#include "platform/win/Rect.h"

namespace OrvexGDI {
class CFill;
}

class CGraphicStyleFillComponent : public CGraphicStyleComponent {
public:
    static constexpr int kFill = 1, kAlpha = 2, kBlendMode = 3, kTransparency = 4;

    explicit CGraphicStyleFillComponent(CGraphicStyle* owner);
    ~CGraphicStyleFillComponent() override;

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return 1; }
    LookMask GetLookParts() const override;
    void ApplyTo(GraphicStyleTarget& target) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    // Keep a copy of fill (a transparency for SetTransparency) fitted from source onto the default control
    // rectangle, and mask it.
    void SetFill(const OrvexGDI::CFill& fill, const CRect& source);
    void SetTransparency(const OrvexGDI::CFill& transparency, const CRect& source);
    const OrvexGDI::CFill& GetFill() const { return *m_fill; }
    const OrvexGDI::CFill& GetTransparency() const { return *m_transparency; }
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int alpha);
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode);

private:
    CGraphicStyleFillComponent(const CGraphicStyleFillComponent& other);

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    int m_alpha = 255;
    int m_blendMode = 0;
    std::unique_ptr<OrvexGDI::CFill> m_transparency;
};
