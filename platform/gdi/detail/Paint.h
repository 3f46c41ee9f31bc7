#pragma once
// What a brush or pen paints with: nothing, a solid colour, a Cairo pattern in world units, or a fill, and
// the transparency that multiplies it.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/win/WinTypes.h"

#include <memory>

class O2DLtGeneral;

namespace OrvexGDI {
class CFill;
}

namespace OrvexGDI::detail {

class Paint {
public:
    Paint();
    Paint(COLORREF colour, BYTE alpha);
    // Clones both (null: no fill, no transparency); one that paints nothing is kept as null.
    Paint(const CFill* fill, const CFill* transparency);
    // Takes a reference to a pattern whose matrix maps world units to pattern space.
    Paint(cairo_pattern_t* worldPattern, int blendMode);
    Paint(const Paint& other);
    Paint& operator=(const Paint& other);
    ~Paint();

    bool PaintsNothing() const;
    int GetBlendMode() const;
    const CFill* GetFill() const { return m_fill.get(); }
    const CFill* GetTransparency() const { return m_transparency.get(); }

    // Sets the source for an object whose bounds (world units) toDevice maps to the device; false when nothing
    // is painted. Leaves the context's matrix at the identity.
    bool SetSource(cairo_t* cr, const RECT& bounds, const O2DLtGeneral& toDevice) const;
    // Whether SetSource or MakeMask read the bounds they are given (flat colours do not).
    bool UsesBounds() const;
    // The opacity in device space (alpha of the pattern); null when nothing needs masking.
    CairoPattern MakeMask(const RECT& bounds, const O2DLtGeneral& toDevice) const;

private:
    enum class Kind { None, Solid, Pattern, Fill };
    Kind m_kind = Kind::None;
    COLORREF m_colour = 0;
    BYTE m_alpha = 255;
    int m_blendMode = 0;
    CairoPattern m_pattern;
    std::unique_ptr<CFill> m_fill;
    std::unique_ptr<CFill> m_transparency;
};

} // namespace OrvexGDI::detail
