#pragma once
// CShareDialog: the first step of sharing a project. The user ticks the spreads to share and picks the
// resolution (96 or 300 DPI); Export keeps the ticks in the spreads and the resolution in the preferences and
// ends with IDOK, Close changes nothing. Export with nothing ticked says so and stays open.
#include "newproject/SpreadSelectionGrid.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QPointer>

class CVantilDoc;

class CShareDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7020;
    static constexpr int kGridId = 4751;
    static constexpr int kNoteId = 4771;
    static constexpr int kQualityId = 4745;

    CShareDialog(CVantilDoc* document, QWidget* parent);
    ~CShareDialog() override;

    CSpreadSelectionGrid* GetGrid() const { return m_grid.data(); }
    // The quality combo's index: 0 is 96 DPI, 1 is 300 DPI, -1 none.
    int GetQuality() const { return m_quality; }

    void OnOK() override;
    void OnCancel() override;

    // Keeps the quality in the preferences ("Upload Quality").
    static void StoreQuality(int quality);

protected:
    BOOL OnInitDialog() override;

private:
    void fillSpreadGrid();
    void storeSelection();
    void stopPreviews();

    CVantilDoc* m_document;                 // not owned
    QPointer<CSpreadSelectionGrid> m_grid;   // owned by the dialog's window
    int m_quality = -1;
};
