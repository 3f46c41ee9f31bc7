/*
 * Fills in the message text once the window exists and makes the extra button end the dialog with
 * its own id, which DoModal's caller can tell from OK and Cancel.
 */
#include "dialogs/VersionCompatWarningDlg.h"

#include "platform/common/OCVersionString.h"

#include <QAbstractButton>
#include <QDialog>

CVersionCompatWarningDlg::CVersionCompatWarningDlg(bool older, QWidget* parent)
    : OCBaseDialog(older ? IDD_OLDER : IDD_NEWER, parent)
{
}

BOOL CVersionCompatWarningDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetDlgItemText(kTextId, OCVersionString::Expand(GetDlgItemText(kTextId)));
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kSaveToNewFileId)))
        QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this] { EndDialog(kSaveToNewFileId); });
    return TRUE;
}
