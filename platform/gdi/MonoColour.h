#pragma once
// CMonoColour: a grey level, the key colour of transparencies (level = opacity). The level is kept as given
// and clamped to 0..255 when used.
#include "platform/gdi/Colour.h"

namespace OrvexGDI {

class CMonoColour : public CColour {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    explicit CMonoColour(int level = 0, int tint = 0);
    std::unique_ptr<CColour> Clone() const override;

    // Values
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    COLORREF GetUntintedRGB() const override;
    void Invert() override;

    bool Accept(CColourVisitor& visitor) override;

    // Persist: "Level" besides the colour's own.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_level = 0;
};

} // namespace OrvexGDI

using OrvexGDI::CMonoColour;
