#pragma once
// CFontSession: the font of a stack for one scope; the stack's font is restored when it ends.
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CFontSession {
public:
    CFontSession(CRenderContextStack& stack, CPtr<CGDIFont> font) : m_stack(stack) { m_stack.PushFont(std::move(font)); }
    CFontSession(CRenderContextStack& stack, const LOGFONTW& font)
        : CFontSession(stack, MakePtr<CGDIFont>(font)) {}
    ~CFontSession() { m_stack.PopFont(); }
    CFontSession(const CFontSession&) = delete;
    CFontSession& operator=(const CFontSession&) = delete;

private:
    CRenderContextStack& m_stack;
};

} // namespace OrvexGDI

using OrvexGDI::CFontSession;
