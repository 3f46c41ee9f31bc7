#pragma once
// CRGBColour: a colour given by its red, green and blue value.
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CRGBColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    explicit CRGBColour(COLORREF value = 0, const QString& name = {}, int tint = 0, BYTE alpha = 255);
    std::unique_ptr<CColour> Clone() const override;

    // Values (the high byte of a COLORREF is dropped)
    COLORREF GetUntintedRGB() const override { return m_value; }
    void SetRGB(COLORREF value) { m_value = value & 0xFFFFFF; }
    void Invert() override;

    bool Accept(CColourVisitor& visitor) override;

    // Persist: "Value" besides the colour's own.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    COLORREF m_value = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CRGBColour;
