#pragma once
// CRenderContext: the render-context stack that concrete contexts (bitmap, alpha bitmap) derive from.
#include "platform/gdi/RenderContextStack.h"

namespace OrvexGDI {

class CRenderContext : public CRenderContextStack {
protected:
    CRenderContext() = default;
};

} // namespace OrvexGDI

using OrvexGDI::CRenderContext;
