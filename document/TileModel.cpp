/*
 * Derives paper size, transforms and hit testing from the virtual tile and spread rectangles and
 * the row and column counts, so a subclass that supplies those gets the rest. Both searches walk
 * the whole grid and ask GetTileRect for each tile.
 */
#include "document/TileModel.h"

#include <algorithm>

namespace {

bool overlapsTileModel(const CRect& a, const CRect& b)
{
    // The comparisons are strict: rectangles that merely touch, one ending at 10 and the other
    // starting at 10, do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

CRect TileModel::GetPaperRect(int spreadIndex) const
{
    const int spread = std::max(spreadIndex, 0);
    // Just the two corner tiles are measured; the result covers the grid as long as the tiles
    // between them lie within that union.
    const CRect first = GetTileRect({0, 0, spread});
    const CRect last = GetTileRect({GetColumnCount() - 1, GetRowCount() - 1, spread});
    return UnionOf(first, last, UnionSkips::Nothing);
}

O2DLtGeneral TileModel::GetSpreadToTileTransform(const Tile& tile) const
{
    return O2DLtGeneral(GetTileRect(tile), GetSpreadRect(tile));
}

O2DLtGeneral TileModel::GetTileToSpreadTransform(const Tile& tile) const
{
    // The target rectangle comes first and the source second, the reverse of the order in
    // GetSpreadToTileTransform.
    return O2DLtGeneral(GetSpreadRect(tile), GetTileRect(tile));
}

Tile TileModel::GetTileAtPoint(const CPoint& point, int spreadIndex) const
{
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            const Tile tile{column, row, spreadIndex};
            if (GetTileRect(tile).PtInRect(point))
                return tile;
        }
    }
    return {0, 0, spreadIndex};
}

void TileModel::GetTilesInRect(std::vector<Tile>& tiles, const CRect& rect, int spreadIndex) const
{
    tiles.clear();
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        for (int column = GetColumnCount() - 1; column >= 0; --column) {
            const Tile tile{column, row, spreadIndex};
            if (overlapsTileModel(GetTileRect(tile), rect))
                tiles.push_back(tile);
        }
    }
}
