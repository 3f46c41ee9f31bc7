/*
 * Opens font files with FreeType, pairs each with a HarfBuzz font for shaping, and shares one face
 * object for each combination of file, index and synthetic styles. Open looks in a locked cache
 * and runs Load once on a new face; afterwards the const readers serve glyph numbers, advances,
 * outlines and pictures. FreeType keeps one glyph slot and one current size per face, so readers
 * that use it hold the face's own lock from loading a glyph until its data is copied. Measures are
 * in font units, except outlines, which are scaled to the em asked for, and colour glyphs, which
 * are in pixels.
 */
#include "platform/fonts/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <hb-ot.h>
#include <hb.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// FreeType's library object: opening and closing faces must not run at the same time; everything else on a face
// needs only the face's own lock.
struct FreeTypeLibrary {
    std::mutex lock;
    FT_Library library = nullptr;   // guarded by lock for FT_New_Face and FT_Done_Face
    // If this fails the pointer stays null, and Load then refuses every face.
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
};

// Never destroyed: faces held in other objects with static lifetime may be let go at exit after it.
FreeTypeLibrary& FreeTypeGlobal()
{
    static FreeTypeLibrary* library = new FreeTypeLibrary;
    return *library;
}

using FaceKey = std::tuple<QString, int, bool, bool>;

// The faces opened so far, and the files refused with the state they were refused in.
struct FaceCache {
    // Held for the whole of Open, loading included, so two threads asking for the same face cannot
    // open it twice. The library's lock is taken inside it, so nothing may take the two the other
    // way round.
    std::mutex lock;
    std::map<FaceKey, CPtr<OCFontFace>> faces;                         // guarded by lock
    std::map<FaceKey, std::pair<QDateTime, qint64>> refused;            // guarded by lock
};

FaceCache& FaceCacheGlobal()
{
    static FaceCache cache;
    return cache;
}

// Gives the style to show after a family name: empty for the plain ones, so "book" yields nothing,
// while "Light" comes back unchanged.
QString FaceStyleIsRegular(const QString& style)
{
    return style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
                   || style.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0
                   || style.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0
               ? QString()
               : style;
}

// Collects FreeType's outline walk as ours, raising quadratic parts to cubics exactly.
struct OutlineWalk {
    OCGlyphOutline outline;
    // Where the pen stands, in font units; Conic needs it as the start of its curve.
    OCGlyphOutline::Point current;
    // Whether a contour has begun and still lacks its Close.
    bool open = false;

    static OCGlyphOutline::Point P(const FT_Vector* v) { return {double(v->x), double(v->y)}; }

    // FreeType does not announce the end of a contour, so the next move closes the one before;
    // GetOutline closes the last.
    void Move(const FT_Vector* to)
    {
        if (open)
            outline.ops.push_back(OCGlyphOutline::Op::Close);
        outline.ops.push_back(OCGlyphOutline::Op::MoveTo);
        current = P(to);
        outline.points.push_back(current);
        open = true;
    }
    void Line(const FT_Vector* to)
    {
        outline.ops.push_back(OCGlyphOutline::Op::LineTo);
        current = P(to);
        outline.points.push_back(current);
    }
    void Cubic(OCGlyphOutline::Point c1, OCGlyphOutline::Point c2, OCGlyphOutline::Point to)
    {
        outline.ops.push_back(OCGlyphOutline::Op::CubicTo);
        outline.points.push_back(c1);
        outline.points.push_back(c2);
        outline.points.push_back(to);
        current = to;
    }
    void Conic(const FT_Vector* control, const FT_Vector* to)
    {
        // The cubic's controls lie two thirds of the way from each end to the quadratic's control.
        // From (0,0) over (30,60) to (60,0) they are (20,40) and (40,40). The start is copied
        // first because Cubic moves current on.
        const OCGlyphOutline::Point c = P(control), p = P(to), s = current;
        Cubic({s.x + 2.0 / 3.0 * (c.x - s.x), s.y + 2.0 / 3.0 * (c.y - s.y)},
              {p.x + 2.0 / 3.0 * (c.x - p.x), p.y + 2.0 / 3.0 * (c.y - p.y)}, p);
    }
};

