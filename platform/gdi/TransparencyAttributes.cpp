/*
 * Makes chosen pixels of a picture clear, by colour, by palette index or by both, and stores the
 * two settings as properties. The setters normalise what they are given, and the constructor and
 * property loading go through them, so Apply can compare against values already in range.
 */
#include "platform/gdi/TransparencyAttributes.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/PixelRows.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(OrvexGDI::CTransparencyAttributes, "CTransparencyAttributes")

namespace OrvexGDI {

// Through the setters, a colour of 0x01FF0000 is kept as 0xFF0000 and an index of 300 becomes -1.
CTransparencyAttributes::CTransparencyAttributes(COLORREF colour, int paletteIndex)
{
    SetTransparentColour(colour);
    SetPaletteIndex(paletteIndex);
}

std::unique_ptr<CTransparencyAttributes> CTransparencyAttributes::Clone() const
{
    return std::make_unique<CTransparencyAttributes>(*this);
}

CPtr<CLtBitmap> CTransparencyAttributes::Apply(const CLtBitmap& bitmap) const
{
    if (!IsActive())
        return nullptr;
    const bool palette = Kernel::SupportedFormat::IsPalette(bitmap.GetFormat());
    // An index means nothing without a palette, so with no colour set such a picture ends at the
    // test below.
    const int index = palette ? m_index : -1;
    const COLORREF colour = m_colour;
    if (index < 0 && colour == kNoColour)
        return nullptr;
    CPtr<CLtBitmap> out = bitmap.CloneToSupported(Kernel::SupportedFormat::BGRA32);
    if (!out)
        return nullptr;
    bool any = false;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        std::uint8_t* row = out->GetRowData(y);
        const std::uint8_t* source = bitmap.GetRowData(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            std::uint8_t* p = row + 4 * static_cast<size_t>(x);
            // Indexes are read from the source bitmap because the 32-bit copy holds colours
            // instead. Either match is enough to clear the pixel.
            bool clear = index >= 0 && detail::GetPackedIndex(source, bitmap.GetBitsPerPixel(), x) == index;
            // Bytes lie in the order B, G, R, A, so red is compared with p[2].
            if (!clear && colour != kNoColour)
                clear = p[2] == GetRValue(colour) && p[1] == GetGValue(colour) && p[0] == GetBValue(colour);
            if (clear) {
                p[3] = 0;
                any = true;
            }
        }
    }
    // The untouched copy is dropped, which tells the caller to draw the original.
    if (!any)
        return nullptr;
    out->SetTransparent(true);
    return out;
}

bool CTransparencyAttributes::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // When defaults are written, an off colour is stored as kNoColour, which the setter accepts
    // unchanged on loading.
    if (m_colour != kNoColour || node->WritesDefaults())
        node->PutValue("Colour", CVariant(static_cast<quint32>(m_colour)));
    node->PutValue("PaletteIndex", CVariant(static_cast<qint32>(m_index)));
    return true;
}

bool CTransparencyAttributes::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    quint32 colour = 0;
    // A missing or unconvertible value turns the setting off if the node resets missing ones;
    // otherwise the present setting stays.
    if (node->GetValue("Colour", value) && value.ToUInt32(colour))
        SetTransparentColour(colour);
    else if (node->ResetsMissing())
        m_colour = kNoColour;
    value = CVariant();
    qint32 index = 0;
    if (node->GetValue("PaletteIndex", value) && value.ToInt32(index))
        SetPaletteIndex(index);
    else if (node->ResetsMissing())
        m_index = -1;
    return true;
}

} // namespace OrvexGDI
