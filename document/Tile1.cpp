#include "document/Tile1.h"

#include "platform/kernel/Verify.h"

CRect CTile1::GetPaperRect(int /*spreadIndex*/) const
{
    const CSize max = MaxSpreadSize();
    return {-kPasteboardX, -kPasteboardY, max.cx + kPasteboardX, max.cy + kRowGap + kPasteboardY};
}

CRect CTile1::GetTileRect(const Tile& tile) const
{
    if (!OC_VERIFY(GetDocument()))
        return {};
    const CRect pages = PagesRect(tile.spread);
    const PageLayout layout = GetPageLayout();
    const bool shifted = layout.facingPages && !layout.leftStart && !layout.vertical && tile.spread == 0;
    const LONG x0 = shifted ? pages.Width() : 0;
    return {x0 - kPasteboardX, 0, x0 + pages.Width() + kPasteboardX, pages.Height() + kRowGap};
}

CRect CTile1::GetSpreadRect(const Tile& tile) const
{
    if (!OC_VERIFY(GetDocument()))
        return {};
    return SpreadRectOf(tile.spread);
}

void CTile1::GetTilesInRect(std::vector<Tile>& tiles, const CRect& /*rect*/, int spreadIndex) const
{
    tiles.clear();
    if (HasPages())
        tiles.push_back(GetTileForSpread(spreadIndex));
}
