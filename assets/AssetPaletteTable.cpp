/*
 * Answers the fill and colour lookups straight from the swatches, with no separate list of fills.
 * Callers pass indices as int, with -1 meaning not found, whereas the base table takes size_t, so
 * negative values are turned away before the conversion would make them huge. The pointers
 * returned by the getters belong to the swatches and last no longer than their fills.
 */
#include "assets/AssetPaletteTable.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"

OC_IMPLEMENT_DYNCREATE(CAssetPaletteTable, "CAssetPaletteTable")

namespace {

constexpr const char* kPalettesListName = "Palettes";

} // namespace

int CAssetPaletteTable::AddFill(std::unique_ptr<OrvexGDI::CFill> fill, const QString&)
{
    if (!fill)
        return -1;
    CPtr<CAssetPalette> swatch = MakePtr<CAssetPalette>();
    swatch->SetFill(std::move(fill));
    // The new swatch is the last one: with four swatches before, the count is now five and the
    // index returned is 4.
    return Add(swatch) ? GetCount() - 1 : -1;
}

int CAssetPaletteTable::FindFill(const OrvexGDI::CFill& fill)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (const OrvexGDI::CFill* own = GetAt(size_t(i))->GetFill(); own && *own == fill)
            return i;
    }
    return -1;
}

OrvexGDI::CFill* CAssetPaletteTable::GetFill(int index)
{
    const CPtr<CAssetPalette> swatch = index < 0 ? nullptr : GetAt(size_t(index));
    return swatch ? swatch->GetFill() : nullptr;
}

bool CAssetPaletteTable::MoveFill(int from, int to)
{
    return from != to && from >= 0 && to >= 0 && Move(size_t(from), size_t(to));
}

const OrvexGDI::CColour* CAssetPaletteTable::GetColour(int index) const
{
    const CPtr<CAssetPalette> swatch = index < 0 ? nullptr : GetAt(size_t(index));
    return swatch ? swatch->GetSolidColour() : nullptr;
}

int CAssetPaletteTable::FindColour(const OrvexGDI::CColour* colour) const
{
    if (!colour)
        return -1;
    int index = 0;
    for (const CPtr<CAssetPalette>& swatch : *this) {
        const OrvexGDI::CColour* own = swatch->GetSolidColour();
        if (own && own->EqualColourValue(*colour, OrvexGDI::CColour::CompareValueOnly))
            return index;
        // Counted for swatches without a solid fill too, so that the result is a position in the
        // table: a gradient at 0 and the sought red at 1 give 1.
        ++index;
    }
    return -1;
}

void CAssetPaletteTable::AddColour(const OrvexGDI::CColour& colour) { Add(MakePtr<CAssetPalette>(colour)); }

void CAssetPaletteTable::SetColour(int index, const OrvexGDI::CColour& colour)
{
    if (index >= 0)
        Replace(size_t(index), MakePtr<CAssetPalette>(colour));
}

bool CAssetPaletteTable::GetProperties(IClassProperty* node)
{
    return node && CAssetTable::GetProperties(node->PutChild(kPalettesListName));
}

bool CAssetPaletteTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->GetChild(kPalettesListName);
    // A missing list counts as success; a list that is present passes on the result of reading it.
    return !list || CAssetTable::SetProperties(list);
}
