/*
 * Places the spreads as rows on one canvas with a table of running row tops, built anew from the
 * page rectangles by each public method that needs it. Rectangles take their vertical position
 * from the table, and points and areas are turned back into rows by a binary search in it, so both
 * directions agree on where a row starts.
 */
#include "document/TileAll.h"

#include <algorithm>

std::vector<long long> CTileAll::rowTable() const
{
    std::vector<long long> table{0};
    // Page heights of 100 and 200 with a gap g give {0, 100 + g, 300 + 2g}: one entry more than
    // there are rows.
    for (int row = 0; row < SpreadCount(); ++row)
        table.push_back(table.back() + PagesRect(row).Height() + kRowGap);
    return table;
}

int CTileAll::rowAt(const std::vector<long long>& table, long long y) const
{
    const int rows = static_cast<int>(table.size()) - 1;
    if (rows <= 0)
        return 0;
    // The first row whose bottom lies below y.
    const auto it = std::upper_bound(table.begin() + 1, table.end(), y);
    // With the table {0, 110, 330}, y = 109 gives row 0 and y = 110 gives row 1, because
    // upper_bound passes over a bottom equal to y; y = 400 gives 2, clamped to 1.
    const int row = static_cast<int>(it - (table.begin() + 1));
    return std::clamp(row, 0, rows - 1);
}

CRect CTileAll::GetPaperRect(int /*spreadIndex*/) const
{
    const std::vector<long long> table = rowTable();
    return {-kPasteboardX, -kPasteboardY, static_cast<LONG>(MaxSpreadSize().cx + kPasteboardX),
            static_cast<LONG>(table.back() + kPasteboardY)};
}

CRect CTileAll::GetTileRect(const Tile& tile) const
{
    const std::vector<long long> table = rowTable();
    // The last row is size - 2; the inner max keeps the clamp's bounds in order when the table
    // holds only its first 0.
    const int row = std::clamp(tile.row, 0, std::max(static_cast<int>(table.size()) - 2, 0));
    const CRect pages = PagesRect(row);
    // A facing-pages document starts with a single right-hand page, moved right to line up with those below.
    const LONG x0 = GetPageLayout().facingPages && row == 0 ? pages.Width() : 0;
    const LONG top = static_cast<LONG>(table[static_cast<size_t>(row)]);
    return {x0 - kPasteboardX, top, x0 + pages.Width() + kPasteboardX, top + pages.Height() + kRowGap};
}

Tile CTileAll::GetTileAtPoint(const CPoint& point, int spreadIndex) const
{
    return {0, rowAt(rowTable(), point.y), spreadIndex};
}

void CTileAll::GetTilesInRect(std::vector<Tile>& tiles, const CRect& rect, int spreadIndex) const
{
    tiles.clear();
    if (!HasPages())
        return;
    const std::vector<long long> table = rowTable();
    const int first = rowAt(table, rect.top);
    // The bottom edge counts as inside: a rectangle ending exactly at a row's top lists that row
    // too.
    const int last = rowAt(table, rect.bottom);
    for (int row = first; row <= last; ++row)
        tiles.push_back({0, row, std::max(spreadIndex, 0)});
}
