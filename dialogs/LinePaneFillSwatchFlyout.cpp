/*
 * Fills the flyout's swatch with the document's fill table, using the cell positions it is given.
 * AddCells checks for a document and passes its table to AddTableCells, which needs the swatch to
 * exist; when either is absent, the starting position comes back unchanged.
 */
#include "dialogs/LinePaneFillSwatchFlyout.h"

#include "attributes/FillTableBase.h"
#include "document/VantilDoc.h"
#include "platform/gdi/FillNone.h"
#include "platform/kernel/Verify.h"

LinePaneFillSwatchFlyout::LinePaneFillSwatchFlyout(bool first, bool includeNone) : FillSwatchFlyout(first, includeNone)
{
}

LinePaneFillSwatchFlyout::~LinePaneFillSwatchFlyout() = default;

int LinePaneFillSwatchFlyout::AddCells(int first)
{
    if (!OC_VERIFY(GetDocument()))
        return first;
    const int next = AddTableCells(GetDocument()->GetFillTable(), first);
    OC_VERIFY(GetSwatch());
    return next;
}

int LinePaneFillSwatchFlyout::AddTableCells(IFillTable* table, int first)
{
    OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    if (!OC_VERIFY(swatch))
        return first;
    int start = first;
    // Index -1 marks the cell as belonging to no palette entry.
    if (IncludesNone())
        swatch->SetCell(start++, std::make_unique<OrvexUiGdi::CFillSwatchCell>(-1, OrvexGDI::CFillNone(), QString(), QString()));
    const int count = table ? table->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (const OrvexGDI::CFill* fill = table->GetFill(i))
            swatch->SetCell(start + i, std::make_unique<OrvexUiGdi::CFillSwatchCell>(i, *fill, table->GetFillName(i), QString()));
    // A null fill leaves its position empty but still counts, so positions keep step with palette
    // indices: from 0 with the none cell and 5 entries, cells sit at 1 to 5 and 6 is returned.
    return start + count;
}
