/*
 * Binds each options page to its document and dialog, and reads the controls before closing on OK.
 */
#include "dialogs/OptionsManagerPage.h"

OptionsManagerPage::OptionsManagerPage(CVantilDoc* document, UINT templateId, OptionsManager* dialog)
    : OUIPageDlg(templateId), m_document(document), m_dialog(dialog)
{
}

void OptionsManagerPage::OnOK()
{
    UpdateData(TRUE);
    OUIPageDlg::OnOK();
}
