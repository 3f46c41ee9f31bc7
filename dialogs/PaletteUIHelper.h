#pragma once
// The swatch edits of palettes, shared by the Colour pane and the palette designer: delete (asked unless the
// left Ctrl key is down), edit in the colour selector, and add a colour the palette does not hold yet.
class FillTableAdaptor;
namespace OrvexGDI {
class CColour;
}

// Asks (unless the left Ctrl key is down) and deletes the swatch; false when nothing was deleted.
bool PaletteColourDelete(FillTableAdaptor& palette, int index);
// Edits the swatch's colour in the colour selector, the swatch keeping its name; false for Cancel or a swatch
// of no colour.
bool PaletteColourEdit(FillTableAdaptor& palette, int index);
// Without the dialog: adds the colour unless the palette holds it (then says so and returns false). With it:
// the colour selector opens on the colour; a colour the palette holds is refused and the selector opens again;
// false for Cancel.
bool PaletteColourAdd(FillTableAdaptor& palette, const OrvexGDI::CColour& colour, bool withDialog);
// The selector on the swatch's colour (pure red without one) and the choice added as above.
bool PaletteColourAddFromEntry(FillTableAdaptor& palette, int index);
