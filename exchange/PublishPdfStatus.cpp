/*
 * Counts sheets from 0 and shows them from 1, keeps the user's cancel for good and passes it on to
 * the abort flag when one is set.
 */
#include "exchange/PublishPdfStatus.h"

#include "platform/common/OCResString.h"

#include <algorithm>

void CPublishPdfStatus::SetSheetCount(int sheets)
{
    m_sheets = std::max(0, sheets);
    m_current = 0;
}

void CPublishPdfStatus::StepSheet()
{
    if (m_current < m_sheets - 1)
        ++m_current;
}

QString CPublishPdfStatus::GetLabel() const
{
    return PageLabel(m_current + 1, m_sheets);
}

QString CPublishPdfStatus::PageLabel(int page, int pages)
{
    QString text = LoadResString(1547);
    // The first replacement uses up its %u, so the second search finds the total's.
    text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(page));
    text.replace(text.indexOf(QStringLiteral("%u")), 2, QString::number(pages));
    return text;
}

void CPublishPdfStatus::Cancel()
{
    m_cancelled = true;
    if (m_target)
        m_target->Set();
}
