/*
 * Joins the drawing options to a render target and carries both, with the view and its clipped
 * mode, through copies and clones.
 */
#include "render/DrawContext.h"

#include "platform/gdi/BitmapRenderTarget.h"

CDrawContext::CDrawContext(CPtr<OrvexGDI::IRenderTarget> target, CPtr<OrvexGDI::AbortFlag> abort, CVantilView* view)
    : RenderTargetContext(std::move(target), std::move(abort)), m_view(view)
{
}

CDrawContext::CDrawContext(const CDrawContext& source, OrvexGDI::BitmapRenderTarget* target)
    : CBaseDrawContext(source),
      RenderTargetContext(CPtr<OrvexGDI::IRenderTarget>(target), source.GetAbortFlag()),
      m_view(source.m_view),
      m_clippedModeView(source.m_clippedModeView)
{
    SetRenderingMode(source.GetRenderingMode());
}

void CDrawContext::SetOutputQuality(bool on)
{
    CBaseDrawContext::SetOutputQuality(on);
    SetRenderingMode(on ? 2 : 1);
}

CPtr<OrvexGDI::RenderTargetContext> CDrawContext::Clone() const
{
    CPtr<CDrawContext> copy = MakePtr<CDrawContext>(GetRenderTarget(), GetAbortFlag(), m_view);
    // Assigns the options part alone. This bypasses the virtual SetOutputQuality, so the rendering
    // mode has to be copied separately below.
    static_cast<CBaseDrawContext&>(*copy) = *this;
    copy->SetRenderingMode(GetRenderingMode());
    copy->m_clippedModeView = m_clippedModeView;
    return CPtr<OrvexGDI::RenderTargetContext>(copy.get());
}

const CDrawContext* CDrawContext::From(const OrvexGDI::RenderTargetContext* context)
{
    // A null context, or one of another kind, gives null, so callers have to test the result.
    return dynamic_cast<const CDrawContext*>(context);
}
