/*
 * Builds the transforms between client, view and spread space, along with the zoom steps and the
 * page-hint hit test. Longer transforms are chained from shorter ones with +=, which applies the
 * right-hand side after the left, so the order of the statements is the order of the mapping. The
 * way back runs the same chain in reverse: client to view, tile to spread, then the rotation
 * undone. Nothing is cached here; each call computes its transform from the members.
 */
#include "view/ViewSpaces.h"

#include "document/PageHint.h"
#include "document/VantilDoc.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"

#include <algorithm>
#include <cmath>

namespace {

// Must stay in ascending order: zooming in searches from the front, zooming out from the back, and
// both take the first match.
constexpr int kZoomPresets[] = {10, 25, 50, 75, 100, 125, 150, 200, 500, 1000, 2500};

// floor(P / 1.1) <= target <= ceiling(P * 1.1), in double precision as the commands have always computed it.
bool zoomPresetWindowHolds(int preset, int target)
{
    // For 100 the window is 90 to 111, not 110, because 100 * 1.1 comes out slightly above 110 in
    // double precision.
    const int low = static_cast<int>(std::floor(preset / 1.1));
    const int high = static_cast<int>(std::ceil(preset * 1.1));
    return low <= target && target <= high;
}

} // namespace

int NormaliseViewRotation(int angle)
{
    if (angle < 0)
        return angle + 36000;
    // 35999 stays as it is and 36000 becomes 0.
    if (angle > 35999)
        return angle - 36000;
    return angle;
}

int NextZoomInPercent(int percent)
{
    // From 60 the target is 75, itself a preset. From 300 it is 375, which no preset window holds,
    // so 375 is returned. From 110 it is 138, which both 125 and 150 would take; the lower one is
    // met first.
    const int target = static_cast<int>(std::ceil(percent * 1.25));
    for (const int preset : kZoomPresets) {
        if (preset < 25)
            continue;
        if (percent < preset && zoomPresetWindowHolds(preset, target))
            return preset;
    }
    return target;
}

int NextZoomOutPercent(int percent)
{
    // From 100 the target is 80, inside the window of 75, so 75 is returned; from 300 it is 240,
    // near no preset. Rounding up keeps a positive percent from reaching 0.
    const int target = static_cast<int>(std::ceil(percent / 1.25));
    for (auto it = std::rbegin(kZoomPresets); it != std::rend(kZoomPresets); ++it) {
        const int preset = *it;
        if (preset > 1000)
            continue;
        if (preset < percent && zoomPresetWindowHolds(preset, target))
            return preset;
    }
    return target;
}

O2DLtGeneral MakeSpreadRotation(const CRect& pagesRect, int rotation, bool aboutCentre)
{
    if (pagesRect.IsRectEmpty())
        return O2DLtGeneral();
    if (!aboutCentre)
        return O2DLtGeneral(O2DLtRotate(rotation));
    // Converting before adding avoids integer overflow and keeps half units: edges 0 and 5 give
    // 2.5.
    const double cx = (double(pagesRect.left) + pagesRect.right) / 2.0;
    const double cy = (double(pagesRect.top) + pagesRect.bottom) / 2.0;
    // The centre moves to the origin, the turn follows, then the centre moves back; in another
    // order the pages would shift away from their place.
    O2DLtGeneral result(O2DLtTranslate(-cx, -cy));
    result += O2DLtRotate(rotation);
    result += O2DLtTranslate(cx, cy);
    return result;
}

int HitTestPageHintsInView(const CPageHints& hints, const O2DLtGeneral& spreadToView, const CPoint& viewPoint,
                           const CSize& iconInView)
{
    const auto& list = hints.GetHints();
    for (size_t i = 0; i < list.size(); ++i) {
        // A null entry is skipped but still counts, so the result stays an index into the full
        // list. Where icons overlap, the earliest hint wins.
        if (!list[i])
            continue;
        // Only the corner is transformed. Mapping the whole icon rectangle would turn it with the
        // view.
        CPoint corner = list[i]->GetPosition();
        spreadToView.ApplyTo(corner);
        if (CRect(corner, iconInView).PtInRect(viewPoint))
            return static_cast<int>(i);
    }
    return -1;
}

// The document and tile model are borrowed and must outlive this object; the view-to-client
// transform is copied, so a later zoom or scroll needs a new object.
CViewSpaces::CViewSpaces(const CVantilDoc* document, const TileModel* tiles, int currentSpread, int rotation,
                         const O2DLtGeneral& viewToClient)
    : m_document(document), m_tiles(tiles), m_currentSpread(currentSpread), m_rotation(rotation),
      m_viewToClient(viewToClient)
{
}

bool CViewSpaces::IsUsable() const
{
    return m_document && m_tiles && m_document->GetSpreadCount() > 0;
}

CRect CViewSpaces::GetPagesRect(int spreadIndex) const
{
    if (!m_document || spreadIndex < 0 || spreadIndex >= m_document->GetSpreadCount())
        return CRect();
    return m_document->GetSpreadPagesRect(spreadIndex);
}

