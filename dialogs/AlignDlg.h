#pragma once
// CAlignDlg: how to line the selected objects up: a horizontal and a vertical kind and the spacing of each;
// the caller says first whether a single object is aligned (to its page).
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CAlignDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2544;

    explicit CAlignDlg(QWidget* parent = nullptr);

    bool m_singleObject = false;
    int m_horizontal = 0;
    int m_vertical = 0;
    int m_spacingX = 0;
    int m_spacingY = 0;
};
