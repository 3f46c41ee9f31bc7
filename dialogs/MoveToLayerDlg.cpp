#include "dialogs/MoveToLayerDlg.h"

CMoveToLayerDlg::CMoveToLayerDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}