// This and the three functions below pass FreeType's callbacks to the walk; returning 0 tells
// FreeType to go on, and anything else would stop the decomposition.
int OutlineMoveTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineWalk*>(user)->Move(to);
    return 0;
}
int OutlineLineTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineWalk*>(user)->Line(to);
    return 0;
}
int OutlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<OutlineWalk*>(user)->Conic(control, to);
    return 0;
}
int OutlineCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    static_cast<OutlineWalk*>(user)->Cubic(OutlineWalk::P(c1), OutlineWalk::P(c2), OutlineWalk::P(to));
    return 0;
}

// HarfBuzz reads only sfnt tables: for a face of another kind (a Type 1 program) every character would shape to
// glyph 0 and draw nothing. Such a face shapes through FreeType's own map and advances instead, without layout
// features, which these fonts do not have.
hb_bool_t ShapingNominalGlyph(hb_font_t*, void* data, hb_codepoint_t character, hb_codepoint_t* glyph, void*)
{
    *glyph = static_cast<const OCFontFace*>(data)->GetGlyphIndex(char32_t(character));
    // Glyph 0 is the missing-glyph box, so it is reported as not found.
    return *glyph != 0;
}

// Converts an advance from font units to the font's scale: 500 in an em of 1000 is 500 at scale
// 1000 and 1000 at scale 2000. GetAdvance takes the face's lock, so a face shaped this way must
// not be shaped while that lock is held.
hb_position_t ShapingAdvance(hb_font_t* font, void* data, hb_codepoint_t glyph, void*)
{
    const auto* face = static_cast<const OCFontFace*>(data);
    int scale = 0;
    hb_font_get_scale(font, &scale, nullptr);
    return hb_position_t(std::lround(double(face->GetAdvance(glyph)) * scale / face->GetMetrics().unitsPerEm));
}

