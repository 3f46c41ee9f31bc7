#pragma once
// CSplitMovieDlg: into how many frames (2..100) one frame of the storyboard is split. It changes nothing itself.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CSplitMovieDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4559;
    static constexpr int kPartsId = 4581;

    explicit CSplitMovieDlg(QWidget* parent = nullptr);

    // 2..100 (on IDOK).
    int GetParts() const { return m_parts; }
    void OnOK() override;

private:
    int m_parts = 2;
};
