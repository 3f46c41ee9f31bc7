#include "dialogs/RotationDlg.h"

CRotationDlg::CRotationDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}
