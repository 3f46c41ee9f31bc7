#include "dialogs/SummaryPg.h"

#include "platform/common/OCFFSummaryInfo.h"

#include <QWidget>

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
    if (QWidget* author = GetDlgItem(kAuthor)) {
        author->setFocus();
        return FALSE;
    }
    return TRUE;
}

void CSummaryPg::OnOK()
{
    if (!m_summary)
        return;
    const auto take = [this](int id, const QString& held, void (OCFFSummaryInfo::*set)(const QString&)) {
        const QString typed = GetDlgItemText(id);
        if (typed == held)
            return;
        (m_summary->*set)(typed);
        m_changed = true;
    };
    take(kAuthor, m_summary->GetAuthor(), &OCFFSummaryInfo::SetAuthor);
    take(kKeywords, m_summary->GetKeywords(), &OCFFSummaryInfo::SetKeywords);
    take(kComments, m_summary->GetComments(), &OCFFSummaryInfo::SetComments);
    take(kTitle, m_summary->GetTitle(), &OCFFSummaryInfo::SetTitle);
    take(kSubject, m_summary->GetSubject(), &OCFFSummaryInfo::SetSubject);
}
