/*
 * Edits go by the palette's run-time type: the pack's swatch table is tried first, then a fill
 * table, and another kind of palette is refused with false. An index outside 0 to GetCount() - 1
 * is turned away before any entry is touched.
 */
#include "panes/PaletteEntries.h"

#include "assets/AssetPaletteTable.h"
#include "attributes/FillTableBase.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"

#include <memory>

namespace {

bool isEntry(IFillTable& palette, int index) { return index >= 0 && index < palette.GetCount(); }

} // namespace

const OrvexGDI::CColour* PaletteEntryColour(IFillTable* palette, int index)
{
    if (!palette || !isEntry(*palette, index))
        return nullptr;
    const OrvexGDI::CFill* fill = palette->GetFill(index);
    // An entry without a fill gives null just as a non-solid one does.
    return fill && fill->IsSolid() ? fill->GetLastColour() : nullptr;
}

bool SetPaletteEntryColour(IFillTable& palette, int index, const OrvexGDI::CColour& colour)
{
    if (!isEntry(palette, index))
        return false;
    if (auto* swatches = dynamic_cast<CAssetPaletteTable*>(&palette)) {
        swatches->SetColour(index, colour);
        return true;
    }
    auto* table = dynamic_cast<CFillTableBase*>(&palette);
    if (!table)
        return false;
    const QString name = colour.GetName();
    table->SetFill(index, std::make_unique<OrvexGDI::CFillSolid>(colour), &name);
    return true;
}

bool RemovePaletteEntry(IFillTable& palette, int index)
{
    if (!isEntry(palette, index))
        return false;
    // The cast to size_t relies on the isEntry test above: -1 would turn into a huge index.
    if (auto* swatches = dynamic_cast<CAssetPaletteTable*>(&palette))
        return swatches->RemoveAt(static_cast<size_t>(index));
    auto* table = dynamic_cast<CFillTableBase*>(&palette);
    if (!table)
        return false;
    table->RemoveFill(index);
    return true;
}
