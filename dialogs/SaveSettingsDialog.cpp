#include "dialogs/SaveSettingsDialog.h"

CSaveSettingsDialog::CSaveSettingsDialog(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}
