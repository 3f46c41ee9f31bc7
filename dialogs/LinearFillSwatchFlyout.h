#pragma once
// CVnLinearFillSwatchFlyout: the pop-up grid of the linear gradients of a gallery table, from which a dialog
// lets the user pick a gradient. It keeps a copy of the gradient picked; "Edit..." opens the gradient editor on
// it and, on OK, keeps the edited gradient and tells the owner (WM_COMMAND, code 0x100). Entries that are no
// linear gradient get no swatch, though they keep their place in the numbering.
#include "platform/ui/FillSwatchFlyout.h"

#include <memory>

class IFillTable;
class CVantilDoc;
namespace OrvexGDI {
class CFillLinear;
}

class CVnLinearFillSwatchFlyout : public OrvexUiGdi::CFillSwatchFlyoutBase {
public:
    CVnLinearFillSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell, bool editButton);
    ~CVnLinearFillSwatchFlyout() override;

    // Each swatch shows its gradient on the default control rectangle, start and end at its corners.
    void SetDefaultControls(bool on) { m_defaultControls = on; }
    // The document the editor works for (the active one when null).
    void SetDocument(const CVantilDoc* document) { m_document = document; }

    // The gradient picked (or edited); null when none is.
    const OrvexGDI::CFillLinear* GetFill() const { return m_kept.get(); }

    // The flyout's hooks, public for the owner's scripts and tests.
    int AddCells(int first) override;
    void OnSelectionChanged() override;
    void EditFill() override;

private:
    IFillTable* m_table;
    const CVantilDoc* m_document = nullptr;
    bool m_defaultControls = false;
    std::unique_ptr<OrvexGDI::CFillLinear> m_kept;
};
