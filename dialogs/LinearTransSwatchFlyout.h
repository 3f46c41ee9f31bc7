#pragma once
// CVnLinearTransSwatchFlyout: the pop-up grid of the linear transparencies of a transparency table. It keeps a copy
// of the transparency picked; "Edit..." opens the gradient transparency editor on it and, on OK, keeps the edited
// one and tells the owner (WM_COMMAND, code 0x100). Entries of other kinds get no swatch and take no place.
#include "platform/ui/FillSwatchFlyout.h"

#include <memory>

class IFillTable;
class CVantilDoc;
namespace OrvexGDI {
class CFill;
}

class CVnLinearTransSwatchFlyout : public OrvexUiGdi::CFillSwatchFlyoutBase {
public:
    CVnLinearTransSwatchFlyout(IFillTable* table, bool toolTips, bool names, bool noneCell, bool editButton);
    ~CVnLinearTransSwatchFlyout() override;

    // Each swatch shows its transparency with its control points at the corners of the default control
    // rectangle; the table's own entries are left as they are.
    void SetResetControls(bool on) { m_resetControls = on; }
    // The document the editor works for (the active one when null).
    void SetDocument(const CVantilDoc* document) { m_document = document; }

    // The transparency picked (or edited); null when none is.
    const OrvexGDI::CFill* GetFill() const { return m_chosen.get(); }

    // The flyout's hooks, public for the owner's scripts and tests.
    int AddCells(int first) override;
    void OnSelectionChanged() override;
    void EditFill() override;

private:
    IFillTable* m_table;
    const CVantilDoc* m_document = nullptr;
    bool m_resetControls = false;
    std::unique_ptr<OrvexGDI::CFill> m_chosen;
};
