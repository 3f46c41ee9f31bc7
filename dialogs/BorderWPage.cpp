/*
 * Exchanges the placement choice with the shared wizard record and picks the next page from the
 * design chosen.
 */
#include "dialogs/BorderWPage.h"

#include "dialogs/BorderWPredefined.h"
#include "dialogs/BorderWStyle.h"
#include "dialogs/BorderWizardData.h"
#include "platform/ui/DataExchange.h"

#include <QWidget>

CBorderWPage::CBorderWPage(BorderWizardData& data) : OUIWizardPropPage(IDD), m_data(data) {}

BOOL CBorderWPage::OnInitDialog()
{
    OUIWizardPropPage::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    return TRUE;
}

void CBorderWPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, kPlacementGroup, m_data.placement);
}

BOOL CBorderWPage::OnSetActive()
{
    // Refusing activation makes the wizard pass over the page.
    if (m_data.editing && m_data.hasSelection)
        return FALSE;
    const bool around = m_data.design == 0 && m_data.hasSelection;
    // Placement 1 needs a selection and design 0; it is reset before UpdateData shows it, so that
    // the disabled button is not the one checked.
    if (!around && m_data.placement == 1)
        m_data.placement = 0;
    if (QWidget* button = GetDlgItem(kAroundSelection))
        button->setEnabled(around);
    SetWizardButtons(!m_data.hasSelection || m_data.editing ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT);
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CBorderWPage::OnWizardNext()
{
    // -1 keeps the wizard on this page.
    if (!UpdateData(TRUE))
        return -1;
    return m_data.design == 1 ? LRESULT(CBorderWStyle::IDD) : LRESULT(CBorderWPredefined::IDD);
}
