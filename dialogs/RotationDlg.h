#pragma once
// CRotationDlg: asks for one angle to rotate the selection by, in hundredths of a degree.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CRotationDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2550;

    explicit CRotationDlg(QWidget* parent = nullptr);

    int m_angle = 0;
};
