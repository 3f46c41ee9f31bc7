#pragma once
// The right-click menu of swatch grids ("PopupMenu_SwatchOptions"): Add always, Edit and Delete over a swatch,
// "Add to Bravane Palette" over a swatch of any palette but the pack's own; "Add Linked..." and "Palette
// Manager..." are never offered.
#include "platform/win/WinTypes.h"

#include <functional>

class CMenu;
class QPoint;
namespace OrvexUiGdi {
class CGridCategoryCtrl;
}

enum SwatchMenuCommand : UINT {
    kSwatchMenuAdd = 2054,
    kSwatchMenuEdit = 2055,
    kSwatchMenuDelete = 2056,
    kSwatchMenuAddToPack = 40053,
};
// The palette kind of the pack's own swatches, to which "Add to Bravane Palette" makes no sense.
constexpr int kSwatchMenuPackKind = 1;

struct SwatchMenuChoice {
    int cell = -1;     // the palette index of the swatch under the cursor, -1 for none
    UINT command = 0;  // the command chosen, 0 for none
};

// Enables the entries for a menu opened over a swatch or not, and removes the two never offered.
void AdjustSwatchOptionsMenu(CMenu& menu, bool overCell, int paletteKind);
// The grid shows its own menu over a cell only; this sends right clicks beside the cells to show too (with the
// point in the grid), so that "Add..." stays in reach of an empty palette.
void ShowSwatchMenuBesideCells(OrvexUiGdi::CGridCategoryCtrl& grid, std::function<void(const QPoint&)> show);
// Shows the menu at a point of the grid and waits for a choice. allowed, when given, may grey out more entries
// (it is asked with the command and the cell).
SwatchMenuChoice ShowSwatchOptionsMenu(OrvexUiGdi::CGridCategoryCtrl& grid, const QPoint& gridPoint, int paletteKind,
                                       const std::function<bool(UINT command, int cell)>& allowed = {});