// One table serves all such faces, since the face itself travels as the data pointer given to
// hb_font_set_funcs.
hb_font_funcs_t* FreeTypeShapingFuncs()
{
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(made, ShapingNominalGlyph, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(made, ShapingAdvance, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

// HarfBuzz takes a null blob as an absent table, which is why Load sets the em and glyph count by
// hand.
hb_blob_t* NoShapingTable(hb_face_t*, hb_tag_t, void*)
{
    return nullptr;
}

} // namespace

struct OCFontFace::FreeTypeFace {
    std::mutex lock;
    FT_Face face = nullptr;   // guarded by lock
    bool unicode = false;     // the selected cmap is Unicode (else the symbol cmap)

    // Also runs for a face Load opened and then refused, which is how that one gets closed; the
    // pointer is null only when opening itself failed.
    ~FreeTypeFace()
    {
        if (!face)
            return;
        FreeTypeLibrary& library = FreeTypeGlobal();
        std::lock_guard guard(library.lock);
        FT_Done_Face(face);
    }
};

OCFontFace::OCFontFace(OpenTag, QString file, int index, bool syntheticBold, bool syntheticItalic)
    : m_file(std::move(file)), m_index(index), m_syntheticBold(syntheticBold), m_syntheticItalic(syntheticItalic),
      m_ft(std::make_unique<FreeTypeFace>())
{
}

// The body runs before the members go, so the shaping font, which may hold a pointer to this
// object, is released while m_ft still exists.
OCFontFace::~OCFontFace()
{
    if (m_shaping)
        hb_font_destroy(m_shaping);
}

// Null for an empty name, a negative index or a face Load refuses. The synthetic flags are part of
// the key because they change the outlines and the shaping font.
CPtr<OCFontFace> OCFontFace::Open(const QString& file, int index, bool syntheticBold, bool syntheticItalic)
{
    if (file.isEmpty() || index < 0)
        return nullptr;
    const FaceKey key {file, index, syntheticBold, syntheticItalic};
    FaceCache& cache = FaceCacheGlobal();
    std::lock_guard guard(cache.lock);
    if (auto found = cache.faces.find(key); found != cache.faces.end())
        return found->second;
    const QFileInfo info(file);
    // A refused file is remembered with its time and size, so it is not tried again on each call
    // but is once it has been replaced. Both are read before loading: if the file changes
    // meanwhile, the older state is recorded and the next call tries again.
    const std::pair<QDateTime, qint64> state {info.lastModified(), info.size()};
    if (auto refused = cache.refused.find(key); refused != cache.refused.end() && refused->second == state)
        return nullptr;
    CPtr<OCFontFace> face = MakePtr<OCFontFace>(OpenTag {}, file, index, syntheticBold, syntheticItalic);
    if (!face->Load()) {
        cache.refused[key] = state;
        return nullptr;
    }
    cache.refused.erase(key);
    cache.faces.emplace(key, face);
    return face;
}

// Fills in a new face and may run only once. On false the object is left half filled, and Open
// drops it.
bool OCFontFace::Load()
{
    const QByteArray path = QFile::encodeName(m_file);
    {
        FreeTypeLibrary& library = FreeTypeGlobal();
        std::lock_guard guard(library.lock);
        if (!library.library || FT_New_Face(library.library, path.constData(), m_index, &m_ft->face) != 0) {
            // Keeps the destructor from closing a face that was never opened.
            m_ft->face = nullptr;
            return false;
        }
    }
    // The face's own lock is not needed from here on, as no other thread can reach the object
    // before Open puts it in the cache.
    FT_Face face = m_ft->face;
    // Outline faces, which the program scales, rotates and outlines, and colour faces (emoji), whose glyphs are
    // pictures it scales; no faces of bare bitmaps.
    m_colour = FT_HAS_COLOR(face);
    if (!FT_IS_SCALABLE(face) && !m_colour)
        return false;
    // FreeType gives a face without outlines no em nor vertical metrics: they come from its own tables.
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // The em, ascent, descent and height must come from the same source, hence the same test on
    // each. Without an em in the face, hhea values of 1900, -500 and a gap of 0 give a height of
    // 2400.
    const int unitsPerEm = face->units_per_EM ? int(face->units_per_EM) : head ? int(head->Units_Per_EM) : 0;
    const int ascender = face->units_per_EM || !hhea ? int(face->ascender) : int(hhea->Ascender);
    const int descender = face->units_per_EM || !hhea ? int(face->descender) : int(hhea->Descender);
    const int height = face->units_per_EM || !hhea ? int(face->height) : ascender - descender + int(hhea->Line_Gap);
    // Scales and advances are divided by the em later, so zero cannot be let through.
    if (unitsPerEm <= 0)
        return false;
    // The map selected here is the one GetGlyphIndex and GetCharacterMap use. The symbol map is
    // selected only when there is no Unicode one; otherwise the loop just notes that it exists and
    // leaves the selection alone.
    m_ft->unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    m_unicode = m_ft->unicode;
    if (!m_ft->unicode)
        m_symbol = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
    else
        for (int i = 0; i < face->num_charmaps; ++i)
            m_symbol = m_symbol || face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
    m_family = QString::fromUtf8(face->family_name ? face->family_name : "");
    m_style = QString::fromUtf8(face->style_name ? face->style_name : "");
    m_glyphCount = int(face->num_glyphs);
    m_italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // The flags tell only bold from not bold; the OS/2 table gives a finer weight below where it
    // has one.
    m_weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;

    OCFaceMetrics& m = m_metrics;
    m.unitsPerEm = unitsPerEm;
    m.ascent = ascender;
    // The font's descender is negative below the baseline, while descent is kept as a positive
    // distance: -500 becomes 500.
    m.descent = -descender;
    m.lineGap = std::max(0, height - (ascender - descender));
    m.underlinePosition = face->underline_position;
    // A face without a thickness gets a twentieth of the em, 50 for an em of 1000.
    m.underlineThickness = face->underline_thickness > 0 ? face->underline_thickness : m.unitsPerEm / 20;
    m.strikeThickness = m.underlineThickness;
    m.strikePosition = m.unitsPerEm / 4;
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
            m_weight = os2->usWeightClass;
        std::copy(std::begin(os2->panose), std::end(os2->panose), m_panose.begin());
        // Lines are as tall as the Windows ascent and descent: the metric-compatible faces match on them.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            // The gap shrinks by what the Windows height adds, so that the line height stays the
            // same where it can. With height 2500, ascender 1900 and descender -500 the gap was
            // 100; Windows values of 1950 and 500 add 50 and leave 50. It does not go below zero.
            const int hheaHeight = ascender - descender;
            m.ascent = os2->usWinAscent;
            m.descent = os2->usWinDescent;
            m.lineGap = std::max(0, height - hheaHeight - (m.ascent + m.descent - hheaHeight));
        }
        // The table gives the top edge of the stroke, so half the thickness is taken off to reach
        // its middle: 260 with a thickness of 50 becomes 235.
        if (os2->yStrikeoutSize > 0) {
            m.strikeThickness = os2->yStrikeoutSize;
            m.strikePosition = os2->yStrikeoutPosition - os2->yStrikeoutSize / 2;
        }
    }

    if (FT_IS_SFNT(face)) {
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.constData());
        if (!blob)
            return false;
        hb_face_t* shapingFace = hb_face_create(blob, unsigned(m_index));
        // The face keeps its own reference to the blob, and the font one to the face, so ours are
        // dropped as soon as each is handed on.
        hb_blob_destroy(blob);
        m_shaping = hb_font_create(shapingFace);
        hb_face_destroy(shapingFace);
        // Glyphs and advances then come straight from the font's tables, without FreeType and so
        // without the face's lock.
        hb_ot_font_set_funcs(m_shaping);
    } else {
        hb_face_t* shapingFace = hb_face_create_for_tables(NoShapingTable, nullptr, nullptr);
        hb_face_set_upem(shapingFace, unsigned(m.unitsPerEm));
        hb_face_set_glyph_count(shapingFace, unsigned(m_glyphCount));
        m_shaping = hb_font_create(shapingFace);
        hb_face_destroy(shapingFace);
        // A plain pointer without a reference: the face owns m_shaping, and a counted one would
        // keep both alive for ever.
        hb_font_set_funcs(m_shaping, FreeTypeShapingFuncs(), this, nullptr);
    }
    // With the scale equal to the em, shaping results come out in font units, the same as
    // GetAdvance's.
    hb_font_set_scale(m_shaping, m.unitsPerEm, m.unitsPerEm);
    if (m_syntheticItalic)
        hb_font_set_synthetic_slant(m_shaping, float(kSyntheticSlant));
    // Has to come last, since HarfBuzz ignores changes to an immutable font; from here on threads
    // can share it.
    hb_font_make_immutable(m_shaping);
    return true;
}

