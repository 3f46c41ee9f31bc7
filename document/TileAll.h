#pragma once
// CTileAll: every spread of the document, stacked top to bottom on one canvas. Each row is as tall as its own
// spread plus the gap, and points map to rows through the same row table.
#include "document/DrawTile.h"

class CTileAll : public CDrawTile {
public:
    using CDrawTile::CDrawTile;
    QString GetRuntimeClassName() const override { return QStringLiteral("CTileAll"); }

    int GetRowCount() const override { return SpreadCount(); }
    CRect GetPaperRect(int spreadIndex) const override;
    CRect GetTileRect(const Tile& tile) const override;
    CRect GetSpreadRect(const Tile& tile) const override { return SpreadRectOf(tile.row); }
    int GetSpreadIndex(const Tile& tile) const override { return tile.row; }
    Tile GetTileForSpread(int spreadIndex) const override { return {0, spreadIndex, 0}; }
    // The row whose band holds y; above the first row is row 0, below the last the last row.
    Tile GetTileAtPoint(const CPoint& point, int spreadIndex) const override;
    void GetTilesInRect(std::vector<Tile>& tiles, const CRect& rect, int spreadIndex) const override;
    bool ShowsAllSpreads() const override { return true; }

private:
    // Top of each row and, last, the bottom of the last row.
    std::vector<long long> rowTable() const;
    int rowAt(const std::vector<long long>& table, long long y) const;
};
