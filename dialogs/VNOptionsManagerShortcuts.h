#pragma once
// CVNOptionsManagerShortcuts: the Options dialog's keyboard-shortcuts page; its spacebar switch is the
// "Spacebar Used For Pan" preference.
#include "platform/ui/OptionsManagerShortcuts.h"

class CVNOptionsManagerShortcuts : public OUIOptionsManagerShortcuts {
public:
    explicit CVNOptionsManagerShortcuts(QWidget* parent);
    void OnOK() override;
};
