/*
 * Runs the context menu of a swatch grid and reports which command was picked for which cell,
 * leaving the caller to carry it out. The cell under the pointer is found first, because it
 * decides which commands are enabled. Right clicks that hit no cell arrive through an event
 * filter, which hands their position to a callback.
 */
#include "controls/ShowSwatchOptionsMenu.h"

#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <utility>

namespace {

constexpr UINT kSwatchMenuAddLinked = 1930;
constexpr UINT kSwatchMenuPaletteManager = 2057;
constexpr UINT kSwatchMenuCommands[] = {kSwatchMenuAdd, kSwatchMenuEdit, kSwatchMenuDelete, kSwatchMenuAddToPack};

// Gives -1 for empty space and for category headings, which callers read as "no cell".
int paletteIndexOf(const OrvexUiGdi::CGridCategoryCtrl& grid, const OrvexUiGdi::CGridCategoryCell* cell)
{
    if (!cell || dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(cell))
        return -1;
    // Swatch cells carry their palette index; others count by place.
    if (dynamic_cast<const OrvexUiGdi::CFillCell*>(cell))
        return static_cast<int>(cell->GetData());
    return grid.GetCellId(cell);
}

bool swatchMenuOffers(UINT command, bool overCell, int paletteKind)
{
    switch (command) {
    case kSwatchMenuAdd:
        return true;
    case kSwatchMenuEdit:
    case kSwatchMenuDelete:
        return overCell;
    case kSwatchMenuAddToPack:
        return overCell && paletteKind != kSwatchMenuPackKind;
    default:
        return false;
    }
}

// Right clicks beside the cells, which the grid lets through.
class BesideCellsMenu : public QObject {
public:
    BesideCellsMenu(OrvexUiGdi::CGridCategoryCtrl& grid, std::function<void(const QPoint&)> show)
        : QObject(&grid), m_grid(grid), m_show(std::move(show))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_grid || event->type() != QEvent::ContextMenu)
            return false;
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // Keyboard requests and clicks on a cell are passed on to the grid's own handling;
        // returning true below ends the event here.
        if (menu->reason() != QContextMenuEvent::Mouse || m_grid.HitTest(menu->pos()))
            return false;
        m_show(menu->pos());
        return true;
    }

private:
    OrvexUiGdi::CGridCategoryCtrl& m_grid;
    std::function<void(const QPoint&)> m_show;
};

} // namespace

void ShowSwatchMenuBesideCells(OrvexUiGdi::CGridCategoryCtrl& grid, std::function<void(const QPoint&)> show)
{
    // The grid is the filter's parent and deletes it, so whatever show captures must stay valid as
    // long as the grid lives.
    grid.installEventFilter(new BesideCellsMenu(grid, std::move(show)));
}

void AdjustSwatchOptionsMenu(CMenu& menu, bool overCell, int paletteKind)
{
    menu.DeleteMenu(kSwatchMenuAddLinked, MF_BYCOMMAND);
    menu.DeleteMenu(kSwatchMenuPaletteManager, MF_BYCOMMAND);
    // Each command is set either way, so the outcome does not depend on the state an earlier
    // showing left.
    for (const UINT command : kSwatchMenuCommands)
        menu.EnableMenuItem(command, swatchMenuOffers(command, overCell, paletteKind) ? MF_ENABLED : MF_GRAYED);
}

SwatchMenuChoice ShowSwatchOptionsMenu(OrvexUiGdi::CGridCategoryCtrl& grid, const QPoint& gridPoint, int paletteKind,
                                       const std::function<bool(UINT command, int cell)>& allowed)
{
    SwatchMenuChoice choice;
    // Set before the menu is looked up, so the cell is reported even when no menu is found and the
    // command stays unset.
    choice.cell = paletteIndexOf(grid, grid.HitTest(gridPoint));
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_SwatchOptions"));
    if (!menu || !menu->GetQMenu())
        return choice;
    AdjustSwatchOptionsMenu(*menu, choice.cell >= 0, paletteKind);
    // The callback can only take commands away: one greyed above stays grey even if allowed
    // returns true. It is also asked with cell -1, so it must cope with that.
    if (allowed)
        for (const UINT command : kSwatchMenuCommands)
            if (!allowed(command, choice.cell))
                menu->EnableMenuItem(command, MF_GRAYED);
    const QAction* chosen = menu->GetQMenu()->exec(grid.mapToGlobal(gridPoint));
    // exec blocks until the menu closes and returns null when it is dismissed, which becomes
    // command 0.
    choice.command = chosen && chosen->isEnabled() ? CMenu::CommandIdOf(chosen) : 0;
    return choice;
}
