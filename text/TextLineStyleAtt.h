#pragma once
// CTextLineStyleAtt: the text engine attribute holding one of our line styles (the outline of text).
#include "platform/textengine/Att.h"

#include <memory>

namespace OrvexGDI {
class CLineStyle;
}

class CTextLineStyleAtt : public Lettrix::CAtt {
    OC_DECLARE_DYNCREATE()
public:
    // Create: no line; a copy of lineStyle.
    CTextLineStyleAtt();
    explicit CTextLineStyleAtt(const OrvexGDI::CLineStyle& lineStyle);
    CTextLineStyleAtt(const CTextLineStyleAtt& other);
    ~CTextLineStyleAtt() override;

    const OrvexGDI::CLineStyle* GetLineStyle() const { return m_lineStyle.get(); }

    std::size_t Hash() const override;
    bool IsEqual(const Lettrix::CAtt& other, int flags = 0) const override;
    CPtr<Lettrix::CAtt> Clone() const override;
    // Scalable when there is a line of some width that scales with its object.
    bool IsScalable() const override;
    // A new attribute whose line is a copy scaled by (sx, sy); this one is left as it is.
    CPtr<Lettrix::CAtt> MakeScaled(double sx, double sy) const override;

    // "LineStyle": the line style by class; reading keeps the one it had when the child names none.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<OrvexGDI::CLineStyle> m_lineStyle;
};
