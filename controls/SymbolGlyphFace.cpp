/*
 * Wraps one font list entry in a Cairo font face and draws its glyphs at a size given as a line
 * height. The constructor opens the face for character lookup and names the same file and index to
 * Cairo through a fontconfig pattern, so the indices GlyphOf returns fit the glyphs Draw shows.
 * Advance and Draw both go through select, which turns the line height into an em size.
 */
#include "controls/SymbolGlyphFace.h"

#include "platform/fonts/FontFace.h"

#include <QFile>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

SymbolGlyphFace::SymbolGlyphFace(const FontListItem& item) : m_item(item), m_shared(item.OpenFace())
{
    if (!m_shared)
        return;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray file = QFile::encodeName(m_shared->GetFile());
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.constData()));
    FcPatternAddInteger(pattern, FC_INDEX, m_shared->GetIndex());
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    // Cairo reports failure through an error object, not a null pointer. m_face then stays null,
    // and Advance and Draw return early.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return;
    }
    m_face = face;
}

SymbolGlyphFace::~SymbolGlyphFace()
{
    if (m_face)
        cairo_font_face_destroy(m_face);
}

unsigned SymbolGlyphFace::GlyphOf(char32_t ch) const
{
    return m_shared ? m_shared->GetGlyphIndex(ch) : 0;
}

double SymbolGlyphFace::emOf(double lineHeight) const
{
    const FontListItem::Metrics& metrics = m_item.GetMetrics();
    // Faces whose metrics could not be read are drawn an em to the line.
    if (metrics.height <= 0 || metrics.unitsPerEm <= 0)
        return lineHeight;
    // With a height of 2400 units and 2048 units per em, a line of 24 pixels gives an em of 20.48
    // pixels.
    return lineHeight * metrics.unitsPerEm / metrics.height;
}

void SymbolGlyphFace::select(cairo_t* cr, double lineHeight) const
{
    cairo_set_font_face(cr, m_face);
    cairo_set_font_size(cr, emOf(lineHeight));
}

double SymbolGlyphFace::Advance(cairo_t* cr, unsigned glyph, double lineHeight) const
{
    if (!m_face || lineHeight <= 0)
        return 0.0;
    cairo_save(cr);
    select(cr, lineHeight);
    cairo_glyph_t g {glyph, 0.0, 0.0};
    cairo_text_extents_t extents {};
    cairo_glyph_extents(cr, &g, 1, &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

void SymbolGlyphFace::Draw(cairo_t* cr, unsigned glyph, double lineHeight, const QRectF& cell,
                           const QColor& colour) const
{
    if (!m_face || lineHeight <= 0)
        return;
    const double advance = Advance(cr, glyph, lineHeight);
    const FontListItem::Metrics& metrics = m_item.GetMetrics();
    // The distance from the top of the line to the baseline; without a height to go by, 0.8 of the
    // line is assumed.
    const double ascent = metrics.height > 0 ? lineHeight * metrics.ascent / metrics.height : lineHeight * 0.8;
    cairo_save(cr);
    select(cr, lineHeight);
    cairo_set_source_rgba(cr, colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    // Cairo places a glyph by its origin on the baseline, hence the added ascent. An advance of 10
    // in a cell 36 wide starts 13 pixels from the left.
    cairo_glyph_t g {glyph, cell.left() + (cell.width() - advance) / 2.0,
                     cell.top() + (cell.height() - lineHeight) / 2.0 + ascent};
    cairo_show_glyphs(cr, &g, 1);
    cairo_restore(cr);
}
