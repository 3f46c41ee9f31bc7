#pragma once
// CCMYKColour: a colour given by its cyan, magenta, yellow and black inks (bytes, 0 none .. 255 full). It shows
// through the installed CMYK transform (CCMYK_Mapper).
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CCMYKColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create: cmyk packed C << 24 | M << 16 | Y << 8 | K.
    explicit CCMYKColour(DWORD cmyk = 0, const QString& name = {}, int tint = 0, BYTE alpha = 255);
    CCMYKColour(BYTE c, BYTE m, BYTE y, BYTE k, const QString& name = {});
    std::unique_ptr<CColour> Clone() const override;

    // Values
    DWORD GetUntintedCMYK() const { return m_cmyk; }
    void SetCMYK(DWORD cmyk) { m_cmyk = cmyk; }
    // The tinted inks (see TintCMYK).
    DWORD GetCMYK() const override;
    bool PrefersCMYK() const override { return true; }
    COLORREF GetUntintedRGB() const override;
    // Each ink becomes 255 minus itself.
    void Invert() override;

    bool EqualColourValue(const CColour& other, int flags) const override;
    size_t GetHash() const override;
    bool Accept(CColourVisitor& visitor) override;

    // Persist: "CMYK" besides the colour's own.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    DWORD m_cmyk = 0;
};

// Inks tinted by t (clamped -100..100): t > 0 thins every ink by t % towards paper white, t < 0 adds black by
// t % of what is left.
DWORD TintCMYK(DWORD cmyk, int t);

} // namespace OrvexGDI

using OrvexGDI::CCMYKColour;
