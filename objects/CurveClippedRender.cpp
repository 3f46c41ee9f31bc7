/*
 * Draws one pass of an object list onto a render target and keeps the target's clip stack
 * balanced. Render walks the list, sends stencils through drawStencil and then draws each object,
 * pushing the clip rectangle only around the objects needsOwnClip picks. m_pushedAreas mirrors the
 * masks left on the target from one object to the next, and the destructor pops as many as it
 * lists. The clip stack is last in, first out, so a rectangle pushed for one object must be popped
 * before the next mask goes on.
 */
#include "objects/CurveClippedRender.h"

#include "objects/BaseDo.h"
#include "objects/ObjectHost.h"
#include "objects/StencilShape.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <algorithm>
#include <mutex>

CurveClippedRender::CurveClippedRender(OrvexGDI::IRenderTarget& target, const std::vector<CPtr<CBaseDo>>& objects,
                                       const CRect& clipRect, bool clip)
    : m_target(target), m_objects(objects), m_clipRect(clipRect), m_clip(clip)
{
}

CurveClippedRender::~CurveClippedRender()
{
    for (size_t i = m_pushedAreas.size(); i > 0; --i)
        m_target.PopClipArea();
}

void CurveClippedRender::drawStencil(CBaseDo& object, const IStencilShape& stencil,
                                     OrvexGDI::RenderTargetContext* context)
{
    // The stencil itself shows whole: the masks of earlier stencils are lifted while it draws.
    for (size_t i = m_pushedAreas.size(); i > 0; --i)
        m_target.PopClipArea();
    object.DrawToContext(context);
    for (const CPtr<O2DPolyCurve>& area : m_pushedAreas)
        m_target.PushClipArea(asClipCurves(*area), OrvexGDI::RenderTargetClipAreaOptions());
    if (stencil.GetStencilKind() != IStencilShape::Stencil)
        return;
    // Without an outline, a host or a spread there is nothing to build a mask from, so later
    // objects draw unmasked by this stencil.
    const CPtr<O2DPolyCurve> outline = stencil.GetStencilOutline();
    const CObjectHost* const host = object.GetHost();
    if (!outline || !host || !host->GetSpread())
        return;
    // Even-odd over the pages with the outline inside: what comes later shows only outside the stencil.
    CPtr<O2DPolyCurve> area = MakePtr<O2DPolyCurve>();
    area->AddRect(host->GetSpreadPagesRect());
    for (int i = 0; i < outline->GetSize(); ++i)
        area->Add(outline->GetAt(i));
    m_target.PushClipArea(asClipCurves(*area), OrvexGDI::RenderTargetClipAreaOptions());
    // Recorded together with the push, so the list length stays equal to the number of masks to
    // pop.
    m_pushedAreas.push_back(area);
}

O2DPolyPolyCurve CurveClippedRender::asClipCurves(const O2DPolyCurve& area)
{
    O2DPolyPolyCurve curves;
    curves.Add(area);
    return curves;
}

bool CurveClippedRender::needsOwnClip(CBaseDo& object) const
{
    const CRect bounds = object.GetRenderBounds();
    // The overlap of both rectangles: bounds 0..100 against a clip of 50..200 give 50..100,
    // neither empty nor equal to the bounds, so the object is clipped.
    const CRect common(std::max(bounds.left, m_clipRect.left), std::max(bounds.top, m_clipRect.top),
                       std::min(bounds.right, m_clipRect.right), std::min(bounds.bottom, m_clipRect.bottom));
    // Wholly outside the rectangle draws nothing visible anyway; wholly inside draws the same without the clip.
    return !common.IsRectEmpty() && common != bounds;
}

void CurveClippedRender::Render(OrvexGDI::RenderTargetContext* context)
{
    if (!context)
        return;
    const std::lock_guard lock(m_lock);
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (context->IsAborting())
            break;
        if (!object)
            continue;
        if (IStencilShape* stencil = AsStencilShape(object.get()))
            drawStencil(*object, *stencil, context);
        const bool clipped = m_clip && needsOwnClip(*object);
        if (clipped)
            m_target.PushClipRect(m_clipRect);
        object->DrawToContext(context);
        if (clipped)
            m_target.PopClipArea();
    }
}
