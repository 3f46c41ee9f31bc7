#pragma once
// CSaveSettingsDialog: which groups of the present settings become the defaults, and whether that happens on
// every exit. DoModal answers IDOK, IDCANCEL or kSaveAndCloseResult ("Save && Close").
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CSaveSettingsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2560;
    static constexpr int kOptionsId = 3108;
    static constexpr int kPageSetupId = 3064;
    static constexpr int kDefaultsId = 3091;
    static constexpr int kSaveOnExitId = 3092;
    static constexpr int kSaveAndCloseId = 4330;

    explicit CSaveSettingsDialog(QWidget* parent = nullptr);

    static constexpr int kSaveAndCloseResult = 6;
    bool m_options = false;
    bool m_pageSetup = false;
    bool m_defaults = false;
    bool m_saveOnExit = false;

    // The "Save && Close" button: the boxes are taken and the dialog ends with kSaveAndCloseResult.
    void OnSaveAndClose();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
