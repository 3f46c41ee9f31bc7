/*
 * Ends the dialog with the clicked button's own id, so the two control ids double as the answers
 * its caller gets.
 */
#include "dialogs/LockMessage.h"

#include <QAbstractButton>
#include <QDialog>

CLockMessage::CLockMessage(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

BOOL CLockMessage::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    for (const int id : {kUnlockAllId, kLockAllId}) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this, id] { EndDialog(id); });
    }
    return TRUE;
}
