#include "dialogs/ImageMapPropertiesDlg.h"

#include "dialogs/WebLinkFields.h"

BOOL CImageMapPropertiesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    WebLinkFields::Init(*this, m_url, m_text);
    return TRUE;
}

void CImageMapPropertiesDlg::OnOK()
{
    if (!WebLinkFields::Read(*this, m_url, m_text))
        return;
    OCBaseDialog::OnOK();
}
