#pragma once
// CAssetPaletteTable: a pack's swatches, stored one level down under "Palettes", and a fill table that the
// swatch galleries, colour flyouts and fill controls show like any other: the fill at index i is the fill of
// the swatch at i. Swatches have no names.
#include "assets/AssetPalette.h"
#include "assets/AssetTable.h"
#include "attributes/IFillTable.h"

class CAssetPaletteTable : public CAssetTable<CAssetPalette>, public IFillTable {
    OC_DECLARE_DYNCREATE()
public:
    // IFillTable
    // Appends a swatch holding the fill (firing AssetAdded); its index, or -1 without a fill.
    int AddFill(std::unique_ptr<OrvexGDI::CFill> fill, const QString& name) override;
    void RemoveAll() override { Clear(); }
    int FindSolidColour(const OrvexGDI::CColour& colour) override { return FindColour(&colour); }
    int FindFill(const OrvexGDI::CFill& fill) override;
    OrvexGDI::CFill* GetFill(int index) override;
    QString GetFillName(int) override { return {}; }
    int GetCount() override { return static_cast<int>(CAssetTable::GetCount()); }
    QString GetName() const override { return {}; }
    bool MoveFill(int from, int to) override;

    // Colours
    // The colour of the swatch's fill when it is solid; null otherwise or outside the table.
    const OrvexGDI::CColour* GetColour(int index) const;
    // The first swatch of the same colour value; -1 for null or none.
    int FindColour(const OrvexGDI::CColour* colour) const;
    // Appends a swatch of a solid fill of the colour, firing AssetAdded.
    void AddColour(const OrvexGDI::CColour& colour);
    // Puts a swatch of the colour in place of the one at index; nothing changes outside the table.
    void SetColour(int index, const OrvexGDI::CColour& colour);

    // The swatches go under a "Palettes" child; a node without one is read as nothing, leaving the table.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
};
