/*
 * Holds the wrap settings, builds a text-engine shape from them on demand and stores them as
 * properties. Each shape is made from a copy of the curve, so one outline can serve several
 * transforms without changing.
 */
#include "objects/WrapOutline.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Layout.h"

#include <vector>

namespace {
// Flattening tolerance of wrap shapes, in document units.
constexpr int kWrapShapeTolerance = 50;
} // namespace

CPtr<Lettrix::CWrapShape> WrapOutline::MakeWrapShape(const O2DLtGeneral& transform) const
{
    O2DPolyCurve curve = m_curve;
    curve.Transform(transform);
    O2DPolyPolygon polygons;
    // Flattening comes after the transform, so the tolerance counts in the target space: a curve
    // enlarged ten times is still followed to within 50 units there.
    curve.ExpandAdaptive(polygons, kWrapShapeTolerance);
    std::vector<Lettrix::CLayPoint> points;
    points.reserve(std::size_t(polygons.GetSize()));
    for (int i = 0; i < polygons.GetSize(); ++i)
        points.push_back({double(polygons[i].x), double(polygons[i].y)});
    auto shape = MakePtr<Lettrix::CWrapShape>();
    shape->SetWrapStyle(m_style);
    shape->SetWrapToSide(m_wrapToSide);
    // The borders go over as stored; the transform acts on the curve alone.
    shape->SetBorders({double(m_borders.left), double(m_borders.top), double(m_borders.right), double(m_borders.bottom)});
    // The points of all polygons form one run, and the counts tell where each polygon ends.
    shape->SetPolyPolygon(points, polygons.GetCounts());
    return shape;
}

void WrapOutline::Set(const CRect& borders, int style, int wrapToSide)
{
    m_borders = borders;
    m_style = style;
    m_wrapToSide = wrapToSide;
}

void WrapOutline::Reset()
{
    m_style = 0;
    m_wrapToSide = 0;
    m_borders = CRect();
    m_curve.DeleteAll();
}

bool WrapOutline::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    if (all || m_style != 0)
        node->PutValue("Style", CVariant(qint32(m_style)));
    if (all || m_wrapToSide != 0)
        node->PutValue("WrapToSide", CVariant(qint32(m_wrapToSide)));
    if (all || !m_borders.IsRectNull())
        node->PutValue("Borders", CVariant(static_cast<const RECT&>(m_borders)));
    // PutChild is called only when there is a curve to write, so an empty one leaves no child node
    // behind.
    if (all || m_curve.GetSize() > 0)
        m_curve.GetProperties(node->PutChild("Curve"));
    return true;
}

bool WrapOutline::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // A value that is missing or cannot be converted falls back to its default only if the node
    // resets missing values. Otherwise the present setting stays, so a partial node changes just
    // what it names.
    const bool reset = node->ResetsMissing();
    CVariant value;
    qint32 number = 0;
    if (node->GetValue("Style", value) && value.ToInt32(number))
        m_style = number;
    else if (reset)
        m_style = 0;
    if (node->GetValue("WrapToSide", value) && value.ToInt32(number))
        m_wrapToSide = number;
    else if (reset)
        m_wrapToSide = 0;
    RECT borders{};
    if (node->GetValue("Borders", value) && value.ToRect(borders))
        m_borders = borders;
    else if (reset)
        m_borders = CRect();
    // When a curve is present, its reading decides the result; style, side and borders have been
    // set by then.
    if (IClassProperty* curve = node->GetChild("Curve"))
        return m_curve.SetProperties(curve);
    if (reset)
        m_curve.DeleteAll();
    return true;
}
