#include "dialogs/AddFillToStudioDlg.h"

#include "platform/ui/DataExchange.h"

#include <QWidget>

CAddFillToStudioDlg::CAddFillToStudioDlg(bool showLinkColour, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_showLinkColour(showLinkColour)
{
}

BOOL CAddFillToStudioDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (QWidget* box = GetDlgItem(kLinkColourId))
        box->setVisible(m_showLinkColour);
    return TRUE;
}

void CAddFillToStudioDlg::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameId, m_name);
    // A hidden box answers nothing: the choice only means something for a colour.
    if (m_showLinkColour)
        DDX_Check(dx, kLinkColourId, m_linkColour);
}
