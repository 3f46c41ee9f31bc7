/*
 * Fills the page's fields once, when the dialog is initialised, from the summary record; nothing
 * is written back, and later changes to the record do not reach the page.
 */
#include "dialogs/StatsPg.h"

#include "platform/common/OCFFSummaryInfo.h"

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QWidget>

CStatsPg::CStatsPg(OCFFSummaryInfo* summary) : OCBasePropertyPage(IDD), m_summary(summary) {}

QString CStatsPg::FormatTime(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    // The stored time is converted to local time and written in the user's locale.
    return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat);
}

BOOL CStatsPg::OnInitDialog()
{
    OCBasePropertyPage::OnInitDialog();
    // Without a record the page still opens and its fields are left untouched.
    if (!m_summary)
        return TRUE;
    SetDlgItemText(kCreated, FormatTime(m_summary->GetCreationTime()));
    SetDlgItemText(kModified, FormatTime(m_summary->GetSaveTime()));
    SetDlgItemText(kPrinted, FormatTime(m_summary->GetPrintTime()));
    SetDlgItemText(kLastSavedBy, m_summary->GetLastAuthor());
    const int revision = m_summary->GetRevisionNumber();
    // A revision of 0 or less gives an empty field, while 3 gives "3".
    SetDlgItemText(kRevision, revision > 0 ? QString::number(revision) : QString());
    SetDlgItemText(kPages, QString::number(m_summary->GetPageCount()));
    // The page count is kept in the record but not shown: the project shows its own.
    if (QWidget* pages = GetDlgItem(kPages))
        pages->hide();
    if (QDialog* window = GetDialogWindow()) {
        if (auto* label = window->findChild<QWidget*>(QStringLiteral("pagesLabel")))
            label->hide();
    }
    return TRUE;
}
