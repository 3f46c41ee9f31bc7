#include "dialogs/AlignDlg.h"

CAlignDlg::CAlignDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}
