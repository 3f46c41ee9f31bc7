/*
 * Edits a palette through whichever of two table classes lies behind the interface pointer.
 * Adding, finding and counting use the interface itself, while removing and recolouring need a
 * cast to the concrete class and return false for other kinds of table. Index checks rest on
 * GetCount, which is 0 without a table, so a null table fails them before it is dereferenced.
 */
#include "controls/FillTableAdaptor.h"

#include "assets/AssetPaletteTable.h"
#include "attributes/FillTableBase.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"

#include <memory>

bool FillTableAdaptor::RemoveEntry(int index)
{
    if (!isEntry(index))
        return false;
    if (auto* swatches = dynamic_cast<CAssetPaletteTable*>(m_table))
        return swatches->RemoveAt(static_cast<size_t>(index));
    auto* table = dynamic_cast<CFillTableBase*>(m_table);
    if (!table)
        return false;
    // This call's outcome is not checked, so true means only that the index was valid and the
    // table was of this kind.
    table->RemoveFill(index);
    return true;
}

const OrvexGDI::CColour* FillTableAdaptor::GetEntryColour(int index) const
{
    if (!isEntry(index))
        return nullptr;
    const OrvexGDI::CFill* fill = m_table->GetFill(index);
    // A null entry and a fill that is not solid both end as null.
    return fill && fill->IsSolid() ? fill->GetLastColour() : nullptr;
}

bool FillTableAdaptor::SetEntryColour(int index, const OrvexGDI::CColour& colour)
{
    if (!isEntry(index))
        return false;
    if (auto* swatches = dynamic_cast<CAssetPaletteTable*>(m_table)) {
        swatches->SetColour(index, colour);
        return true;
    }
    auto* table = dynamic_cast<CFillTableBase*>(m_table);
    if (!table)
        return false;
    table->SetFill(index, std::make_unique<OrvexGDI::CFillSolid>(colour), nullptr);
    return true;
}

int FillTableAdaptor::AddColour(const OrvexGDI::CColour& colour)
{
    if (!m_table)
        return -1;
    return m_table->AddFill(std::make_unique<OrvexGDI::CFillSolid>(colour), colour.GetName());
}

int FillTableAdaptor::FindColour(const OrvexGDI::CColour& colour) const
{
    return m_table ? m_table->FindSolidColour(colour) : -1;
}

int FillTableAdaptor::GetCount() const { return m_table ? m_table->GetCount() : 0; }
