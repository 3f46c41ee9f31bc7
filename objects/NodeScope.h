/*
 * Pure interface whose implementers answer membership and draw through either a render target
 * context or a context stack.
 */
#pragma once
// CNodeScope: the drawing scope of documents, layers and containers.
#include "platform/kernel/Ptr.h"

class CBaseDo;

namespace OrvexGDI {
class CRenderContextStack;
class RenderTargetContext;
}

class CNodeScope {
public:
    // Virtual, so deleting an implementer through a CNodeScope pointer runs its own destructor.
    virtual ~CNodeScope() = default;
    virtual bool Contains(const CPtr<CBaseDo>& object) const = 0;
    virtual void DrawScope(OrvexGDI::RenderTargetContext* context) = 0;
    virtual void RenderScopeContent(OrvexGDI::RenderTargetContext* context) = 0;
    virtual void DrawScopeContent(OrvexGDI::CRenderContextStack* stack) = 0;
};
