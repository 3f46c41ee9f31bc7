#pragma once
// CSizeDlg: whether the selected objects take the same width, the same height, or both, as the last one
// selected.
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/win/WinTypes.h"

class CSizeDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2569;
    static constexpr int kHorizontal = 3165;
    static constexpr int kVertical = 3166;
    static constexpr int kHorizontalPicture = 2716;
    static constexpr int kVerticalPicture = 2717;
    static constexpr int kHint = 5009;

    explicit CSizeDlg(QWidget* parent = nullptr);

    int m_sameWidth = 1;
    int m_sameHeight = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    OUIHintCtrl m_hint;
};
