#pragma once
// OCFontFace: one face of a font file, opened with FreeType and shared per process by (file, face index,
// synthetic bold, synthetic italic). It answers metrics in font units, the Unicode cmap, advances and glyph
// outlines, and holds the HarfBuzz font that shapes with it. Counted; every method may be called from any thread
// (FreeType calls take the face's own lock; the shaping font is read-only once made).
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

typedef struct hb_font_t hb_font_t;

// Vertical metrics of a face in font units, y up (descent and positions below the baseline are negative where
// the font says so; ascent and descent here are both positive distances).
struct OCFaceMetrics {
    int unitsPerEm = 1000;
    int ascent = 800;             // above the baseline
    int descent = 200;            // below the baseline
    int lineGap = 0;              // extra space between lines the font asks for
    int underlinePosition = -100; // centre of the underline, negative below the baseline
    int underlineThickness = 50;
    int strikePosition = 250;     // centre of the strike-out line, above the baseline
    int strikeThickness = 50;
};

// A glyph drawn as a picture of its own colours (an emoji face's): premultiplied 0xAARRGGBB pixels, rows from
// the top, at pixelsPerEm pixels to the em; its top-left corner lies left pixels right of the glyph's origin and
// top pixels above the baseline.
struct OCColourGlyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    double pixelsPerEm = 0.0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
};

// A glyph's outline as closed contours of lines and cubic curves (quadratic parts raised exactly), in the units
// it was asked in, y down, the glyph's origin on the baseline at (0, 0).
struct OCGlyphOutline {
    enum class Op : std::uint8_t { MoveTo, LineTo, CubicTo, Close };
    struct Point {
        double x = 0.0;
        double y = 0.0;
        bool operator==(const Point&) const = default;
    };
    std::vector<Op> ops;
    std::vector<Point> points;   // one per MoveTo and LineTo, three per CubicTo, none for Close

    bool empty() const { return ops.empty(); }
};

class OCFontFace : public Kernel::CRefCount {
public:
    // Create: the shared face; null when the file is missing or FreeType refuses it (also later calls, until the
    // file changes).
    static CPtr<OCFontFace> Open(const QString& file, int index = 0, bool syntheticBold = false,
                                 bool syntheticItalic = false);
    ~OCFontFace() override;
    OCFontFace(const OCFontFace&) = delete;
    OCFontFace& operator=(const OCFontFace&) = delete;

    // Identity
    const QString& GetFile() const { return m_file; }
    int GetIndex() const { return m_index; }
    const QString& GetFamily() const { return m_family; }
    const QString& GetStyle() const { return m_style; }
    // Family and style, the style left out when regular.
    QString GetFullName() const;
    int GetWeight() const { return m_weight; }   // the face's own weight, 100..900
    bool IsItalic() const { return m_italic; }
    bool IsSyntheticBold() const { return m_syntheticBold; }
    bool IsSyntheticItalic() const { return m_syntheticItalic; }
    // Whether the face has a Unicode cmap (the one characters go through when it has).
    bool HasUnicodeMap() const { return m_unicode; }
    // Whether the face maps characters through a symbol cmap (U+F020..U+F0FF) rather than Unicode.
    bool IsSymbolFont() const { return m_symbol; }
    // The OS/2 table's PANOSE classification; all zero when the face has none.
    const std::array<std::uint8_t, 10>& GetPanose() const { return m_panose; }

    // Metrics
    const OCFaceMetrics& GetMetrics() const { return m_metrics; }
    int GetGlyphCount() const { return m_glyphCount; }
    // The glyph for a character (0 when the face has none); a symbol font also answers its U+F0xx code points
    // for the characters 0x20..0xFF.
    unsigned GetGlyphIndex(char32_t ch) const;
    // Every (character, glyph) pair of the face's Unicode cmap, by character.
    std::vector<std::pair<char32_t, unsigned>> GetCharacterMap() const;
    // Horizontal advance in font units; 0 for a glyph the face lacks. Synthetic bold thickens strokes without
    // widening advances, so that shaping and metrics agree.
    int GetAdvance(unsigned glyph) const;
    // Left side bearing and ink width in font units (the A and B of an A+B+C advance).
    std::pair<int, int> GetHorizontalInk(unsigned glyph) const;

    // Outlines: the glyph's outline for an em of |emSize| units, synthetic bold and slant applied. Empty for a
    // blank glyph or one the face lacks.
    OCGlyphOutline GetOutline(unsigned glyph, double emSize) const;
    // Whether the face draws its glyphs as colour pictures (an emoji face), which have no outlines.
    bool HasColourGlyphs() const { return m_colour; }
    // The glyph's colour picture at the face's largest size; empty for a face without colour glyphs or a blank
    // glyph.
    OCColourGlyph GetColourGlyph(unsigned glyph) const;

    // Shaping: HarfBuzz's font over the same face, scaled to units per em.
    hb_font_t* GetShapingFont() const { return m_shaping; }
    // Whether the face's substitution table offers the OpenType feature (four letters as one number, the first
    // letter in the top byte, as OCFontFeature::Tag makes it).
    bool HasSubstitutionFeature(std::uint32_t tag) const;

    // The slant synthetic italic gives a face: the shear of x by y.
    static constexpr double kSyntheticSlant = 0.2;

private:
    struct OpenTag {};
    struct FreeTypeFace;

public:
    // Only Open makes faces (the tag is private).
    OCFontFace(OpenTag, QString file, int index, bool syntheticBold, bool syntheticItalic);

private:
    bool Load();

    QString m_file;
    int m_index = 0;
    bool m_syntheticBold = false;
    bool m_syntheticItalic = false;
    QString m_family;
    QString m_style;
    int m_weight = 400;
    bool m_italic = false;
    bool m_symbol = false;
    bool m_unicode = false;
    bool m_colour = false;
    int m_glyphCount = 0;
    std::array<std::uint8_t, 10> m_panose {};
    OCFaceMetrics m_metrics;
    std::unique_ptr<FreeTypeFace> m_ft;   // its own lock guards every FreeType call
    hb_font_t* m_shaping = nullptr;
};
