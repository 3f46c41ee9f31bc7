/*
 * Hands point runs to OnPolygon as polygon sets, dropping those of one or two points, which
 * enclose no area.
 */
#include "platform/gdi/ObjectsLineVisitor.h"

#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DPolyPolygon.h"

namespace OrvexGDI {

void CObjectsLineVisitor::OnPointArray(const O2DArrayDblPoint& points)
{
    if (points.GetSize() < 3)
        return;
    const O2DPolyPolygon polygon(points.ToArrayPoint(), true);
    OnPolygon(polygon);
}

} // namespace OrvexGDI