O2DLtGeneral CViewSpaces::GetSpreadRotationTransform(bool aboutCentre, int spreadIndex) const
{
    if (!IsUsable() || m_rotation == 0)
        return O2DLtGeneral();
    // A negative index stands for the current spread here only; the tile lookups take the index as
    // given.
    return MakeSpreadRotation(GetPagesRect(spreadIndex < 0 ? m_currentSpread : spreadIndex), m_rotation, aboutCentre);
}

O2DLtGeneral CViewSpaces::spreadToViewOf(int spreadIndex) const
{
    // Uses the tile model unchecked, so callers must have passed IsUsable first.
    return m_tiles->GetSpreadToTileTransform(m_tiles->GetTileForSpread(spreadIndex));
}

O2DLtGeneral CViewSpaces::GetSpreadToTileTransform(int spreadIndex, bool withRotation) const
{
    if (!IsUsable())
        return O2DLtGeneral();
    // The rotation works in spread coordinates, so it has to come before the move into the tile.
    O2DLtGeneral result = withRotation ? GetSpreadRotationTransform(true, spreadIndex) : O2DLtGeneral();
    result += spreadToViewOf(spreadIndex);
    return result;
}

O2DLtGeneral CViewSpaces::GetTileToSpreadTransform(int spreadIndex, bool undoRotation) const
{
    if (!IsUsable())
        return O2DLtGeneral();
    O2DLtGeneral result = m_tiles->GetTileToSpreadTransform(m_tiles->GetTileForSpread(spreadIndex));
    if (undoRotation) {
        // Undone last, once the point is back in spread space. A rotation without an inverse is
        // left in place.
        if (const auto inverse = GetSpreadRotationTransform(true, spreadIndex).GetInverse())
            result += *inverse;
    }
    return result;
}

O2DLtGeneral CViewSpaces::GetSpreadToScreenTransform(int spreadIndex, bool withRotation) const
{
    if (!IsUsable())
        return O2DLtGeneral();
    O2DLtGeneral result = GetSpreadToTileTransform(spreadIndex, withRotation);
    result += m_viewToClient;
    return result;
}

O2DLtGeneral CViewSpaces::GetScreenToSpreadTransform(int spreadIndex, bool undoRotation) const
{
    if (!IsUsable())
        return O2DLtGeneral();
    O2DLtGeneral result = GetClientToView();
    result += GetTileToSpreadTransform(spreadIndex, undoRotation);
    return result;
}

O2DLtGeneral CViewSpaces::GetClientToView() const
{
    // A view-to-client transform that cannot be inverted falls back to the identity.
    return m_viewToClient.GetInverse().value_or(O2DLtGeneral());
}

Tile CViewSpaces::GetTileAt(const CPoint& viewPoint) const
{
    if (!m_tiles)
        return Tile{0, 0, m_currentSpread};
    return m_tiles->GetTileAtPoint(viewPoint, m_currentSpread);
}

int CViewSpaces::GetSpreadIndexAt(const CPoint& viewPoint) const
{
    if (!m_tiles)
        return m_currentSpread;
    return m_tiles->GetSpreadIndex(GetTileAt(viewPoint));
}

std::vector<int> CViewSpaces::GetSpreadsInRect(const CRect& viewRect) const
{
    std::vector<int> spreads;
    if (!IsUsable())
        return spreads;
    std::vector<Tile> tiles;
    m_tiles->GetTilesInRect(tiles, viewRect, m_currentSpread);
    // One entry for each tile, in the tile model's order; equal spread indices are not merged.
    for (const Tile& tile : tiles)
        spreads.push_back(m_tiles->GetSpreadIndex(tile));
    return spreads;
}

int CViewSpaces::PixelsToView(int pixels) const
{
    const O2DLtGeneral toView = GetClientToView();
    const double length = toView.ApplyTo(double(pixels));
    // The cap is applied before rounding so that the value fits an int, and the lower bound keeps
    // a tolerance from vanishing when one pixel is less than one view unit.
    return std::max(1, static_cast<int>(std::lround(std::min(length, 1.0e9))));
}

CPoint CViewSpaces::ViewToSpreadPoint(const CPoint& viewPoint, int& spreadIndex) const
{
    spreadIndex = GetSpreadIndexAt(viewPoint);
    CPoint point = viewPoint;
    GetTileToSpreadTransform(spreadIndex, true).ApplyTo(point);
    return point;
}

CRect CViewSpaces::ViewToSpreadRect(const CRect& viewRect, int& spreadIndex) const
{
    // The corner is taken before normalising, so an inverted rectangle selects its spread by the
    // corner it was given as top left.
    spreadIndex = GetSpreadIndexAt(viewRect.TopLeft());
    CRect rect = viewRect;
    rect.NormalizeRect();
    // Under a rotation the result is larger than the turned rectangle, as it must cover all of it.
    GetTileToSpreadTransform(spreadIndex, true).ApplyToMaxRect(rect);
    return rect;
}
