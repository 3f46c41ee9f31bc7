/*
 * Copies the spread's duration, name and animation style into public members, exchanges them with
 * the controls and leaves the results there. The caller sets m_animation and m_caption before
 * running the dialog, since OnInitDialog reads them. The other values are taken from the spread at
 * that point, so anything put in them earlier is overwritten.
 */
#include "dialogs/SpreadPropertiesDlg.h"

#include "document/Spread.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QDialog>
#include <QLineEdit>

#include <limits>

namespace {

constexpr int kDurationUnit = 12;

} // namespace

CSpreadPropertiesDlg::CSpreadPropertiesDlg(const CPtr<CSpread>& spread, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_spread(spread)
{
}

CSpreadPropertiesDlg::~CSpreadPropertiesDlg() = default;

BOOL CSpreadPropertiesDlg::OnInitDialog()
{
    if (!m_spread) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_duration = m_spread->GetDuration();
    m_name = m_spread->GetDisplayName(false, true);
    m_style = m_spread->GetAnimationMode();
    // The duration field takes its spin button before its first exchange.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kDurationId))) {
        m_durationEdit.Attach(edit);
        m_durationEdit.SetUnit(kDurationUnit);
        auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
        spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
        ::SetDlgCtrlID(spin, kSpinId);
        m_durationEdit.AttachSpin(spin);
    }
    OCBaseDialog::OnInitDialog();
    if (!m_animation)
        DisableAnimationControls();
    if (!m_caption.isEmpty())
        GetDialogWindow()->setWindowTitle(m_caption);
    return TRUE;
}

void CSpreadPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    DDX_EditUnit(m_durationEdit, dx, kDurationId, m_duration, kDurationUnit);
    // Checks the value the line above has just read, so the order matters. A duration of 0 is
    // refused; 1 is the smallest accepted.
    DDV_EditUnit(m_durationEdit, dx, m_duration, 1, std::numeric_limits<int>::max());
    DDX_Text(dx, kNameId, m_name);
    // The style is the button's position in the group starting at kNormalId, so the buttons must
    // keep the order of the style values.
    DDX_Radio(dx, kNormalId, m_style);
}

void CSpreadPropertiesDlg::DisableAnimationControls()
{
    // The name field is not in this list, so a spread outside an animation can still be renamed.
    for (const int id : {kAnimationGroupId, kDisplayLabelId, kMsLabelId, kDurationId, kSpinId, kNormalId, kOverlayId,
                         kBackgroundId}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(false);
    }
}
