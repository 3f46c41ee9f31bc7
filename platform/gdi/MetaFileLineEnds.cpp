/*
 * Places the start and finish shapes of a polyline and hands each outline to a line style visitor.
 * Both entry points share one helper that builds a straight-segment path, lets PlaceLineEnds work
 * on it and reports the shapes. The internal variant then copies the path's end points back into
 * the caller's array.
 */
#include "platform/gdi/MetaFileLineEnds.h"

#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleVisitor.h"
#include "platform/gdi/detail/StrokePath.h"
#include "platform/geom/O2DArrayDblPoint.h"

namespace OrvexGDI {

namespace {

detail::StrokePath pathOf(const O2DArrayDblPoint& points)
{
    detail::SubPath sub;
    sub.start = points[0];
    for (int i = 1; i < points.GetSize(); ++i)
        sub.segments.push_back({false, {}, {}, points[i]});
    return {sub};
}

// Reports the shapes and gives the path they were placed on (ends moved back when internal).
detail::StrokePath placeEnds(CLineStyleVisitor& visitor, const O2DArrayDblPoint& points, const CLineStyle& style,
                             bool internal)
{
    // An empty path tells ProcessInternal to leave the points alone. The size check also protects
    // pathOf, which reads the first point unconditionally.
    if (points.GetSize() < 2 || style.IsNone() || style.GetWidth() <= 0.0)
        return {};
    detail::StrokePath path = pathOf(points);
    // The shape size follows the pen: width 2 with a line end scale of 3 gives 6.
    const double size = style.GetWidth() * style.GetLineEndScale();
    const auto shapes = detail::PlaceLineEnds(path, style.GetStartLineEnd(), style.GetFinishLineEnd(), size, internal);
    for (const std::vector<O2DDblPoint>& shape : shapes) {
        O2DArrayDblPoint outline;
        for (const O2DDblPoint& p : shape)
            outline.Add(p);
        visitor.OnPointArray(outline);
    }
    return path;
}

} // namespace

void CMetaFileLineEnds::ProcessExternal(CLineStyleVisitor& visitor, const O2DArrayDblPoint& points,
                                        const CLineStyle& style)
{
    placeEnds(visitor, points, style, false);
}

bool CMetaFileLineEnds::ProcessInternal(CLineStyleVisitor& visitor, O2DArrayDblPoint& points, const CLineStyle& style)
{
    const detail::StrokePath path = placeEnds(visitor, points, style, true);
    if (path.empty())
        return false;
    const O2DDblPoint start = path.front().start;
    const O2DDblPoint finish = path.front().segments.back().end;
    // Compared before the two assignments below, which overwrite the old ends. Interior points are
    // not touched.
    const bool moved = !(start == points[0]) || !(finish == points[points.GetSize() - 1]);
    points[0] = start;
    points[points.GetSize() - 1] = finish;
    return moved;
}

} // namespace OrvexGDI
