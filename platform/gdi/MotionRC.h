#pragma once
// CMotionRC: the render context of motion output (movies and animations). It takes each frame's objects as
// placements in a timeline rather than pixels, so the drawing of a frame tells it apart from other contexts:
// the frame's key camera reaches it first.
#include "platform/gdi/RenderContext.h"

namespace OrvexGDI {

class CMotionRC : public CRenderContext {
public:
    ~CMotionRC() override;

protected:
    CMotionRC();
};

} // namespace OrvexGDI

using OrvexGDI::CMotionRC;
