#pragma once
// SymbolGlyphFace: draws single glyphs of one font list entry through Cairo, by glyph index, sized by the
// height of a text line in pixels (ascent plus descent), as the symbol grids size their characters.
#include "controls/SymbolFontList.h"
#include "platform/kernel/Ptr.h"

#include <QColor>
#include <QRectF>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

class SymbolGlyphFace {
public:
    explicit SymbolGlyphFace(const FontListItem& item);
    ~SymbolGlyphFace();
    SymbolGlyphFace(const SymbolGlyphFace&) = delete;
    SymbolGlyphFace& operator=(const SymbolGlyphFace&) = delete;

    bool IsValid() const { return m_face != nullptr; }
    const FontListItem& GetItem() const { return m_item; }
    // The glyph of a character; 0 when the face has none.
    unsigned GlyphOf(char32_t ch) const;
    // The glyph's advance in pixels for a line height in pixels.
    double Advance(cairo_t* cr, unsigned glyph, double lineHeight) const;
    // Draws the glyph centred in cell on its advance and the line height.
    void Draw(cairo_t* cr, unsigned glyph, double lineHeight, const QRectF& cell, const QColor& colour) const;

private:
    double emOf(double lineHeight) const;
    void select(cairo_t* cr, double lineHeight) const;

    FontListItem m_item;
    CPtr<OCFontFace> m_shared;
    cairo_font_face_t* m_face = nullptr;
};
