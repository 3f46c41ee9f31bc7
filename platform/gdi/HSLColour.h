#pragma once
// CHSLColour: a colour given by hue (degrees, kept as given; drawn modulo 360), saturation and lightness
// (0..100, clamped when drawn).
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CHSLColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    CHSLColour() = default;
    CHSLColour(double hue, double saturation, double lightness, const QString& name = {});
    // The hue, saturation and lightness of value.
    CHSLColour(COLORREF value, const QString& name, int tint = 0);
    std::unique_ptr<CColour> Clone() const override;

    // Values
    double GetHue() const { return m_hue; }
    double GetSaturation() const { return m_saturation; }
    double GetLightness() const { return m_lightness; }
    void SetHSL(double hue, double saturation, double lightness);
    COLORREF GetUntintedRGB() const override;
    void Invert() override;

    bool Accept(CColourVisitor& visitor) override;

    // Persist: "Hue", "Saturation", "Lightness" besides the colour's own.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void SetFromRGB(COLORREF value);

    double m_hue = 0.0;
    double m_saturation = 0.0;
    double m_lightness = 0.0;
};

} // namespace OrvexGDI

using OrvexGDI::CHSLColour;
