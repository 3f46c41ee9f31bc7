/*
 * Copies five text fields from a summary record into the page when it opens, and on OK sets only
 * those whose text differs from the record. Edited makes that comparison for each field and also
 * raises the flag that HasChanged reports.
 */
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
        // By the Windows dialog convention, FALSE says the focus has already been placed; TRUE
        // would let the default control take it.
        return FALSE;
    }
    return TRUE;
}

std::optional<QString> CSummaryPg::Edited(int id, const QString& held)
{
    QString typed = GetDlgItemText(id);
    // The comparison is exact, so a change of case or spacing counts, and emptying a filled field
    // yields an empty string rather than nullopt.
    if (typed == held)
        return std::nullopt;
    m_changed = true;
    return typed;
}

// Plain calls rather than a lambda over member-function pointers: GCC 12's UndefinedBehaviorSanitizer reads
// the wrong `this` in such a lambda, and the sanitizer build then crashes on OK.
void CSummaryPg::OnOK()
{
    if (!m_summary)
        return;
    if (const auto author = Edited(kAuthor, m_summary->GetAuthor()))
        m_summary->SetAuthor(*author);
    if (const auto keywords = Edited(kKeywords, m_summary->GetKeywords()))
        m_summary->SetKeywords(*keywords);
    if (const auto comments = Edited(kComments, m_summary->GetComments()))
        m_summary->SetComments(*comments);
    if (const auto title = Edited(kTitle, m_summary->GetTitle()))
        m_summary->SetTitle(*title);
    if (const auto subject = Edited(kSubject, m_summary->GetSubject()))
        m_summary->SetSubject(*subject);
}
