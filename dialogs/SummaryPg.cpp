#include "dialogs/SummaryPg.h"

#include "platform/common/OCFFSummaryInfo.h"

CSummaryPg::CSummaryPg(OCFFSummaryInfo* summary) : OCBasePropertyPage(IDD), m_summary(summary) {}

BOOL CSummaryPg::OnInitDialog()
{
    OCBasePropertyPage::OnInitDialog();
    if (m_summary) {
        SetDlgItemText(kAuthor, m_summary->GetAuthor());
        SetDlgItemText(kKeywords, m_summary->GetKeywords());
        SetDlgItemText(kComments, m_summary->GetComments());
        SetDlgItemText(kTitle, m_summary->GetTitle());
        SetDlgItemText(kSubject, m_summary->GetSubject());
    }
    return TRUE;
}

void CSummaryPg::OnOK()
{
    if (m_summary) {
        m_summary->SetAuthor(GetDlgItemText(kAuthor));
        m_summary->SetKeywords(GetDlgItemText(kKeywords));
        m_summary->SetComments(GetDlgItemText(kComments));
        m_summary->SetTitle(GetDlgItemText(kTitle));
        m_summary->SetSubject(GetDlgItemText(kSubject));
    }
}
