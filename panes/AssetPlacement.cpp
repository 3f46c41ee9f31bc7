/*
 * Works out one scale and shift for a whole set of objects and applies it to each of them.
 * PlaceObjects measures the set before anything moves, gets the corner from TargetCorner and the
 * matrix from PlacementTransform, then transforms the objects in turn, passing over null entries.
 */
#include "panes/AssetPlacement.h"

#include "objects/BaseDo.h"

#include <cmath>

namespace AssetPlacement {

CPoint TargetCorner(const CRect& bounds, const CPoint& drop, const QPointF& grab, double scale)
{
    // Bounds 200 wide, grab x 0.25 and scale 0.5 give 25, so a drop at x 100 puts the left edge at
    // 75.
    const double heldX = grab.x() * bounds.Width() * scale;
    const double heldY = grab.y() * bounds.Height() * scale;
    return CPoint(drop.x - static_cast<int>(std::lround(heldX)), drop.y - static_cast<int>(std::lround(heldY)));
}

O2DLtGeneral PlacementTransform(const CRect& bounds, const CPoint& corner, double scale)
{
    // x' = corner + scale * (x - left), likewise for y.
    return O2DLtGeneral(scale, 0.0, corner.x - scale * bounds.left, 0.0, scale, corner.y - scale * bounds.top);
}

CRect UnionOfRenderBounds(const std::vector<CPtr<CBaseDo>>& objects)
{
    CRect all;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        // A flat line still stretches the set.
        all = UnionOf(all, object->GetRenderBounds(), UnionSkips::Null);
    }
    return all;
}

void PlaceObjects(const std::vector<CPtr<CBaseDo>>& objects, const CPoint& drop, const QPointF& grab, double scale)
{
    const CRect bounds = UnionOfRenderBounds(objects);
    const O2DLtGeneral move = PlacementTransform(bounds, TargetCorner(bounds, drop, grab, scale), scale);
    for (const CPtr<CBaseDo>& object : objects)
        if (object)
            object->Transform(move);
}

} // namespace AssetPlacement
