/*
 * Tests the page hints of each visited spread until one is hit, then keeps its index and set.
 */
#include "view/VHitTesterPageHints.h"

#include "document/PageHint.h"
#include "document/Spread.h"

void CVHitTesterPageHints::VisitSpread(CSpread* spread)
{
    if (m_hitIndex >= 0 || !spread)
        return;
    const int index = spread->GetPageHints().HitTest(m_point, m_iconSize);
    if (index < 0)
        return;
    m_hitIndex = index;
    m_hitHints = &spread->GetPageHints();
}
