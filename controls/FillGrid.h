#pragma once
// FillGrid: a swatch grid showing one fill table, one cell per entry in the table's order (a cell's data is its
// entry's index, its text the entry's name). A left click on a swatch applies it through the main window to
// what the active view's colour choices reach: a solid fill as its colour, any other fill as itself; grids that
// only show swatches turn that off.
#include "platform/ui/GridCategoryCtrl.h"

class IFillTable;

class FillGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kDefaultCellSize = 20;

    explicit FillGrid(QWidget* parent = nullptr);

    // Width and height of every swatch, from the next LoadFills.
    void SetCellSize(int size) { m_cellSize = size; }
    int GetCellSize() const { return m_cellSize; }
    void SetApplyOnSelect(bool on) { m_applyOnSelect = on; }
    bool GetApplyOnSelect() const { return m_applyOnSelect; }

    // Rebuilds the grid: one category "Fills" holding a copy of each of the table's fills (none without a table).
    void LoadFills(IFillTable* table);
    // The category of the swatches; null before the first LoadFills.
    OrvexUiGdi::CGridCategoryInfo* GetSwatches() const;
    // The swatch of the table entry index; null when there is none.
    OrvexUiGdi::CGridCategoryCell* FindSwatch(int index) const;
    // Applies the swatch as a click does (whether or not apply-on-select is on); false when nothing was sent
    // (no swatch, or no active view).
    bool ApplySwatch(const OrvexUiGdi::CGridCategoryCell* cell);

protected:
    // Applies a clicked swatch before the owner hears of the click. The click, not the selection change, applies:
    // a right press selects the swatch for its menu only, and a second click on the chosen swatch applies again.
    long SendNotify(int code, OrvexUiGdi::CGridCategoryCell* cell, const QPoint& clientPoint) override;

private:
    int m_cellSize = kDefaultCellSize;
    bool m_applyOnSelect = true;
};
