#pragma once
// CTransparencyAttributes: which pixels of a picture draw clear: those of one colour, or of one palette index of
// a palette picture. Either may be off (colour: kNoColour; index: -1).
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <memory>

namespace OrvexGDI {

class CLtBitmap;

class CTransparencyAttributes : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;

    CTransparencyAttributes() = default;
    CTransparencyAttributes(COLORREF colour, int paletteIndex);
    std::unique_ptr<CTransparencyAttributes> Clone() const;

    COLORREF GetTransparentColour() const { return m_colour; }
    void SetTransparentColour(COLORREF colour) { m_colour = colour == kNoColour ? colour : (colour & 0xFFFFFF); }
    int GetPaletteIndex() const { return m_index; }
    // Indexes outside 0..255 switch it off.
    void SetPaletteIndex(int index) { m_index = index >= 0 && index <= 255 ? index : -1; }
    bool IsActive() const { return m_colour != kNoColour || m_index >= 0; }
    friend bool operator==(const CTransparencyAttributes& a, const CTransparencyAttributes& b)
    {
        return a.m_colour == b.m_colour && a.m_index == b.m_index;
    }

    // A 32-bit copy of bitmap whose matching pixels have alpha 0; null when nothing matches or the attributes
    // are off (draw bitmap as it is).
    CPtr<CLtBitmap> Apply(const CLtBitmap& bitmap) const;

    // "Colour" (absent when off), "PaletteIndex".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    COLORREF m_colour = kNoColour;
    int m_index = -1;
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyAttributes;
