/*
 * Narrows the shared linear flyout to CTransparencyLinear entries, numbered without gaps, and runs
 * the transparency editor on the kept copy.
 */
#include "dialogs/LinearTransSwatchFlyout.h"

#include "dialogs/FillEditorDlgs.h"
#include "platform/gdi/TransparencyLinear.h"

CVnLinearTransSwatchFlyout::CVnLinearTransSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell,
                                                       bool editButton)
    : CVnLinearSwatchFlyout(table, false, toolTips, names, noneCell, editButton)
{
}

CVnLinearTransSwatchFlyout::~CVnLinearTransSwatchFlyout() = default;

bool CVnLinearTransSwatchFlyout::Lists(const OrvexGDI::CFill& entry) const
{
    return dynamic_cast<const OrvexGDI::CTransparencyLinear*>(&entry) != nullptr;
}

void CVnLinearTransSwatchFlyout::EditFill()
{
    // The cast asks only for a gradient, which is wider than Lists, so a kept result of another
    // gradient class can be edited again.
    const auto* linear = dynamic_cast<const OrvexGDI::CFillGradient*>(GetKept());
    if (!linear)
        return;
    CGradientTranspDlg dialog(GetEditorDocument(), *linear, GetParentWidget());
    if (dialog.DoModal() != IDOK)
        return;
    // KeepEdited ignores a null result, leaving the earlier pick in place.
    KeepEdited(dialog.GetResult());
}
