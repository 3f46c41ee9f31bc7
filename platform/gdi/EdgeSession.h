#pragma once
// CEdgeSession: the edge line of a stack for one scope, drawn between fill and pen.
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CEdgeSession {
public:
    CEdgeSession(CRenderContextStack& stack, CPtr<CGDIPen> edge) : m_stack(stack) { m_stack.PushEdge(std::move(edge)); }
    // An edge of copies of the fill, the transparency and the edge line style (null draws no edge).
    CEdgeSession(CRenderContextStack& stack, const CFill* fill, const CFill* transparency, const CLineStyle* edge)
        : CEdgeSession(stack, edge ? MakePtr<CGDIPen>(fill, transparency, edge) : CGDIPen::GetNull()) {}
    ~CEdgeSession() { m_stack.PopEdge(); }
    CEdgeSession(const CEdgeSession&) = delete;
    CEdgeSession& operator=(const CEdgeSession&) = delete;

private:
    CRenderContextStack& m_stack;
};

} // namespace OrvexGDI

using OrvexGDI::CEdgeSession;
