/*
 * On OK, clamps the spin box's value: 1 gives 2, 250 gives 100; without the box, m_parts stays
 * unchanged.
 */
#include "dialogs/SplitMovieDlg.h"

#include <QSpinBox>

#include <algorithm>

CSplitMovieDlg::CSplitMovieDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

void CSplitMovieDlg::OnOK()
{
    if (const auto* parts = qobject_cast<QSpinBox*>(GetDlgItem(kPartsId)))
        m_parts = std::clamp(parts->value(), 2, 100);
    OCBaseDialog::OnOK();
}
