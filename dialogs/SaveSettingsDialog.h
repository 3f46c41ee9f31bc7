#pragma once
// CSaveSettingsDialog: which groups of the present settings become the defaults, and whether that happens on
// every exit. DoModal answers IDOK, IDCANCEL or kSaveAndCloseResult.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CSaveSettingsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2560;

    explicit CSaveSettingsDialog(QWidget* parent = nullptr);

    static constexpr int kSaveAndCloseResult = 6;
    bool m_options = false;
    bool m_pageSetup = false;
    bool m_defaults = false;
    bool m_saveOnExit = false;
};
