#pragma once
// CPantoneColour: a named spot colour of a swatch book, printed as an ink of its own. It carries the book's
// RGB value for the screen and its CMYK equivalent for process output; it only tints towards white
// (0..100). No books are shipped: palettes bring their own values.
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CPantoneColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    CPantoneColour() = default;
    CPantoneColour(const QString& name, COLORREF rgb, DWORD cmyk, int tint = 0);
    std::unique_ptr<CColour> Clone() const override;

    // Values
    COLORREF GetUntintedRGB() const override { return m_rgb; }
    DWORD GetUntintedCMYK() const { return m_cmyk; }
    // The equivalent inks thinned by the tint.
    DWORD GetCMYK() const override;
    bool PrefersCMYK() const override { return true; }
    bool IsSpot() const override { return true; }
    int GetMinTint() const override { return 0; }

    bool EqualColourValue(const CColour& other, int flags) const override;
    size_t GetHash() const override;
    bool Accept(CColourVisitor& visitor) override;

    // Persist: "Value" (RGB) and "CMYK" besides the colour's own.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    COLORREF m_rgb = 0;
    DWORD m_cmyk = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CPantoneColour;
