#pragma once
// The graphic style's line (kind 2): the line style and its attributes one by one, the line fill, alpha and
// blend mode. Every attribute goes through the look under the line-style mask of the attributes in the style's
// mask, so a group passes it on to every object it holds.
#include "styles/GraphicStyleComponent.h"

#include "platform/win/Rect.h"

#include <vector>

namespace OrvexGDI {
class CFill;
class CLineStyle;
}

class CGraphicStyleLineComponent : public CGraphicStyleComponent {
public:
    static constexpr int kLine = 5, kLineFill = 6, kAlpha = 7, kBlendMode = 8, kWidth = 9, kJoin = 10, kCap = 11,
                         kMitre = 12, kScale = 13, kBehind = 14, kStart = 15, kFinish = 16, kInnerEdge = 17;

    explicit CGraphicStyleLineComponent(CGraphicStyle* owner);
    ~CGraphicStyleLineComponent() override;

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return 2; }
    LookMask GetLookParts() const override;
    void ApplyTo(GraphicStyleTarget& target) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    // Keep a copy and mask it (the line fill fitted from source onto the default control rectangle).
    void SetLineStyle(const OrvexGDI::CLineStyle& style);
    void SetLineFill(const OrvexGDI::CFill& fill, const CRect& source);
    const OrvexGDI::CLineStyle& GetLineStyle() const { return *m_line; }
    const OrvexGDI::CFill& GetLineFill() const { return *m_lineFill; }
    // The plain values (ids 7..17); 0 for another id.
    double GetValue(int id) const;
    void SetValue(int id, double value);

private:
    CGraphicStyleLineComponent(const CGraphicStyleLineComponent& other);

    std::unique_ptr<OrvexGDI::CLineStyle> m_line;
    std::unique_ptr<OrvexGDI::CFill> m_lineFill;
    // Ids 7..17 in order.
    std::vector<double> m_values;
};
