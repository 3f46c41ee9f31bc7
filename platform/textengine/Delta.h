#pragma once
// Lettrix::Delta: counted deltas made in one call: one entry, all of a full set, or the entries in which a
// newer full set differs from an older one (Delta(old, new) is then the inverse of Delta(new, old)).
#include "platform/textengine/AttsDelta.h"

namespace Lettrix {

class CGlyphAttsFlat;
class CParaAttsFlat;

template <KindOfSide<true> K>
CPtr<CGlyphAttsDelta> Delta(K kind, typename KindSlot<K>::ValueType value)
{
    auto delta = CGlyphAttsDelta::Make();
    delta->Add(kind, value);
    return delta;
}

template <KindOfSide<false> K>
CPtr<CParaAttsDelta> Delta(K kind, typename KindSlot<K>::ValueType value)
{
    auto delta = CParaAttsDelta::Make();
    delta->Add(kind, value);
    return delta;
}

CPtr<CGlyphAttsDelta> Delta(const CGlyphAttsFlat& flat);
CPtr<CGlyphAttsDelta> Delta(const CGlyphAttsFlat& newer, const CGlyphAttsFlat& older);
CPtr<CParaAttsDelta> Delta(const CParaAttsFlat& flat);
CPtr<CParaAttsDelta> Delta(const CParaAttsFlat& newer, const CParaAttsFlat& older);

} // namespace Lettrix
