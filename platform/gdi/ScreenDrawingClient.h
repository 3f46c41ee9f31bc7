#pragma once
// ScreenDrawingClient: what the screen drawing engine calls to have a window's picture drawn (the view
// implements it). The engine splits its invalid region into tiles and may draw several tiles at once, so both
// calls can run on several threads at the same time, each with a target of its own.
#include "platform/kernel/Ptr.h"

namespace OrvexGDI {

class AbortFlag;
class IRenderTarget;

class ScreenDrawingClient {
public:
    virtual ~ScreenDrawingClient() = default;

    // Draws what lies behind the objects (desk, pages) into target. The target maps world to window pixels
    // through the engine's view transform and is clipped to the part of one tile that needs drawing. Poll abort
    // between objects and return early once it is set.
    virtual void RenderBackground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>& abort) = 0;
    // Draws the objects into target; as RenderBackground.
    virtual void RenderForeground(const CPtr<IRenderTarget>& target, const CPtr<AbortFlag>& abort) = 0;
};

} // namespace OrvexGDI

using OrvexGDI::ScreenDrawingClient;
