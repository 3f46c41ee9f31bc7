/*
 * Each object visited has its curves flattened into closed polygons, offset by the bleed when
 * there is one, and united with what earlier visits gathered in m_polygons. The visits therefore
 * add up, and GetPolygons gives the whole outline only after the last of them. Resolution and
 * bleed are fixed at construction.
 */
#include "exchange/CuttingVisitor.h"

#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DLineExpander.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/print/CutterSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerMm = 72000.0 / 25.4;   // 2834.645669...
constexpr int kUnionOp = 3;

} // namespace

double CCuttingVisitor::ClampStepsPerMm(double stepsPerMm)
{
    // A comparison with NaN is false, so the negated test sends it to the minimum.
    if (!(stepsPerMm >= OCCutterSettings::kMinStepsPerMm))   // NaN too
        return OCCutterSettings::kMinStepsPerMm;
    return std::min<double>(stepsPerMm, OCCutterSettings::kMaxStepsPerMm);
}

int CCuttingVisitor::FlatteningTolerance(double stepsPerMm)
{
    // At 40 steps per mm this is 2834.6 / 40 = 70.87, cut to 70. The clamp is repeated here
    // because callers of this static method may pass a raw value, and it rules out a division by
    // zero.
    return std::max(1, int(kUnitsPerMm / ClampStepsPerMm(stepsPerMm)));
}

CCuttingVisitor::CCuttingVisitor(double stepsPerMm, int bleed)
    : m_stepsPerMm(ClampStepsPerMm(stepsPerMm))
    , m_bleed(bleed)
{
    m_polygons.SetClosed(true);
}

void CCuttingVisitor::VisitLayer(CLayer* layer)
{
    if (!layer || !layer->IsPrintable())
        return;
    for (const CPtr<CBaseDo>& object : layer->GetObjects())
        VisitObject(object);
}

void CCuttingVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    // Containers give the curves of all their children themselves.
    if (!object || object->GetParent())
        return;
    O2DPolyPolyCurve curves;
    if (auto* frame = dynamic_cast<CPortholeDo*>(object.get())) {
        if (frame->GetCount() == 0 || !frame->GetContent())
            return;   // an empty picture frame is not cut
    }
    object->GetCurves(curves);
    AddOutline(curves);
}

void CCuttingVisitor::AddOutline(const O2DPolyPolyCurve& curves)
{
    const int tolerance = FlatteningTolerance(m_stepsPerMm);
    O2DPolyPolygon outline;
    outline.SetClosed(true);
    for (int i = 0; i < curves.GetSize(); ++i) {
        O2DPolyPolygon flat;
        curves.GetAt(i).ExpandAdaptive(flat, tolerance);
        flat.Orient(0);
        if (m_bleed == 0) {
            outline.AddPolygons(flat);
            continue;
        }
        O2DLineExpander expander;
        expander.SetJoinStyle(1);
        for (int c = 0; c < flat.GetPolyCount(); ++c) {
            O2DArrayDblPoint moved;
            // The contours run so that a negative offset moves an outline outwards (and a hole inwards).
            expander.GenerateOffsetPolyline(O2DArrayDblPoint(flat.GetPolyAt(c)), true, -m_bleed, moved);
            // Fewer than three points enclose no area, so such a contour adds nothing to cut.
            if (moved.GetSize() > 2)
                outline.AddPolygon(moved.ToArrayPoint());
        }
    }
    if (outline.IsEmpty())
        return;
    O2DPolyPolygon united;
    // When the clip returns 0, the outline gathered so far stays as it was.
    if (O2DShapeMan::GpcPolygonClip(m_polygons, outline, united, kUnionOp, nullptr, O2DFillRule::NonZero) != 0) {
        united.SetClosed(true);
        m_polygons = united;
    }
}
