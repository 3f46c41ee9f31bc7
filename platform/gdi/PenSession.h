#pragma once
// CPenSession: the pen of a stack for one scope; the stack's pen is restored when it ends.
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CPenSession {
public:
    CPenSession(CRenderContextStack& stack, CPtr<CGDIPen> pen) : m_stack(stack) { m_stack.PushPen(std::move(pen)); }
    // A pen of copies of the fill, the transparency and the line style (null draws no line).
    CPenSession(CRenderContextStack& stack, const CFill* fill, const CFill* transparency, const CLineStyle* style)
        : CPenSession(stack, style ? MakePtr<CGDIPen>(fill, transparency, style) : CGDIPen::GetNull()) {}
    ~CPenSession() { m_stack.PopPen(); }
    CPenSession(const CPenSession&) = delete;
    CPenSession& operator=(const CPenSession&) = delete;

private:
    CRenderContextStack& m_stack;
};

} // namespace OrvexGDI

using OrvexGDI::CPenSession;
