/*
 * Exchanges one angle between m_angle and a unit field with a spin. The spin and the exchange
 * share one unit constant, so both read the field alike.
 */
#include "dialogs/RotationDlg.h"

#include "dialogs/UnitFieldSpin.h"
#include "platform/ui/DataExchange.h"

#include <QWidget>

namespace {
constexpr int kRotationDegreesUnit = 8;
} // namespace

CRotationDlg::CRotationDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

CRotationDlg::~CRotationDlg() = default;

void CRotationDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_EditUnit(m_angleEdit, dx, kAngle, m_angle, kRotationDegreesUnit);
    DDV_EditUnit(m_angleEdit, dx, m_angle);
}

BOOL CRotationDlg::OnInitDialog()
{
    AttachUnitFieldSpin(*this, m_angleEdit, kAngle, kRotationDegreesUnit);
    OCBaseDialog::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    // The help button stays in the dialog but is not shown.
    if (QWidget* help = GetDlgItem(kHelpButton))
        help->hide();
    return TRUE;
}
