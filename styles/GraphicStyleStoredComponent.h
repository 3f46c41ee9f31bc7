#pragma once
// A graphic-style kind whose values this program keeps but does not yet apply or capture: the text attributes
// (3), the 3D effect (14) and Instant 3D (15). Their values are read from files and written back unchanged, so
// styles that carry them lose nothing; a style made from an object leaves them out of its mask.
#include "styles/GraphicStyleComponent.h"
#include "styles/StoredStyleValues.h"

class CGraphicStyleStoredComponent : public CGraphicStyleComponent {
public:
    // kind is 3, 14 or 15.
    CGraphicStyleStoredComponent(CGraphicStyle* owner, int kind);

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return m_kind; }
    LookMask GetLookParts() const override { return {}; }
    void ApplyTo(GraphicStyleTarget&) const override {}
    void CaptureFrom(const PropertyMask&, const GraphicStyleTarget&) override {}
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    std::pair<int, int> GetIdRange() const { return {m_first, m_last}; }
    // A kept value of the kind (null when none is kept); setting one masks its id.
    const CVariant* GetStoredValue(int id) const { return m_values.GetValue(id); }
    void SetStoredValue(int id, const CVariant& value);

protected:
    CGraphicStyleStoredComponent(const CGraphicStyleStoredComponent&) = default;

private:
    int m_kind;
    int m_first;
    int m_last;
    CStoredStyleValues m_values;
};
