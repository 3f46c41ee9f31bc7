#pragma once
// Text placed for drawing: glyphs of one font along a baseline, in the font's layout units, and where they go
// in world units. Text without glyph ids is shaped with the font's shared face (kerning, ligatures, joined and
// reordered scripts); glyph ids the caller gives (the text engine's shaping) are drawn as they come. Brings in
// cairo.h: include from sources only.
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cairo.h>

#include <vector>

namespace OrvexGDI {
class CGDIFont;
struct CTextClusters;
}

namespace OrvexGDI::detail {

// The key under which a font's Cairo face carries the shared face it was made from (an OCFontFace, counted by
// the Cairo face).
extern const cairo_user_data_key_t kSharedFaceKey;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom, Baseline };

struct TextRun {
    std::vector<cairo_glyph_t> glyphs;   // layout units, from the baseline origin
    double x = 0.0;                      // baseline origin, world units
    double y = 0.0;
    double scale = 1.0;                  // world units per layout unit
    double width = 0.0;                  // advance of the whole run, world units
    double ascent = 0.0;
    double descent = 0.0;
    // The characters behind the glyphs, cluster by cluster (empty when not known): shown as text with them.
    QByteArray utf8;
    std::vector<cairo_text_cluster_t> clusters;
    cairo_text_cluster_flags_t clusterFlags = cairo_text_cluster_flags_t(0);
};

// count glyphs: the caller's glyph ids when glyphs is given (count of them), else the characters of text.
// advances (world units, one per glyph) replace the font's where given. clusters (may be null) tell the
// characters behind the caller's glyphs; text shaped here carries its own.
TextRun LayoutText(const CGDIFont& font, double x, double y, const QString& text, const WORD* glyphs,
                   const int* advances, int count, const CTextClusters* clusters = nullptr);
// Moves the run so that its box sits on (x, y) as the alignment says.
void AlignRun(TextRun& run, double x, double y, HAlign h, VAlign v);
// The run's box: advance across, ascent above and descent below the baseline; rounded outwards.
CRect RunBox(const TextRun& run);
// Appends the glyph outlines in world units (the context's matrix maps world units to the device); for a face of
// colour glyphs, which have none, the boxes of their pictures.
void AppendRun(cairo_t* cr, const CGDIFont& font, const TextRun& run);
// Shows the glyphs with the current source, worldToDevice mapping world units to the device: PDF and SVG
// surfaces keep them as text in the font, image surfaces draw the same outlines. Colour glyphs (emoji) are
// painted as their pictures in their own colours on every surface, the source left aside.
void ShowRun(cairo_t* cr, const CGDIFont& font, const TextRun& run, const cairo_matrix_t& worldToDevice);
// Whether the font's glyphs are colour pictures: such text is shown (ShowRun), never filled as outlines.
bool HasColourGlyphs(const CGDIFont& font);

// Lines of text for a box: split at line breaks, and at spaces where a line would be wider than width.
QStringList WrapLines(const CGDIFont& font, const QString& text, double width);

} // namespace OrvexGDI::detail
