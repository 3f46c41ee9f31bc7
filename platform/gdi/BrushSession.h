#pragma once
// CBrushSession: the brush of a stack for one scope; the stack's brush is restored when it ends.
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CBrushSession {
public:
    CBrushSession(CRenderContextStack& stack, CPtr<CGDIBrush> brush) : m_stack(stack) { m_stack.PushBrush(std::move(brush)); }
    // A brush of copies of the fill and transparency (either may be null).
    CBrushSession(CRenderContextStack& stack, const CFill* fill, const CFill* transparency)
        : CBrushSession(stack, MakePtr<CGDIBrush>(fill, transparency)) {}
    ~CBrushSession() { m_stack.PopBrush(); }
    CBrushSession(const CBrushSession&) = delete;
    CBrushSession& operator=(const CBrushSession&) = delete;

private:
    CRenderContextStack& m_stack;
};

} // namespace OrvexGDI

using OrvexGDI::CBrushSession;
