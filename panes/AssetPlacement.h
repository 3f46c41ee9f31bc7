#pragma once
// Where the objects of an asset dragged out of a pane land on a spread: the point at which the thumbnail was
// held comes under the pointer, and objects made for another paper size are scaled to the page. The whole set
// moves and scales as one, so the objects of a many-object asset keep their places relative to each other.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QPointF>

#include <vector>

class CBaseDo;

namespace AssetPlacement {

// The top-left corner the set takes so that the point held (grab: fractions of the set's width and height)
// lies under drop once the set is scaled by scale.
CPoint TargetCorner(const CRect& bounds, const CPoint& drop, const QPointF& grab, double scale);
// The move that takes bounds' top-left corner onto corner, followed by the scale about that corner.
O2DLtGeneral PlacementTransform(const CRect& bounds, const CPoint& corner, double scale);
// The union of the objects' render bounds; empty for none.
CRect UnionOfRenderBounds(const std::vector<CPtr<CBaseDo>>& objects);
// Moves and scales every object by the one transform that puts the set at drop (spread units).
void PlaceObjects(const std::vector<CPtr<CBaseDo>>& objects, const CPoint& drop, const QPointF& grab, double scale);

} // namespace AssetPlacement
