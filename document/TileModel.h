#pragma once
// TileModel: where the view's tiles lie and how tile space maps to each spread's coordinates. Each spread shown
// occupies one tile.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <vector>

// One tile: column, row and spread index.
struct Tile {
    int column = 0;
    int row = 0;
    int spread = 0;
    friend bool operator==(const Tile&, const Tile&) = default;
};

class TileModel : public OCObject {
public:
    ~TileModel() override = default;

    virtual int GetScreenCount() const { return 1; }
    virtual int GetRowCount() const { return 1; }
    virtual int GetColumnCount() const { return 1; }
    // The union of the first and the last tile of the spread (a negative index is 0).
    virtual CRect GetPaperRect(int spreadIndex) const;
    virtual CRect GetTileRect(const Tile& tile) const = 0;
    virtual CRect GetSpreadRect(const Tile& tile) const = 0;
    virtual int GetSpreadIndex(const Tile& tile) const = 0;
    // Maps the tile's spread rectangle onto its tile rectangle.
    virtual O2DLtGeneral GetSpreadToTileTransform(const Tile& tile) const;
    virtual O2DLtGeneral GetTileToSpreadTransform(const Tile& tile) const;
    virtual Tile GetTileForSpread(int spreadIndex) const = 0;
    // The first tile (rows outer, columns inner) holding the point; else (0, 0, spread).
    virtual Tile GetTileAtPoint(const CPoint& point, int spreadIndex) const;
    // Every tile overlapping the rectangle, last row and column first.
    virtual void GetTilesInRect(std::vector<Tile>& tiles, const CRect& rect, int spreadIndex) const;
};
