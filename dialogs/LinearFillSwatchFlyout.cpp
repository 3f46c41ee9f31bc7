#include "dialogs/LinearFillSwatchFlyout.h"

#include "attributes/IFillTable.h"
#include "dialogs/FillEditorDlgs.h"
#include "document/ActiveVantilDoc.h"
#include "platform/gdi/FillLinear.h"

CVnLinearFillSwatchFlyout::CVnLinearFillSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell,
                                                     bool editButton)
    : CFillSwatchFlyoutBase(toolTips, names, noneCell, editButton), m_table(table)
{
}

CVnLinearFillSwatchFlyout::~CVnLinearFillSwatchFlyout() = default;

int CVnLinearFillSwatchFlyout::AddCells(int first)
{
    const int count = m_table ? m_table->GetCount() : 0;
    OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    for (int i = 0; i < count && swatch; ++i) {
        const OrvexGDI::CFill* entry = m_table->GetFill(i);
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(entry);
        if (!linear)
            continue;
        OrvexGDI::CFillLinear shown(*linear);
        if (m_defaultControls) {
            const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
            shown.SetControls(O2DDblPoint(r.left, r.top), O2DDblPoint(r.right, r.bottom));
        }
        swatch->SetCell(first + i, std::make_unique<OrvexUiGdi::CFillSwatchCell>(i, shown, QString(), QString()));
    }
    return first + count;
}

void CVnLinearFillSwatchFlyout::OnSelectionChanged()
{
    m_kept.reset();
    const OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    const OrvexUiGdi::CFillSwatchCell* cell = swatch ? swatch->GetSelectedCell() : nullptr;
    if (const auto* linear = cell ? dynamic_cast<const OrvexGDI::CFillLinear*>(&cell->GetFill()) : nullptr)
        m_kept = std::make_unique<OrvexGDI::CFillLinear>(*linear);
}

void CVnLinearFillSwatchFlyout::EditFill()
{
    if (!m_kept)
        return;
    const OrvexGDI::CFillLinear copy(*m_kept);
    CGradientFillDlg dialog(m_document ? m_document : GetActiveVantilDoc(), copy, GetParentWidget());
    if (dialog.DoModal() != IDOK)
        return;
    const std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(result.get());
    if (!linear)
        return;
    m_kept = std::make_unique<OrvexGDI::CFillLinear>(*linear);
    NotifyOwner();
}
