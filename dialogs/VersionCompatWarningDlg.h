#pragma once
// CVersionCompatWarningDlg: asked before File Save writes over a project made by an older or a newer version of
// the program. DoModal answers IDOK (overwrite), IDCANCEL, or kSaveToNewFileId (save to a new file instead).
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CVersionCompatWarningDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD_OLDER = 7027;
    static constexpr UINT IDD_NEWER = 7028;
    static constexpr int kTextId = 4257;
    static constexpr int kSaveToNewFileId = 4818;

    // The layout for a project of an older (true) or a newer version.
    explicit CVersionCompatWarningDlg(bool older, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
