/*
 * Gives a wizard page its default answers, letting Next and Finish through only when the page's
 * data reads back, and passes button requests on to its sheet, if it has one.
 */
#include "platform/ui/OUIWizardPropPage.h"

#include "platform/ui/OUIWizardPropSheet.h"

#include <QDialog>

OUIWizardPropPage::OUIWizardPropPage(UINT templateId) : OCBasePropertyPage(templateId) {}

LRESULT OUIWizardPropPage::OnWizardNext()
{
    return UpdateData(TRUE) ? 0 : -1;
}

BOOL OUIWizardPropPage::OnWizardFinish()
{
    return UpdateData(TRUE);
}

void OUIWizardPropPage::SetWizardButtons(DWORD flags)
{
    if (m_wizard)
        m_wizard->SetWizardButtons(flags);
}

void OUIWizardPropPage::DoWizardFinish()
{
    if (m_wizard)
        m_wizard->PressButton(ID_WIZFINISH);
}

BOOL OUIWizardPropPage::createIn(OUIWizardPropSheet& sheet)
{
    // Must precede Create, which makes the window. The page then stays hidden until the sheet's
    // showFrom picks it.
    SetCreateAsChild(true);
    if (!Create(GetTemplateId(), &sheet))
        return FALSE;
    GetDialogWindow()->hide();
    return TRUE;
}
