#pragma once
// CSelectSpreadDialog: picks pages of the open project, either each to become a layout of its own (mode 0: the
// one-page spreads, all checked) or all together as one template (mode 1: every spread, no check boxes). The
// window's place is kept until the program ends.
#include "platform/kernel/Ptr.h"
#include "newproject/SpreadSelectionGrid.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>

#include <vector>

class CSpread;
class CVantilDoc;

class CSelectSpreadDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7142;
    static constexpr int kGridId = 4751;
    static constexpr int kIndividualId = 4752;
    static constexpr int kTemplateId = 4753;
    static constexpr int kModeIndividual = 0;
    static constexpr int kModeTemplate = 1;

    CSelectSpreadDialog(CVantilDoc* document, QWidget* parent);
    ~CSelectSpreadDialog() override;

    // After OK: the chosen spreads in grid order, and the mode.
    std::vector<CPtr<CSpread>> GetSelectedSpreads() const { return m_selected; }
    int GetMode() const { return m_mode; }
    CSpreadSelectionGrid* GetGrid() const { return m_grid.data(); }
    // The grid's fill for a mode; false for an unknown mode.
    static bool OptionsForMode(int mode, SpreadGridOptions& options);
    // Forgets the kept window place (for tests).
    static void ForgetRemembered();

    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void fill();
    void onModeChanged();
    void collectSelection();
    // Stops the grid's renders and keeps the window's place.
    void closing();

    CVantilDoc* m_document;                 // not owned
    QPointer<CSpreadSelectionGrid> m_grid;   // owned by the dialog's window, which goes when the run ends
    std::vector<CPtr<CSpread>> m_selected;
    int m_mode = kModeIndividual;
};
