#pragma once
// CVnLinearSwatchFlyout: what the pop-up grids of linear gradients share, for fills and for transparencies alike.
// It lists the table's entries of its kind, each on the default control rectangle when asked, keeps a copy of
// the one picked, and knows the document its editor works for. The kinds say which entries they list and which
// editor "Edit..." opens.
#include "platform/ui/FillSwatchFlyout.h"

#include <memory>

class IFillTable;
class CVantilDoc;
namespace OrvexGDI {
class CFill;
}

class CVnLinearSwatchFlyout : public OrvexUiGdi::CFillSwatchFlyoutBase {
public:
    ~CVnLinearSwatchFlyout() override;

    // The document the editor works for (the active one when null).
    void SetDocument(const CVantilDoc* document) { m_document = document; }

    // The flyout's hooks, public for the owner's scripts and tests.
    int AddCells(int first) override;
    void OnSelectionChanged() override;

protected:
    // numbered: entries the flyout does not list keep their place in the numbering of the cells.
    CVnLinearSwatchFlyout(IFillTable* table, bool numbered, bool toolTips, bool names, bool noneCell,
                          bool editButton);

    // Whether an entry of the table gets a swatch; what it lists is a linear gradient.
    virtual bool Lists(const OrvexGDI::CFill& entry) const = 0;

    // Each swatch shows its gradient with its control points at the corners of the default control rectangle;
    // the table's own entries are left as they are.
    void ShowOnDefaultControls(bool on) { m_defaultControls = on; }
    // The entry picked (or edited); null when none is.
    const OrvexGDI::CFill* GetKept() const { return m_kept.get(); }
    // Keeps what the editor gave and tells the owner; nothing happens without one.
    void KeepEdited(std::unique_ptr<OrvexGDI::CFill> edited);
    const CVantilDoc* GetEditorDocument() const;

private:
    IFillTable* m_table;
    const CVantilDoc* m_document = nullptr;
    bool m_numbered;
    bool m_defaultControls = false;
    std::unique_ptr<OrvexGDI::CFill> m_kept;
};
