#pragma once
// CUndoGlyphAtts: the attribute sets of a range of glyphs, kept so that a change of attributes can be put back.
#include "platform/kernel/Ptr.h"

#include <vector>

namespace Lettrix {

class CGlyphAtts;
class CLogRange;

class CUndoGlyphAtts {
public:
    // Keeps the set of every glyph in range.
    void StoreRange(const CLogRange& range);
    // Gives the kept sets back to the glyphs of range, in order. When range has another length, the common
    // part is restored, the mismatch reported and false returned.
    bool RestoreRange(const CLogRange& range) const;
    int size() const { return static_cast<int>(m_atts.size()); }

private:
    std::vector<CPtr<CGlyphAtts>> m_atts;
};

} // namespace Lettrix
