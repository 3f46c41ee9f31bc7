/*
 * Answers the paper, tile and spread rectangles from the same PagesRect call, which is what keeps
 * the two spaces identical. The spread index given by the caller picks the one tile at column 0,
 * row 0; neither a point nor an area has a say in it.
 */
#pragma once
// CTileInPlace: in-place editing: the tile is exactly the spread's page area, without pasteboard, so tile space
// and spread space coincide.
#include "document/DrawTile.h"

#include <algorithm>

class CTileInPlace : public CDrawTile {
public:
    using CDrawTile::CDrawTile;
    QString GetRuntimeClassName() const override { return QStringLiteral("CTileInPlace"); }

    int GetScreenCount() const override { return SpreadCount(); }
    CRect GetPaperRect(int spreadIndex) const override { return PagesRect(spreadIndex); }
    CRect GetTileRect(const Tile& tile) const override { return PagesRect(tile.spread); }
    CRect GetSpreadRect(const Tile& tile) const override { return PagesRect(tile.spread); }
    int GetSpreadIndex(const Tile& tile) const override { return tile.spread; }
    // Negative indexes are raised to 0; there is no upper limit here.
    Tile GetTileForSpread(int spreadIndex) const override { return {0, 0, std::max(spreadIndex, 0)}; }
    Tile GetTileAtPoint(const CPoint&, int spreadIndex) const override { return GetTileForSpread(spreadIndex); }
    // The rectangle is ignored, so the tile is listed even when the area misses it. Earlier
    // contents of the vector are discarded, and a document without pages leaves it empty.
    void GetTilesInRect(std::vector<Tile>& tiles, const CRect&, int spreadIndex) const override
    {
        tiles.clear();
        if (HasPages())
            tiles.push_back(GetTileForSpread(spreadIndex));
    }
    bool ShowsAllSpreads() const override { return false; }
};
