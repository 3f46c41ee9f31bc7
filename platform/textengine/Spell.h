#pragma once
// CSpell: the spelling hook a root calls while it checks text (the program's checker implements it). The engine
// walks each paragraph that holds unchecked glyphs (status 0): it skips to a word start, asks for the word's
// range and whether it is correct, and marks its glyphs correct (1) or misspelt (2); ignored glyphs (3) keep
// their status.
#include "platform/kernel/RefCount.h"
#include "platform/textengine/LogPos.h"

namespace Lettrix {

class CSpell : public virtual Kernel::CRefCount {
public:
    // Spell status of glyphs (GlyphInt 17).
    enum Status : int { Unchecked = 0, Correct = 1, Misspelt = 2, Ignored = 3 };

    // The word around pos (empty when there is none).
    virtual CLogRange GetWordRange(const CLogPos& pos) = 0;
    // pos moved forward to the next word start, never past end.
    virtual CLogPos SkipToWordStart(const CLogPos& pos, const CLogPos& end) = 0;
    virtual bool IsWordRangeCorrect(const CLogRange& range) = 0;

    // Whether every glyph of the range has the status (false for an empty range).
    static bool IsStatusSetAll(const CLogRange& range, int status);

protected:
    ~CSpell() override = default;
};

} // namespace Lettrix
