/*
 * Moves four flags between public members and check boxes, and adds a button that takes the boxes
 * and ends the dialog with its own result.
 */
#include "dialogs/SaveSettingsDialog.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QDialog>

namespace {

void ExchangeSaveSettingsBox(CDataExchange* dx, int id, bool& member)
{
    // DDX_Check works on an int, so the flag passes through one; any value but 0 comes back as
    // true.
    int value = member ? 1 : 0;
    DDX_Check(dx, id, value);
    member = value != 0;
}

} // namespace

CSaveSettingsDialog::CSaveSettingsDialog(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

BOOL CSaveSettingsDialog::OnInitDialog()
{
    // The object name of the defaults box comes from the version information.
    SetDlgItemText(kDefaultsId, OCVersionString(GetDlgItemText(kDefaultsId)));
    // With the window as context, the connection ends when the window does.
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kSaveAndCloseId)))
        QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this] { OnSaveAndClose(); });
    return OCBaseDialog::OnInitDialog();
}

void CSaveSettingsDialog::DoDataExchange(CDataExchange* dx)
{
    ExchangeSaveSettingsBox(dx, kSaveOnExitId, m_saveOnExit);
    ExchangeSaveSettingsBox(dx, kOptionsId, m_options);
    ExchangeSaveSettingsBox(dx, kPageSetupId, m_pageSetup);
    ExchangeSaveSettingsBox(dx, kDefaultsId, m_defaults);
}

void CSaveSettingsDialog::OnSaveAndClose()
{
    // The dialog stays open when the exchange fails.
    if (UpdateData(TRUE))
        EndDialog(kSaveAndCloseResult);
}
