/*
 * Narrows the shared linear flyout to fills: Lists admits the CFillLinear entries, and the base
 * copies the one picked. EditFill runs the gradient editor modally on that copy and passes an
 * accepted result back to the base, which stores it and notifies the owner.
 */
#include "dialogs/LinearFillSwatchFlyout.h"

#include "dialogs/FillEditorDlgs.h"
#include "platform/gdi/FillLinear.h"

CVnLinearFillSwatchFlyout::CVnLinearFillSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell,
                                                     bool editButton)
    : CVnLinearSwatchFlyout(table, true, toolTips, names, noneCell, editButton)
{
}

CVnLinearFillSwatchFlyout::~CVnLinearFillSwatchFlyout() = default;

bool CVnLinearFillSwatchFlyout::Lists(const OrvexGDI::CFill& entry) const
{
    return dynamic_cast<const OrvexGDI::CFillLinear*>(&entry) != nullptr;
}

const OrvexGDI::CFillLinear* CVnLinearFillSwatchFlyout::GetFill() const
{
    return dynamic_cast<const OrvexGDI::CFillLinear*>(GetKept());
}

void CVnLinearFillSwatchFlyout::EditFill()
{
    const OrvexGDI::CFillLinear* kept = GetFill();
    if (!kept)
        return;
    const OrvexGDI::CFillLinear copy(*kept);
    CGradientFillDlg dialog(GetEditorDocument(), copy, GetParentWidget());
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    // Lists is asked again, so a result of another class is dropped and GetFill can cast whatever
    // is kept.
    if (result && Lists(*result))
        KeepEdited(std::move(result));
}
