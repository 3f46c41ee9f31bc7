/*
 * Fills the swatch grid from a table and keeps one cloned fill, replaced by each new selection or
 * by an editor's result. The derived class's Lists decides both what gets a cell and what may be
 * kept from a selection.
 */
#include "dialogs/LinearSwatchFlyout.h"

#include "attributes/IFillTable.h"
#include "document/ActiveVantilDoc.h"
#include "platform/gdi/FillLinear.h"

CVnLinearSwatchFlyout::CVnLinearSwatchFlyout(IFillTable* table, bool numbered, bool toolTips, bool names,
                                             bool noneCell, bool editButton)
    : CFillSwatchFlyoutBase(toolTips, names, noneCell, editButton), m_table(table), m_numbered(numbered)
{
}

CVnLinearSwatchFlyout::~CVnLinearSwatchFlyout() = default;

int CVnLinearSwatchFlyout::AddCells(int first)
{
    OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    const int count = m_table && swatch ? m_table->GetCount() : 0;
    int next = first;
    for (int i = 0; i < count; ++i) {
        const OrvexGDI::CFill* entry = m_table->GetFill(i);
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(entry);
        if (!linear || !Lists(*linear))
            continue;
        // Moving the control points on a clone leaves the table's entry untouched.
        const std::unique_ptr<OrvexGDI::CFill> shown = linear->Clone();
        if (m_defaultControls) {
            const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
            static_cast<OrvexGDI::CFillLinear&>(*shown).SetControls(O2DDblPoint(r.left, r.top),
                                                                     O2DDblPoint(r.right, r.bottom));
        }
        // With first 1 and only the middle of three entries unlisted, numbered cells take 1 and 3
        // and the return is 4; otherwise they take 1 and 2 and the return is 3. The cell carries
        // table index i either way.
        const int position = m_numbered ? first + i : next;
        swatch->SetCell(position, std::make_unique<OrvexUiGdi::CFillSwatchCell>(i, *shown, QString(), QString()));
        next = position + 1;
    }
    return m_numbered ? first + count : next;
}

void CVnLinearSwatchFlyout::OnSelectionChanged()
{
    // Clearing first means that no selection, or a cell Lists refuses, leaves nothing kept.
    m_kept.reset();
    const OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    const OrvexUiGdi::CFillSwatchCell* cell = swatch ? swatch->GetSelectedCell() : nullptr;
    if (cell && Lists(cell->GetFill()))
        m_kept = cell->GetFill().Clone();
}

void CVnLinearSwatchFlyout::KeepEdited(std::unique_ptr<OrvexGDI::CFill> edited)
{
    if (!edited)
        return;
    m_kept = std::move(edited);
    NotifyOwner();
}

const CVantilDoc* CVnLinearSwatchFlyout::GetEditorDocument() const
{
    return m_document ? m_document : GetActiveVantilDoc();
}
