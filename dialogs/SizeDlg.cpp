#include "dialogs/SizeDlg.h"

CSizeDlg::CSizeDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}
