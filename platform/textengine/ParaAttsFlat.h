#pragma once
// CParaAttsFlat: a full, mutable set of paragraph attributes.
#include "platform/textengine/AttsCore.h"

namespace Lettrix {

class CParaAttsFlat : public TAttsFlatCore<false> {
public:
    int GetLeadingType() const { return Get(ParaIntLeadingType); }
};

} // namespace Lettrix
