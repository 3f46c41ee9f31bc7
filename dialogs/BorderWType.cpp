/*
 * Asks where the border comes from and writes the answer straight into the shared wizard data.
 */
#include "dialogs/BorderWType.h"

#include "dialogs/BorderWizardData.h"
#include "platform/ui/DataExchange.h"

CBorderWType::CBorderWType(BorderWizardData& data) : OUIWizardPropPage(IDD), m_data(data) {}

BOOL CBorderWType::OnInitDialog()
{
    OUIWizardPropPage::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    return TRUE;
}

void CBorderWType::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, kDesignGroup, m_data.design);
}

BOOL CBorderWType::OnSetActive()
{
    // FALSE makes the sheet pass over this page, leaving design at the value it already has.
    if (!m_data.hasSelection || m_data.editing)
        return FALSE;
    SetWizardButtons(PSWIZB_NEXT);
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CBorderWType::OnWizardNext()
{
    // -1 keeps the wizard on this page, while 0 lets it go on.
    if (!UpdateData(TRUE))
        return -1;
    // A border made from the selection cannot also go around it.
    if (m_data.design == 1)
        m_data.placement = 0;
    return 0;
}
