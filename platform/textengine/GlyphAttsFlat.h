#pragma once
// CGlyphAttsFlat: a full, mutable set of glyph attributes (what a style sheet fills and a delta applies to).
#include "platform/textengine/AttsCore.h"
#include "platform/win/LogFont.h"

namespace Lettrix {

class CColorAtt;

class CGlyphAttsFlat : public TAttsFlatCore<true> {
public:
    // The em width: size x relative width, or the absolute width in width mode 1.
    std::int32_t GetAbsWidth() const;
    // Letter spacing in text units, from the relative or the absolute kind as GlyphBoolRelLetterSpace says.
    double GetRelLetterSpace() const { return Get(GlyphFloatRelLetterSpace); }
    double GetLetterSpace() const;
    // The float offsets in text units: x by the em width, y by the size.
    double GetAbsOffsetX() const;
    double GetAbsOffsetY() const;
    std::int32_t GetLanguageCode() const { return Get(GlyphIntLanguage); }
    const CColorAtt* GetFillAtt() const;
    // The set's font as a LOGFONT: face (cut to its 31 characters), height minus the size, weight, italic,
    // underline, strike-out, character set, precisions, quality, pitch and family.
    LOGFONTW GetLogFont() const;
};

} // namespace Lettrix
