#pragma once
// LinePaneFillSwatchFlyout: the colour flyout of the Line pane. It lists every fill of the project's palette,
// gradients too, each at its palette index (after the no-colour cell when asked); choosing a plain colour holds it,
// anything else holds none.
#include "dialogs/FillSwatchFlyout.h"

class IFillTable;

class LinePaneFillSwatchFlyout : public FillSwatchFlyout {
public:
    LinePaneFillSwatchFlyout(bool first, bool includeNone);
    ~LinePaneFillSwatchFlyout() override;

    // Without a document the flyout lists nothing (an internal check).
    int AddCells(int first) override;
    // The cells of every entry of table; the position after the last.
    virtual int AddTableCells(IFillTable* table, int first);
};
