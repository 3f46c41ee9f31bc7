#pragma once
// OCShape: HarfBuzz shaping of one run of text in one face, size, script, direction, language and feature set.
// Thread-safe: runs may be shaped on several threads at once, on the same face too.
#include "platform/fonts/FontFace.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class OCTextDirection { Auto, LeftToRight, RightToLeft };

// An OpenType feature switched for part or all of a run: value 0 off, 1 on, n > 1 alternate n.
struct OCFontFeature {
    std::uint32_t tag = 0;          // four characters, the first in the high byte ('liga')
    std::uint32_t value = 1;
    unsigned start = 0;             // UTF-16 offsets into the run's text; the default covers the whole run
    unsigned end = ~0u;

    // Parses "liga", "-kern", "kern=0", "aalt=2", "ss01[3:5]"; none for a malformed string.
    static std::optional<OCFontFeature> FromString(const QString& text);
    static constexpr std::uint32_t Tag(char a, char b, char c, char d)
    {
        return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16
               | std::uint32_t(std::uint8_t(c)) << 8 | std::uint8_t(d);
    }
};

struct OCShapeRun {
    QString text;                   // the run with its context (a paragraph, say)
    int start = 0;                  // the run within text, in UTF-16 units; length -1 = to the end
    int length = -1;
    QString script;                 // ISO 15924 ("Latn", "Arab", "Deva"); empty = from the text
    OCTextDirection direction = OCTextDirection::Auto;   // Auto = the script's own direction
    QString language;               // BCP 47 ("en", "ar", "hi"); empty = none
    CPtr<OCFontFace> face;
    double size = 0.0;              // the em in the caller's units
    std::vector<OCFontFeature> features;
};

// One shaped glyph, in the caller's units with y down. Glyphs come in display order (a right-to-left run's
// first glyph is its leftmost); the cluster is the UTF-16 offset into the run's text of the first character
// the glyph stands for.
struct OCShapedGlyph {
    unsigned glyph = 0;
    int cluster = 0;
    double xAdvance = 0.0;
    double yAdvance = 0.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
};

// The shaped glyphs of the run; empty for an empty run, a run without a face or a size of 0 or less.
std::vector<OCShapedGlyph> OCShape(const OCShapeRun& run);
// The same into glyphs (replacing what it held), for a caller that shapes many runs with one vector.
void OCShape(const OCShapeRun& run, std::vector<OCShapedGlyph>& glyphs);
