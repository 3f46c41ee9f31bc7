/*
 * Copies a fill table into a single untitled category and sends a clicked swatch to the main
 * window. LoadFills stamps each cell with its table index, which FindSwatch later searches for. A
 * click arrives in SendNotify, goes through ApplySwatch while apply-on-select is on, and then on
 * to the base class.
 */
#include "controls/FillGrid.h"

#include "attributes/IFillTable.h"
#include "controls/AttributeNotify.h"
#include "document/CommandRouting.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/ColourControlFlyout.h"
#include "view/ActiveViewLink.h"

#include <memory>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

FillGrid::FillGrid(QWidget* parent) : CGridCategoryCtrl(parent) {}

void FillGrid::LoadFills(IFillTable* table)
{
    Clear();
    auto category = std::make_unique<CGridCategoryInfo>(QStringLiteral("Fills"));
    // The one category stands for the whole grid: no title bar.
    category->SetCategoryHeight(0);
    // Having no title bar, it could not be opened by a person: it is shown open.
    category->SetOpen(true);
    category->AddCategoryStyle(CGridCategoryInfo::kStyleEmphasised, true);
    category->SetCellWidth(m_cellSize);
    category->SetCellHeight(m_cellSize);
    CGridCategoryInfo* swatches = AddCategory(std::move(category));
    // Without a table the category is still added, only empty, so GetSwatches has something to
    // return after a load.
    const int count = table ? table->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const OrvexGDI::CFill* fill = table->GetFill(i);
        if (!fill)
            continue;
        auto cell = std::make_unique<OrvexUiGdi::CFillCell>(*fill);
        cell->SetText(table->GetFillName(i));
        // This is the table index, not the cell's position. Null entries are skipped, so when
        // entry 1 is null the cell at position 1 carries 2.
        cell->SetData(static_cast<quintptr>(i));
        swatches->Insert(std::move(cell));
    }
    InvalidateLayout();
    RecalcScrollbar();
    update();
}

CGridCategoryInfo* FillGrid::GetSwatches() const
{
    const CGridCategoryInfo& root = GetRoot();
    return root.GetCount() > 0 ? dynamic_cast<CGridCategoryInfo*>(root.GetAt(0)) : nullptr;
}

CGridCategoryCell* FillGrid::FindSwatch(int index) const
{
    const CGridCategoryInfo* swatches = GetSwatches();
    const int count = swatches ? swatches->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (CGridCategoryCell* cell = swatches->GetAt(i); static_cast<int>(cell->GetData()) == index)
            return cell;
    return nullptr;
}

bool FillGrid::ApplySwatch(const CGridCategoryCell* cell)
{
    const auto* swatch = dynamic_cast<const OrvexUiGdi::CFillCell*>(cell);
    const int target = ActiveViewLink::ColourTarget();
    // A null cell fails the cast as well, so it is refused here along with cells that hold no
    // fill.
    if (!swatch || target <= 0)
        return false;
    const OrvexGDI::CFill& fill = swatch->GetFill();
    if (const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&fill)) {
        // The record is a local that points into the swatch's own fill, so a receiver must not
        // keep the record or its pointers after the call.
        CFillNotifyColour record;
        record.target = target;
        record.colour = &solid->GetColour();
        SendMainFrameNotify(kAttributeNotifyId, kFillNotifyApplyColour, record.hdr);
    } else {
        CFillNotifyFill record;
        record.target = target;
        record.fill = &fill;
        SendMainFrameNotify(kAttributeNotifyId, kFillNotifyApplyFill, record.hdr);
    }
    ActiveViewLink::FocusView();
    return true;
}

long FillGrid::SendNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    if (code == kNotifyCellClicked && m_applyOnSelect)
        ApplySwatch(cell);
    // The base class's result is returned whether or not a swatch was applied.
    return CGridCategoryCtrl::SendNotify(code, cell, clientPoint);
}
