#pragma once
// The shaped form of one paragraph: its glyphs split into runs of one face, size, feature set, script and bidi
// level, each shaped by HarfBuzz; per logical glyph its advance, bidi level, break opportunity and metrics. A
// layout keeps these per paragraph and shapes a paragraph again only when its glyphs or attributes change.
#include "platform/fonts/FontFace.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/Glyph.h"

#include <cstdint>
#include <vector>

namespace Lettrix {

class CParagraph;
class CParaAtts;

// One shaped glyph of a cluster: its id and where it sits from the cluster's left edge (y down).
struct ShapedPiece {
    unsigned glyph = 0;
    double dx = 0.0;
    double dy = 0.0;
    double advance = 0.0;
};

// The glyphs that stand for a stretch of characters that shaping keeps together (a ligature, a conjunct, a
// base with its marks), in display order.
struct ShapedCluster {
    int first = 0;    // paragraph offset of its first logical glyph
    int count = 1;    // logical glyphs it covers
    std::vector<ShapedPiece> pieces;
    const OCFontFace* face = nullptr;
    double size = 0.0;
    bool rtl = false;
};

struct ShapedGlyphInfo {
    double advance = 0.0;      // its share of its cluster's width (letter spacing included)
    double ascent = 0.0;       // of its face at its size
    double descent = 0.0;
    double lineGap = 0.0;
    double shift = 0.0;        // script displacement (superscript negative)
    double underlineOffset = 0.0;
    double underlineThickness = 0.0;
    double strikeOffset = 0.0;
    double strikeThickness = 0.0;
    int cluster = -1;          // none for separators
    std::uint8_t level = 0;    // bidi embedding level
    bool breakBefore = false;  // a line may start here
    bool space = false;        // white space that hangs at a line's end
    bool hidden = false;
};

struct ShapedParagraph {
    std::vector<CGlyph> glyphs;         // what was shaped (to tell whether the paragraph changed)
    CPtr<CParaAtts> atts;
    std::vector<ShapedGlyphInfo> info;  // per glyph, the end glyph included
    std::vector<ShapedCluster> clusters;
    std::vector<CPtr<OCFontFace>> faces;   // the faces clusters point to, kept alive
    std::uint8_t baseLevel = 0;

    // Whether para still holds what was shaped.
    bool Matches(const CParagraph& para, bool showHidden) const;
    bool showHidden = false;
};

// Shapes a paragraph (hidden glyphs take no width unless showHidden).
ShapedParagraph ShapeParagraph(const CParagraph& para, bool showHidden);

} // namespace Lettrix
