#pragma once
// CNewToolbarDlg: asks the name of a new tool bar. OK with an empty name is refused (the field keeps the focus).
#include "platform/ui/Dialog.h"

class CNewToolbarDlg : public OCBaseDialog {
public:
    static constexpr UINT kTemplateId = 7122;
    static constexpr int kNameId = 5200;

    explicit CNewToolbarDlg(QWidget* parent = nullptr);

    // The name given (trimmed), after OK.
    QString GetName() const { return m_name; }

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    QString m_name;
};
