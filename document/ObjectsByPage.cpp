#include "document/ObjectsByPage.h"

#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

void ObjectsByPage::LiftPages(const CPtr<CSpread>& spread, int index, int count)
{
    if (!OC_VERIFY(spread))
        return;
    m_savedSpreads.push_back(spread);
    for (int i = 0; i < count; ++i) {
        const CPtr<CPage> page = spread->GetPage(index);
        if (!OC_VERIFY(page))
            return;
        m_records.emplace_back(page);
        m_records.back().Collect(*spread);
        spread->RemovePage(index);
    }
}

void ObjectsByPage::LiftSpreads(CVantilDoc& document, int firstPage, int firstSpread)
{
    m_firstPage = firstPage;
    m_firstSpread = std::max(firstSpread, 0);
    const int n = document.GetSpreadCount() - m_firstSpread;
    if (n <= 0)
        return;
    m_records.reserve(m_records.size() + static_cast<size_t>(n));
    for (int i = m_firstSpread; i < document.GetSpreadCount(); ++i) {
        if (CPtr<CSpread> spread = document.GetSpread(i))
            LiftPages(spread, 0, spread->GetPageCount());
    }
    document.RemoveSpreads(m_firstSpread, n);
}
