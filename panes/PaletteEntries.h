#pragma once
// Palette entries read and edited alike whether the palette is a fill table (the document's palette or one of
// the application's) or the swatch table of the document's pack, which stores its swatches as assets.
class IFillTable;
namespace OrvexGDI {
class CColour;
}

// The colour of a solid entry; null for another fill, a bad index or no palette.
const OrvexGDI::CColour* PaletteEntryColour(IFillTable* palette, int index);
// Puts a solid fill of colour (named as the colour is) in place of the entry; false for a bad index.
bool SetPaletteEntryColour(IFillTable& palette, int index, const OrvexGDI::CColour& colour);
// Deletes the entry; false for a bad index.
bool RemovePaletteEntry(IFillTable& palette, int index);
