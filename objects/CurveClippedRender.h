#pragma once
// CurveClippedRender: draws the objects of a layer (or of a group in solo mode) in stacking order for one pass.
// While its clip rectangle is in use (the view's clipped mode), an object that the rectangle cuts is drawn
// clipped to it; objects wholly inside or wholly outside draw without an extra clip. A stencil masks every
// object drawn after it with its outline (a punch masks nothing); it draws itself free of earlier masks and
// then once more under all of them. Clip areas the renderer keeps pushed for the rest of the list are popped
// when it goes. Callers construct, render once and delete.
#include "platform/common/OCCriticalSection.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <vector>

class CBaseDo;
class IStencilShape;
class O2DPolyCurve;
class O2DPolyPolyCurve;

namespace OrvexGDI {
class IRenderTarget;
class RenderTargetContext;
} // namespace OrvexGDI

class CurveClippedRender {
public:
    // The target and the list must outlive the renderer; the list is not copied.
    CurveClippedRender(OrvexGDI::IRenderTarget& target, const std::vector<CPtr<CBaseDo>>& objects,
                       const CRect& clipRect, bool clip);
    // Pops every clip area still pushed, newest first.
    virtual ~CurveClippedRender();
    CurveClippedRender(const CurveClippedRender&) = delete;
    CurveClippedRender& operator=(const CurveClippedRender&) = delete;

    // Draws the objects in order, holding the renderer's lock for the whole pass; stops between objects as soon
    // as the context aborts.
    virtual void Render(OrvexGDI::RenderTargetContext* context);

private:
    // Whether the object reaches both inside and outside the clip rectangle.
    bool needsOwnClip(CBaseDo& object) const;
    // Draws a stencil free of earlier masks, then, for a masking stencil, keeps its mask pushed for the rest.
    void drawStencil(CBaseDo& object, const IStencilShape& stencil, OrvexGDI::RenderTargetContext* context);
    static O2DPolyPolyCurve asClipCurves(const O2DPolyCurve& area);

    // Clip areas pushed for the rest of the list, in push order.
    std::vector<CPtr<O2DPolyCurve>> m_pushedAreas;
    OrvexGDI::IRenderTarget& m_target;
    const std::vector<CPtr<CBaseDo>>& m_objects;
    CRect m_clipRect;
    bool m_clip;
    OCCriticalSection m_lock;
};
