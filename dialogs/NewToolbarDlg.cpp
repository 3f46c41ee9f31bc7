#include "dialogs/NewToolbarDlg.h"

#include <QWidget>

namespace {
// A new bar is called "Custom 1", "Custom 2", ... until the user names it otherwise.
int s_newToolbarCount = 0;
} // namespace

CNewToolbarDlg::CNewToolbarDlg(QWidget* parent) : OCBaseDialog(kTemplateId, parent) {}

BOOL CNewToolbarDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetDlgItemText(kNameId, QStringLiteral("Custom %1").arg(s_newToolbarCount + 1));
    return TRUE;
}

void CNewToolbarDlg::OnOK()
{
    const QString name = GetDlgItemText(kNameId).trimmed();
    if (name.isEmpty()) {
        if (QWidget* field = GetDlgItem(kNameId))
            field->setFocus();
        return;
    }
    m_name = name;
    ++s_newToolbarCount;
    OCBaseDialog::OnOK();
}
