#include "dialogs/LinearTransSwatchFlyout.h"

#include "attributes/IFillTable.h"
#include "dialogs/FillEditorDlgs.h"
#include "document/ActiveVantilDoc.h"
#include "platform/gdi/TransparencyLinear.h"

CVnLinearTransSwatchFlyout::CVnLinearTransSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell,
                                                       bool editButton)
    : CFillSwatchFlyoutBase(toolTips, names, noneCell, editButton), m_table(table)
{
}

CVnLinearTransSwatchFlyout::~CVnLinearTransSwatchFlyout() = default;

int CVnLinearTransSwatchFlyout::AddCells(int first)
{
    int next = first;
    OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    const int count = m_table && swatch ? m_table->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto* linear = dynamic_cast<const OrvexGDI::CTransparencyLinear*>(m_table->GetFill(i));
        if (!linear)
            continue;
        const std::unique_ptr<OrvexGDI::CFill> shown = linear->Clone();
        if (m_resetControls) {
            const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
            static_cast<OrvexGDI::CFillLinear&>(*shown).SetControls(O2DDblPoint(r.left, r.top),
                                                                     O2DDblPoint(r.right, r.bottom));
        }
        swatch->SetCell(next++, std::make_unique<OrvexUiGdi::CFillSwatchCell>(i, *shown, QString(), QString()));
    }
    return next;
}

void CVnLinearTransSwatchFlyout::OnSelectionChanged()
{
    m_chosen.reset();
    const OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    if (const OrvexUiGdi::CFillSwatchCell* cell = swatch ? swatch->GetSelectedCell() : nullptr)
        m_chosen = cell->GetFill().Clone();
}

void CVnLinearTransSwatchFlyout::EditFill()
{
    const auto* linear = dynamic_cast<const OrvexGDI::CFillGradient*>(m_chosen.get());
    if (!linear)
        return;
    CGradientTranspDlg dialog(m_document ? m_document : GetActiveVantilDoc(), *linear, GetParentWidget());
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    if (!result)
        return;
    m_chosen = std::move(result);
    NotifyOwner();
}
