#pragma once
// The drawing view's coordinate spaces without its window: client pixels, view (tile) space where the tile
// model lays out the spreads, spread space, and rotated spread space turned by the view rotation about the
// centre of the spread's pages. CViewSpaces is a snapshot of what the transforms depend on (document, tile
// model, shown spread, rotation, view-to-client transform); every transform is the identity while there is no
// document, no spread or no tile model. The zoom steps, the rotation rule and the page-hint hit test live here
// too, so that they are the same for the view and for the model's callers.
#include "document/TileModel.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

class CPageHints;
class CVantilDoc;

// The view rotation in hundredths of a degree: 36000 added to a negative angle or taken from one above 35999,
// once only (so -36100 stays -100).
int NormaliseViewRotation(int angle);

// The zoom presets in percent, and the next zoom of the zoom-in and zoom-out commands from zoom percent.
int NextZoomInPercent(int percent);
int NextZoomOutPercent(int percent);

// The rotation by rotation hundredths of a degree; with aboutCentre, about the centre of pagesRect. The identity
// for an empty pages rectangle.
O2DLtGeneral MakeSpreadRotation(const CRect& pagesRect, int rotation, bool aboutCentre);

// The index of the hint whose icon (iconPixels square, upright at its own pixel size with its top left at the
// hint's position as the view shows it) holds the view point; -1 when none does. spreadToView maps the hint's
// spread position into view space with the view rotation, pixelToView turns the icon's pixels into view units.
int HitTestPageHintsInView(const CPageHints& hints, const O2DLtGeneral& spreadToView, const CPoint& viewPoint,
                           const CSize& iconInView);

class CViewSpaces {
public:
    CViewSpaces(const CVantilDoc* document, const TileModel* tiles, int currentSpread, int rotation,
                const O2DLtGeneral& viewToClient);

    // Inspect
    // A document with a spread and a tile model: otherwise every transform is the identity.
    bool IsUsable() const;
    int GetCurrentSpread() const { return m_currentSpread; }
    int GetRotation() const { return m_rotation; }
    // The pages rectangle of a spread; empty for a bad index.
    CRect GetPagesRect(int spreadIndex) const;

    // Transforms ("then": the right-hand one after the left)
    // Rotation about the centre of the spread's pages (the current spread by default).
    O2DLtGeneral GetSpreadRotationTransform(bool aboutCentre, int spreadIndex = -1) const;
    O2DLtGeneral GetSpreadToTileTransform(int spreadIndex, bool withRotation) const;
    O2DLtGeneral GetTileToSpreadTransform(int spreadIndex, bool undoRotation) const;
    O2DLtGeneral GetSpreadToScreenTransform(int spreadIndex, bool withRotation) const;
    O2DLtGeneral GetScreenToSpreadTransform(int spreadIndex, bool undoRotation) const;
    O2DLtGeneral GetViewToClient() const { return m_viewToClient; }
    O2DLtGeneral GetClientToView() const;

    // Tiles
    Tile GetTileAt(const CPoint& viewPoint) const;
    int GetSpreadIndexAt(const CPoint& viewPoint) const;
    // The spreads whose tiles the view rectangle touches.
    std::vector<int> GetSpreadsInRect(const CRect& viewRect) const;

    // Hit-test set-up
    // A length of pixels in view units at the current zoom (at least 1).
    int PixelsToView(int pixels) const;
    // The view point in the unrotated space of the spread under it; spreadIndex gets that spread.
    CPoint ViewToSpreadPoint(const CPoint& viewPoint, int& spreadIndex) const;
    // The smallest rectangle covering the view rectangle in the unrotated space of the spread under its top left.
    CRect ViewToSpreadRect(const CRect& viewRect, int& spreadIndex) const;

private:
    O2DLtGeneral spreadToViewOf(int spreadIndex) const;

    const CVantilDoc* m_document;
    const TileModel* m_tiles;
    int m_currentSpread;
    int m_rotation;
    O2DLtGeneral m_viewToClient;
};
