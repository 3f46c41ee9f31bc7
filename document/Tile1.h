/*
 * Lays out a single tile at column 0, row 0; the tile's spread field alone says which spread it
 * stands for. A point never selects a spread here: the caller's index does, and there are as many
 * screens as spreads.
 */
#pragma once
// CTile1: one spread at a time, the view's default.
#include "document/DrawTile.h"

#include <algorithm>

class CTile1 : public CDrawTile {
public:
    using CDrawTile::CDrawTile;
    QString GetRuntimeClassName() const override { return QStringLiteral("CTile1"); }

    int GetScreenCount() const override { return SpreadCount(); }
    CRect GetPaperRect(int spreadIndex) const override;
    CRect GetTileRect(const Tile& tile) const override;
    CRect GetSpreadRect(const Tile& tile) const override;
    int GetSpreadIndex(const Tile& tile) const override { return tile.spread; }
    // A negative index becomes 0, so -1 gives {0, 0, 0}; an index past the last spread passes
    // through unchanged.
    Tile GetTileForSpread(int spreadIndex) const override { return {0, 0, std::max(spreadIndex, 0)}; }
    Tile GetTileAtPoint(const CPoint&, int spreadIndex) const override { return GetTileForSpread(spreadIndex); }
    void GetTilesInRect(std::vector<Tile>& tiles, const CRect& rect, int spreadIndex) const override;
    bool ShowsAllSpreads() const override { return false; }
};
