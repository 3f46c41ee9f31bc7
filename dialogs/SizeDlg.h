#pragma once
// CSizeDlg: whether the selected objects take the same width, the same height, or both.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CSizeDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2569;

    explicit CSizeDlg(QWidget* parent = nullptr);

    bool m_sameWidth = true;
    bool m_sameHeight = true;
};
