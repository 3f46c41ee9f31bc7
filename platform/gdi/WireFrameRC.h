#pragma once
// CWireFrameRC: a bitmap context that shows only the outlines: every shape stroked one device pixel wide in
// black, no fills, pictures as their frames.
#include "platform/gdi/BitmapRC.h"

namespace OrvexGDI {

class CWireFrameRC : public CBitmapRC {
protected:
    bool IsWireFrame() const override { return true; }
};

} // namespace OrvexGDI

using OrvexGDI::CWireFrameRC;
