#pragma once
// IStencilShape: what drawing a layer asks of a stencil object. A "Stencil" masks everything drawn after it in
// the same layer (or isolated group) with its outline; a "Punch" is drawn but masks nothing.
#include "platform/kernel/Ptr.h"

class CBaseDo;
class O2DPolyCurve;

class IStencilShape {
public:
    enum Kind { Stencil = 0, Punch = 1 };

    virtual ~IStencilShape() = default;
    virtual int GetStencilKind() const = 0;
    // The outline as placed on the spread; null when it has none.
    virtual CPtr<O2DPolyCurve> GetStencilOutline() const = 0;
};

// The object's stencil part; null for null and for any other object.
IStencilShape* AsStencilShape(CBaseDo* object);
