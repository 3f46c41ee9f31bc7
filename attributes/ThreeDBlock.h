#pragma once
// The 3-D parameter block as looks and files keep it (a property subtree), read as a parameter set and written
// back from one.
#include "attributes/PropertySubtree.h"
#include "platform/threed/Parameters.h"

namespace ThreeDBlock {

// Defaults for what the block lacks or holds malformed.
O3dApplet::Parameters Read(const CPropertySubtree& block);
CPropertySubtree Write(const O3dApplet::Parameters& parameters);
// The block between a (t = 0) and b (t = 1); a side that is off runs from the neutral set.
CPropertySubtree Tween(bool aOn, const CPropertySubtree* a, bool bOn, const CPropertySubtree* b, double t);

} // namespace ThreeDBlock
