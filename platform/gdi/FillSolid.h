#pragma once
// CFillSolid: one colour over the whole object.
#include "platform/gdi/Fill.h"

#include <memory>

namespace OrvexGDI {

class CFillSolid : public CFill {
    OC_DECLARE_DYNCREATE()
public:
    // Create: black by default; the colour is copied in.
    CFillSolid();
    explicit CFillSolid(const CColour& colour);
    // An RGB colour of that value and name; alpha is the fill's.
    CFillSolid(COLORREF value, const QString& name, BYTE alpha = 255);
    CFillSolid(const CFillSolid& other);
    CFillSolid& operator=(const CFillSolid& other);
    ~CFillSolid() override;
    std::unique_ptr<CFill> Clone() const override;

    // Colour
    const CColour& GetColour() const { return *m_colour; }
    void SetColour(const CColour& colour);

    // CFill
    int GetFillType() const override { return TypeSolid; }
    bool IsSolid() const override { return true; }
    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    const CColour* GetLastColour() const override { return m_colour.get(); }
    // Takes the other's last colour, when it has one.
    void SetFrom(const CFill& other) override;
    bool Accept(CColourVisitor& visitor) override;
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const override;

    // Persist: the colour as the object child "Colour".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The colours tween as the interpolater's colour mode says.
    std::unique_ptr<CFill> TweenSameKind(const CFill& other, const OCInterpolater& interp) const override;
    // The colour a new fill of this kind has.
    virtual std::unique_ptr<CColour> MakeDefaultColour() const;

private:
    std::unique_ptr<CColour> m_colour;
};

} // namespace OrvexGDI

using OrvexGDI::CFillSolid;
