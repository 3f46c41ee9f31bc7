/*
 * Keeps one drawing's target, abort flag and options together; the abort flag is non-null from
 * construction on, while the target may be null.
 */
#include "platform/gdi/RenderTargetContext.h"

namespace OrvexGDI {

RenderTargetContext::RenderTargetContext(CPtr<IRenderTarget> target, CPtr<AbortFlag> abort)
    : m_target(std::move(target))
    , m_abort(abort ? std::move(abort) : MakePtr<AbortFlag>())
{
}

RenderTargetContext::~RenderTargetContext() = default;

bool RenderTargetContext::IsAborting() const
{
    return m_abort->IsSet() || (m_target && m_target->IsAborting());
}

CPtr<RenderTargetContext> RenderTargetContext::Clone() const
{
    // The copy shares the abort flag, so setting it stops both.
    CPtr<RenderTargetContext> copy = MakePtr<RenderTargetContext>(m_target, m_abort);
    copy->m_mode = m_mode;
    copy->m_pictureBoxes = m_pictureBoxes;
    return copy;
}

} // namespace OrvexGDI
