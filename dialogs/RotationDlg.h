#pragma once
// CRotationDlg: asks for one angle to rotate the selection by, in hundredths of a degree (0 to 359.99 degrees).
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/win/WinTypes.h"

class CRotationDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2550;
    static constexpr int kAngle = 3011;
    static constexpr int kHelpButton = 3020;
    static constexpr int kHint = 5009;

    explicit CRotationDlg(QWidget* parent = nullptr);
    ~CRotationDlg() override;

    int m_angle = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CEditUnit m_angleEdit;
    OUIHintCtrl m_hint;
};
