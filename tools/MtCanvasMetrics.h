#pragma once
// Sizes of on-canvas controls: handle sizes come from the preferences in device pixels and are turned into the
// tile or world units the controls draw in.
namespace OrvexGDI { class CRenderContextStack; }

namespace MtCanvasMetrics {

// The "Node Size" preference, or 3 when there are no preferences.
int HandleSize();
// A length of device pixels in the active view's tile units (the pixels themselves without an active view).
int ActiveViewPixelsToTile(int pixels);
// A length of device pixels in the context's world units (through the inverse of its current transform).
double ContextPixelsToWorld(const OrvexGDI::CRenderContextStack& context, double pixels);

} // namespace MtCanvasMetrics
