#pragma once
// CRegistrationColour: shows black on screen and prints on every separation.
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CRegistrationColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Named "Registration" unless renamed.
    CRegistrationColour();
    std::unique_ptr<CColour> Clone() const override;

    COLORREF GetUntintedRGB() const override { return RGB(0, 0, 0); }
    bool IsRegistration() const override { return true; }
    bool Accept(CColourVisitor& visitor) override;
};

} // namespace OrvexGDI

using OrvexGDI::CRegistrationColour;
