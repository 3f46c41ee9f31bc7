/*
 * Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
 * gives. Each DDX function gets its control through PrepareCtrl, which records it, so a check that
 * calls Fail belongs right after the exchange of the control it concerns; otherwise the focus
 * lands on another one.
 */
#include "platform/ui/DataExchange.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/Dialog.h"

#include <QRadioButton>
#include <QWidget>

#include <vector>

QWidget* CDataExchange::PrepareCtrl(int id)
{
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    // A missing id leaves the control recorded before it in place.
    if (!OC_VERIFY(control))
        return nullptr;
    m_lastControl = control;
    return control;
}

void CDataExchange::Fail()
{
    // The exception leaves DoDataExchange at once, so exchanges after the failed check do not run.
    throw CDataExchangeFailure{};
}

void DDX_Text(CDataExchange* dx, int id, QString& value)
{
    if (!OC_VERIFY(dx) || !dx->PrepareEditCtrl(id))
        return;
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

namespace {

// The radio buttons of the group that starts at first, in layout order.
std::vector<QRadioButton*> RadioGroup(QWidget* first)
{
    std::vector<QRadioButton*> group;
    QWidget* parent = first ? first->parentWidget() : nullptr;
    if (!parent)
        return group;
    bool inGroup = false;
    for (QObject* child : parent->children()) {
        if (child == first)
            inGroup = true;
        if (!inGroup)
            continue;
        auto* radio = qobject_cast<QRadioButton*>(child);
        // Any other child ends the group, so two radio groups under one parent need something else
        // between them. If first is itself no radio button, the group is empty.
        if (!radio)
            break;
        group.push_back(radio);
    }
    return group;
}

} // namespace

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    if (!OC_VERIFY(dx))
        return;
    const std::vector<QRadioButton*> group = RadioGroup(dx->PrepareCtrl(id));
    // Catches a missing control as well as one that is no radio button; value then stays
    // untouched.
    if (!OC_VERIFY(!group.empty()))
        return;
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked())
                value = int(i);
        }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        // An exclusive group refuses to clear its checked button one by one.
        group[i]->setAutoExclusive(false);
        group[i]->setChecked(int(i) == value);
        group[i]->setAutoExclusive(true);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (!OC_VERIFY(dx) || !dx->PrepareCtrl(id))
        return;
    if (dx->m_bSaveAndValidate)
        value = int(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        dx->m_pDlgWnd->CheckDlgButton(id, UINT(value));
}
