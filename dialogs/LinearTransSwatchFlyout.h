#pragma once
// CVnLinearTransSwatchFlyout: the pop-up grid of the linear transparencies of a transparency table. It keeps a copy
// of the transparency picked; "Edit..." opens the gradient transparency editor on it and, on OK, keeps the edited
// one and tells the owner (WM_COMMAND, code 0x100). Entries of other kinds get no swatch and take no place.
#include "dialogs/LinearSwatchFlyout.h"

class CVnLinearTransSwatchFlyout : public CVnLinearSwatchFlyout {
public:
    CVnLinearTransSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell, bool editButton);
    ~CVnLinearTransSwatchFlyout() override;

    // Each swatch shows its transparency with its control points at the corners of the default control
    // rectangle; the table's own entries are left as they are.
    void SetResetControls(bool on) { ShowOnDefaultControls(on); }

    // The transparency picked (or edited); null when none is.
    const OrvexGDI::CFill* GetFill() const { return GetKept(); }

    void EditFill() override;

protected:
    bool Lists(const OrvexGDI::CFill& entry) const override;
};
