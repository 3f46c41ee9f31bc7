#pragma once
// CTransformSession: t applies first, then the stack's current transform, for one scope.
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CTransformSession {
public:
    CTransformSession(CRenderContextStack& stack, const O2DLtGeneral& t) : m_stack(stack) { m_stack.PushWorldTransform(t); }
    ~CTransformSession() { m_stack.PopWorldTransform(); }
    CTransformSession(const CTransformSession&) = delete;
    CTransformSession& operator=(const CTransformSession&) = delete;

private:
    CRenderContextStack& m_stack;
};

} // namespace OrvexGDI

using OrvexGDI::CTransformSession;
