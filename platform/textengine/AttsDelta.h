#pragma once
// Sparse changes of paragraph and glyph attributes, counted. For now they carry no attributes: the engine's
// attribute sets take their place here, and until then the only users (the preferences' text-style keys) just
// hold them and hand them on.
#include "platform/kernel/RefCount.h"

namespace Lettrix {

class CParaAttsDelta : public virtual Kernel::CRefCount {
public:
    ~CParaAttsDelta() override = default;
};

class CGlyphAttsDelta : public virtual Kernel::CRefCount {
public:
    ~CGlyphAttsDelta() override = default;
};

} // namespace Lettrix