// The synthetic styles are named as if the face had them: "Demo Sans" in Regular, emboldened,
// becomes "Demo Sans Bold", and a slanted Light one "Demo Sans Light Italic".
QString OCFontFace::GetFullName() const
{
    const QString style = FaceStyleIsRegular(m_style);
    QString name = style.isEmpty() ? m_family : m_family + QLatin1Char(' ') + style;
    if (m_syntheticBold && m_syntheticItalic)
        name += QLatin1String(" Bold Italic");
    else if (m_syntheticBold)
        name += QLatin1String(" Bold");
    else if (m_syntheticItalic)
        name += QLatin1String(" Italic");
    return name;
}

// Answers 0 when the face has no glyph for the character. In a symbol face 0x41 is looked up as it
// is and then as 0xF041.
unsigned OCFontFace::GetGlyphIndex(char32_t ch) const
{
    std::lock_guard guard(m_ft->lock);
    unsigned glyph = FT_Get_Char_Index(m_ft->face, ch);
    // A symbol cmap keeps its characters at U+F020..U+F0FF; callers may pass them as plain bytes.
    if (glyph == 0 && !m_ft->unicode && ch >= 0x20 && ch <= 0xFF)
        glyph = FT_Get_Char_Index(m_ft->face, 0xF000 + ch);
    return glyph;
}

// Pairs come in rising order of character, as the selected map stores them, so a symbol face may
// list U+F041 rather than 0x41. FreeType signals the end with glyph 0.
std::vector<std::pair<char32_t, unsigned>> OCFontFace::GetCharacterMap() const
{
    std::vector<std::pair<char32_t, unsigned>> map;
    std::lock_guard guard(m_ft->lock);
    FT_UInt glyph = 0;
    for (FT_ULong ch = FT_Get_First_Char(m_ft->face, &glyph); glyph != 0;
         ch = FT_Get_Next_Char(m_ft->face, ch, &glyph))
        map.emplace_back(char32_t(ch), glyph);
    return map;
}

