#pragma once
// CVnLinearFillSwatchFlyout: the pop-up grid of the linear gradients of a gallery table, from which a dialog
// lets the user pick a gradient. It keeps a copy of the gradient picked; "Edit..." opens the gradient editor on
// it and, on OK, keeps the edited gradient and tells the owner (WM_COMMAND, code 0x100). Entries that are no
// linear gradient get no swatch, though they keep their place in the numbering.
#include "dialogs/LinearSwatchFlyout.h"

namespace OrvexGDI {
class CFillLinear;
}

class CVnLinearFillSwatchFlyout : public CVnLinearSwatchFlyout {
public:
    CVnLinearFillSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell, bool editButton);
    ~CVnLinearFillSwatchFlyout() override;

    // Each swatch shows its gradient on the default control rectangle, start and end at its corners.
    void SetDefaultControls(bool on) { ShowOnDefaultControls(on); }

    // The gradient picked (or edited); null when none is.
    const OrvexGDI::CFillLinear* GetFill() const;

    void EditFill() override;

protected:
    bool Lists(const OrvexGDI::CFill& entry) const override;
};
