#pragma once
// CImportDlg: the picture import chooser, with a picture of the file the user points at. It opens in
// "Directories"/"GraphicImportDir" on all the picture formats and remembers, on OK, the folder, the type chosen
// ("Import/Export"/"LastGraphicImport") and "Show Filter Options".
#include "dialogs/PreviewDlg.h"

class CImportDlg : public CPreviewDlg {
public:
    // kind 0 replaces a photo, 1 adds pictures to a gallery or a brush texture.
    CImportDlg(QWidget* parent, int kind);

    int DoModal() override;
    bool m_showFilterOptions = false;
    int GetChosenFilter() const { return m_chosenFilter; }

protected:
    void UpdatePreview() override;

private:
    int m_chosenFilter = 0;
};
