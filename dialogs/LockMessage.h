#pragma once
// CLockMessage: asks how to treat a selection of which only some objects are locked, before they go into a new
// container. DoModal answers kLockAllId, kUnlockAllId or IDCANCEL.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CLockMessage : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2589;
    static constexpr int kUnlockAllId = 3231;
    static constexpr int kLockAllId = 3232;

    explicit CLockMessage(QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
