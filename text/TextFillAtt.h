#pragma once
// CTextFillAtt: the text engine's colour attribute holding one of our fills, so text is painted with the same
// fills as shapes (glyph attribute 1 is the fill text is painted with). Frozen while a glyph set holds it; a
// change goes through a mutable copy (Clone) or a new attribute in a delta (MakeFillDelta).
#include "platform/textengine/ColorAtt.h"

#include <memory>

class O2DLtBase;
namespace OrvexGDI {
class CColour;
class CColourVisitor;
class CFill;
} // namespace OrvexGDI

namespace Lettrix {
class CGlyphAttsDelta;
}

class CTextFillAtt : public Lettrix::CColorAtt {
    OC_DECLARE_DYNCREATE()
public:
    // Create: black solid; a solid fill of colour; a copy of fill.
    CTextFillAtt();
    explicit CTextFillAtt(const OrvexGDI::CColour& colour);
    explicit CTextFillAtt(const OrvexGDI::CFill& fill);
    CTextFillAtt(const CTextFillAtt& other);
    ~CTextFillAtt() override;

    // Inspect: the fill itself (not a copy); the RGB of its last colour (black without one).
    const OrvexGDI::CFill* GetFill() const { return m_fill.get(); }
    OrvexGDI::CFill* GetFill() { return m_fill.get(); }
    COLORREF GetColour() const override;

    // Change (on a mutable attribute): the fill becomes a copy of fill; the fill's alpha and blend mode;
    // shade moved n percent of the way to full; the fill's controls transformed.
    void SetFill(const OrvexGDI::CFill& fill);
    void SetAlpha(BYTE alpha);
    void SetBlendMode(int mode);
    void AdjustShade(int n);
    void TransformFill(const O2DLtBase& transform);
    // Lets the colour visitor reach the fill's colours.
    bool Accept(OrvexGDI::CColourVisitor& visitor);

    // A delta setting glyph attribute kind to a frozen text fill holding a copy of fill.
    static CPtr<Lettrix::CGlyphAttsDelta> MakeFillDelta(int kind, const OrvexGDI::CFill& fill);

    std::size_t Hash() const override;
    bool IsEqual(const Lettrix::CAtt& other, int flags = 0) const override;
    CPtr<Lettrix::CAtt> Clone() const override;

    // "Fill": the fill by class. Reading keeps the fill it had when the child is missing or names no fill.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<OrvexGDI::CFill> m_fill;
};