int OCFontFace::GetAdvance(unsigned glyph) const
{
    if (glyph >= unsigned(m_glyphCount))
        return 0;
    std::lock_guard guard(m_ft->lock);
    FT_Fixed advance = 0;
    // Without scaling the result is in whole font units rather than 16.16 fixed point, so the cast
    // loses nothing.
    if (FT_Get_Advance(m_ft->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return int(advance);
}

// The left edge of the drawn shape relative to the pen and the shape's width, both in font units;
// zeros when the glyph does not exist or cannot be loaded.
std::pair<int, int> OCFontFace::GetHorizontalInk(unsigned glyph) const
{
    if (glyph >= unsigned(m_glyphCount))
        return {0, 0};
    std::lock_guard guard(m_ft->lock);
    if (FT_Load_Glyph(m_ft->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return {0, 0};
    const FT_Glyph_Metrics& metrics = m_ft->face->glyph->metrics;
    return {int(metrics.horiBearingX), int(metrics.width)};
}

// Empty for a glyph that is out of range, fails to load or is not an outline. The points come out
// with y growing downwards.
OCGlyphOutline OCFontFace::GetOutline(unsigned glyph, double emSize) const
{
    if (glyph >= unsigned(m_glyphCount))
        return {};
    OutlineWalk walk;
    {
        std::lock_guard guard(m_ft->lock);
        if (FT_Load_Glyph(m_ft->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
            || m_ft->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return {};
        FT_Outline& outline = m_ft->face->glyph->outline;
        // Changes the outline in the face's glyph slot, which does no lasting harm because each
        // reader loads its glyph again. The strength is a whole number of font units: 41 for an em
        // of 1000, 85 for 2048.
        if (m_syntheticBold)
            FT_Outline_Embolden(&outline, m_metrics.unitsPerEm / 24);
        static const FT_Outline_Funcs funcs {OutlineMoveTo, OutlineLineTo, OutlineConicTo, OutlineCubicTo, 0, 0};
        if (FT_Outline_Decompose(&outline, &funcs, &walk) != 0)
            return {};
    }
    // A glyph with no contours, such as a space, never opened one and stays without operations.
    if (walk.open)
        walk.outline.ops.push_back(OCGlyphOutline::Op::Close);
    const double scale = emSize / m_metrics.unitsPerEm;
    const double slant = m_syntheticItalic ? kSyntheticSlant : 0.0;
    // The slant must use y while it still points up. With an em of 1000, a size of 20 and no
    // slant, (100,500) becomes (2,-10).
    for (OCGlyphOutline::Point& p : walk.outline.points)
        p = {(p.x + slant * p.y) * scale, -p.y * scale};
    // The outline is a member of a local, which a plain return would copy.
    return std::move(walk.outline);
}

// Empty when the face has no colour or the glyph does not render as a colour picture. Selecting a
// size here does not disturb the other readers, which load without scaling.
OCColourGlyph OCFontFace::GetColourGlyph(unsigned glyph) const
{
    if (!m_colour || glyph >= unsigned(m_glyphCount))
        return {};
    std::lock_guard guard(m_ft->lock);
    FT_Face face = m_ft->face;
    // The largest picture the face holds, or one drawn at a size that stays sharp well enlarged.
    if (FT_HAS_FIXED_SIZES(face) && face->num_fixed_sizes > 0) {
        // Fixed-size faces can be set only to the sizes they list, so the one with the most pixels
        // per em is picked; on a tie the first stays.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem)
                best = i;
        if (FT_Select_Size(face, best) != 0)
            return {};
    } else if (FT_Set_Pixel_Sizes(face, 0, 160) != 0) {
        return {};
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without colour in a colour face renders in another pixel mode and is turned away
    // here, since the copy below reads four bytes per pixel.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0 || !face->size
        || face->size->metrics.y_ppem == 0)
        return {};
    OCColourGlyph out;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Lets the caller scale the picture: one drawn at 160 pixels per em is scaled by 20/160 for an
    // em of 20.
    out.pixelsPerEm = face->size->metrics.y_ppem;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by the pitch, which may be larger than four times the width.
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < out.width; ++x) {
            // FreeType's BGRA is premultiplied, as Cairo's ARGB32.
            const unsigned char* p = row + std::ptrdiff_t(x) * 4;
            // Bytes 10, 20, 30, FF in hexadecimal become 0xFF302010, whatever the machine's byte
            // order.
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
    }
    return out;
}

// Whether the font's GSUB table lists the feature in any script. A face shaped without tables has
// none and answers false on the first pass.
bool OCFontFace::HasSubstitutionFeature(std::uint32_t tag) const
{
    if (!m_shaping)
        return false;
    hb_face_t* face = hb_font_get_face(m_shaping);
    unsigned start = 0;
    hb_tag_t tags[64];
    for (;;) {
        // Goes in as the room in tags and comes back as the number written, so it is reset for
        // each pass; 130 features are read as 64, 64 and 2.
        unsigned count = 64;
        const unsigned total = hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags);
        for (unsigned i = 0; i < count; ++i)
            if (tags[i] == tag)
                return true;
        start += count;
        if (count == 0 || start >= total)
            return false;
    }
}
