#include "view/CurveClippedRender.h"

#include "objects/BaseDo.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DPolyCurve.h"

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

bool CurveClippedRender::needsOwnClip(CBaseDo& object) const
{
    const CRect bounds = object.GetRenderBounds();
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
        // Stencil objects, when there are any, pop the areas pushed so far, draw, push them again and add the
        // area they mask with: here, before the object's own clip.
        const bool clipped = m_clip && needsOwnClip(*object);
        if (clipped)
            m_target.PushClipRect(m_clipRect);
        object->DrawToContext(context);
        if (clipped)
            m_target.PopClipArea();
    }
}
