#include "dialogs/ScaleMovieDlg.h"

#include <QDoubleSpinBox>

CScaleMovieDlg::CScaleMovieDlg(int currentLength, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_currentLength(currentLength)
{
}

BOOL CScaleMovieDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (auto* duration = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kDurationId))) {
        duration->setValue(m_currentLength / 1000.0);
        duration->setFocus();
        duration->selectAll();
    }
    return FALSE;
}

void CScaleMovieDlg::OnOK()
{
    const auto* duration = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kDurationId));
    const int length = duration ? int(duration->value() * 1000.0) : 0;
    // A storyboard of no length has nothing to scale from; a new length of nothing is no storyboard.
    if (m_currentLength <= 0 || length <= 0)
        return;
    m_ratio = double(length) / double(m_currentLength);
    OCBaseDialog::OnOK();
}
