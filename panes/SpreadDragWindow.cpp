/*
 * Paints the drag window of a two-page spread by letting the strip item draw itself at the
 * window's offset, and leaves other spreads to the base class.
 */
#include "panes/SpreadDragWindow.h"

#include "document/Spread.h"
#include "panes/SpreadCacheInfo.h"

#include <QPainter>

namespace {

constexpr int kTwoPages = 2;

} // namespace

SpreadDragWindow::SpreadDragWindow(CSpreadCacheInfo* item, const QRect& rect, OUIStripCtrl* strip)
    : OUIDragWnd(item, rect, strip), m_spreadItem(item)
{
}

void SpreadDragWindow::paintEvent(QPaintEvent* event)
{
    const CSpread* spread = m_spreadItem ? m_spreadItem->GetSpread().get() : nullptr;
    if (!spread || spread->GetPageCount() != kTwoPages) {
        OUIDragWnd::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The item is shared with the strip, so its own offset is put back after this paint.
    const int kept = m_spreadItem->GetDrawOffset();
    m_spreadItem->SetDrawOffset(m_offset);
    m_spreadItem->Draw(painter, QRect(0, 0, width(), height()), OUIStripCtrlInfo::kDrawDragImage);
    m_spreadItem->SetDrawOffset(kept);
}
