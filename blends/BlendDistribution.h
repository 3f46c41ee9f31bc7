#pragma once
// Where the pieces of a blend go when it is spread over consecutive spreads: every key object and every step
// becomes an object of its own, one spread further on for each step along the blend.
#include "platform/kernel/Ptr.h"

#include <optional>
#include <vector>

class CBaseDo;
class CBlendDo;

namespace BlendDistribution {

// A piece to place: a copy of source goes offset spreads after the blend's own.
struct Piece {
    int offset = 0;
    CPtr<CBaseDo> source;
};

// The spread offset of each key object, in child order: the longest way to it along the groups, one spread per
// step and one for the key itself; key object 0 stays at 0. None when the groups run in a circle.
std::optional<std::vector<int>> KeyOffsets(const CBlendDo& blend);
// Every piece in placing order, the steps made first where they are due: each key object in child order, then the steps of each group leaving it and
// copies of the group's end object on the spreads a longer way leaves empty. Empty when KeyOffsets has none.
std::vector<Piece> Pieces(CBlendDo& blend);

} // namespace BlendDistribution
