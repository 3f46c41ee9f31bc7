#pragma once
// InsertSymbol: one symbol picked in the Insert Symbol dialog: a character of a face, or a bare glyph of it.
#include "platform/kernel/Ptr.h"

#include <QString>

namespace Lettrix {
class CGlyphAttsDelta;
}

struct InsertSymbol {
    char16_t character = 0;   // 0 for a bare glyph
    int glyphIndex = -1;      // -1 when not known
    QString faceName;

    bool operator==(const InsertSymbol&) const = default;
    // Whether there is anything to insert: a character, or a glyph by its index.
    bool IsValid() const { return character != 0 || glyphIndex >= 0; }
    // The font the symbol is drawn in, as a glyph delta: the face, the default character set and embedded clip
    // precision.
    CPtr<Lettrix::CGlyphAttsDelta> MakeFontDelta() const;
};
