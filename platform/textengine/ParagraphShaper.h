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

class CFieldExpander;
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
// base with its marks): pieces [pieceBegin, pieceBegin + pieceCount) of the paragraph, in display order.
struct ShapedCluster {
    int first = 0;    // paragraph offset of its first logical glyph
    int count = 1;    // logical glyphs it covers
    int pieceBegin = 0;
    int pieceCount = 0;
    const OCFontFace* face = nullptr;
    double size = 0.0;
    bool rtl = false;
};

// Metrics of a face at a size, shared by the glyphs of one shaping run.
struct ShapedMetrics {
    double ascent = 0.0;
    double descent = 0.0;
    double lineGap = 0.0;
    double shift = 0.0;        // script displacement (superscript negative)
    double underlineOffset = 0.0;
    double underlineThickness = 0.0;
    double strikeOffset = 0.0;
    double strikeThickness = 0.0;
};

// A glyph as it was shaped, without a count on its set: the shaped paragraph holds each of its sets once
// (copying a paragraph's glyphs with a count each cost about as much as shaping them).
struct ShapedGlyph {
    CGlyphAtts* atts = nullptr;
    char32_t code = 0;
    std::uint32_t index = 0;
    CGlyph::Kind kind = CGlyph::Char;

    CGlyph::Kind GetKind() const { return kind; }
    char32_t GetChar() const { return code; }
    std::uint32_t GetGlyphIndex() const { return index; }
    CGlyphAtts* GetAtts() const { return atts; }
    bool IsParagraphEnd() const { return kind == CGlyph::ParaEnd || kind == CGlyph::StoryEnd; }
    bool IsSeparator() const { return kind != CGlyph::Char && kind != CGlyph::GlyphIndex; }
    // The same glyph with the same set.
    bool Is(const CGlyph& g) const
    {
        return kind == g.GetKind() && code == g.GetChar() && index == g.GetGlyphIndex() && atts == g.GetAtts().get();
    }
};

struct ShapedGlyphInfo {
    double advance = 0.0;      // its share of its cluster's width (letter spacing included)
    int cluster = -1;          // none for separators
    std::uint16_t metrics = 0; // into ShapedParagraph::metrics
    std::uint8_t level = 0;    // bidi embedding level
    bool breakBefore : 1 = false;  // a line may start here
    bool space : 1 = false;        // white space that hangs at a line's end
    bool hidden : 1 = false;
    bool dropCap : 1 = false;      // part of a cap the layout places itself, out of the line's flow
};

struct ShapedParagraph {
    std::vector<ShapedGlyph> glyphs;    // what was shaped (to tell whether the paragraph changed)
    std::vector<CPtr<CGlyphAtts>> heldAtts;   // every set glyphs and original point to, once each
    CPtr<CParaAtts> atts;
    std::vector<ShapedGlyphInfo> info;  // per glyph, the end glyph included
    const ShapedMetrics& MetricsOf(int glyph) const { return metrics[info[std::size_t(glyph)].metrics]; }
    std::pair<const ShapedPiece*, const ShapedPiece*> PiecesOf(const ShapedCluster& c) const
    {
        return {pieces.data() + c.pieceBegin, pieces.data() + c.pieceBegin + c.pieceCount};
    }
    std::vector<ShapedCluster> clusters;
    std::vector<ShapedPiece> pieces;
    std::vector<ShapedMetrics> metrics;
    std::vector<CPtr<OCFontFace>> faces;   // the faces clusters point to, kept alive
    std::uint8_t baseLevel = 0;

    // Whether para still holds what was shaped.
    bool Matches(const CParagraph& para, bool showHidden) const;
    bool showHidden = false;

    // Formatting composition gives the paragraph's first glyphs (initial words, a drop cap): glyphs then holds the
    // sets shaped with, original the paragraph's own glyphs, composedAtts the replaced sets by offset.
    std::vector<ShapedGlyph> original;
    std::vector<std::pair<int, CPtr<CGlyphAtts>>> composedAtts;
    // The drop cap (ParaInt 12 as composed: 0 none, 1 dropped, 2 raised) over glyphs [0, dropCapEnd); a cap that
    // hangs in the margin or drops takes no width in its line, and dropCapWidth is what it would have taken.
    int dropCap = 0;
    int dropCapLines = 1;
    int dropCapEnd = 0;
    double dropCapWidth = 0.0;
    double dropCapDescent = 0.0;
};

// Shapes a paragraph (hidden glyphs take no width unless showHidden); an expander that changes glyph sets gives
// every glyph the set it answers.
ShapedParagraph ShapeParagraph(const CParagraph& para, bool showHidden, const CFieldExpander* expander = nullptr);

// A list label shaped in its set: glyphs from the label's left end on the baseline.
struct ShapedLabel {
    std::vector<ShapedPiece> pieces;
    CPtr<OCFontFace> face;
    double size = 0.0;
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    CPtr<CGlyphAtts> atts;
    QString text;
};
// Shapes label glyphs (characters and glyph indices; number fields already written out as characters).
ShapedLabel ShapeLabel(const std::vector<CGlyph>& label, const CPtr<CGlyphAtts>& atts);

} // namespace Lettrix
