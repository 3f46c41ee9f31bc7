#include "platform/ui/DataExchange.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/Dialog.h"

#include <QWidget>

QWidget* CDataExchange::PrepareCtrl(int id)
{
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!OC_VERIFY(control))
        return nullptr;
    m_lastControl = control;
    return control;
}

void CDataExchange::Fail()
{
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

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (!OC_VERIFY(dx) || !dx->PrepareCtrl(id))
        return;
    if (dx->m_bSaveAndValidate)
        value = int(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        dx->m_pDlgWnd->CheckDlgButton(id, UINT(value));
}
