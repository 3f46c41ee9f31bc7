#pragma once
// SpreadDragWindow: the picture of a spread that follows the pointer while it is dragged in the page strip. For
// a two-page spread it paints the spread's thumbnail itself from its offset, so that a half-width window shows
// the one page being dragged; other spreads show what the strip captured.
#include "platform/ui/OUIDragWnd.h"

class CSpreadCacheInfo;

class SpreadDragWindow : public OUIDragWnd {
public:
    SpreadDragWindow(CSpreadCacheInfo* item, const QRect& rect, OUIStripCtrl* strip);

    // Where the window's left edge lies within the thumbnail: 0, or half its width for the right page.
    int GetOffset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSpreadCacheInfo* m_spreadItem;   // not owned: the strip's item
    int m_offset = 0;
};
