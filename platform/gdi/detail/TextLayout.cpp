#include "platform/gdi/detail/TextLayout.h"

#include "platform/fonts/Shaper.h"
#include "platform/gdi/GDIFont.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <optional>

namespace OrvexGDI::detail {

const cairo_user_data_key_t kSharedFaceKey {};

namespace {

// Glyphs of text shaped with the shared face, positioned in layout units; none when the font has no shared face.
std::optional<std::vector<cairo_glyph_t>> ShapedGlyphsOfText(const CGDIFont& font, const QString& text, double& width)
{
    auto* face = static_cast<OCFontFace*>(cairo_font_face_get_user_data(font.GetFace(), &kSharedFaceKey));
    if (!face)
        return std::nullopt;
    OCShapeRun run;
    run.text = text;
    run.face = face;
    run.size = CGDIFont::kLayoutEm;
    std::vector<cairo_glyph_t> glyphs;
    double pen = 0.0;
    for (const OCShapedGlyph& shaped : OCShape(run)) {
        glyphs.push_back({shaped.glyph, pen + shaped.xOffset, shaped.yOffset});
        pen += shaped.xAdvance;
    }
    width = pen;
    return glyphs;
}

// Glyph ids and advances of text from the font's character map (layout units).
std::vector<cairo_glyph_t> GlyphsOfText(cairo_scaled_font_t* font, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    std::vector<cairo_glyph_t> out;
    if (cairo_scaled_font_text_to_glyphs(font, 0.0, 0.0, utf8.constData(), int(utf8.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        out.assign(glyphs, glyphs + count);
    }
    cairo_glyph_free(glyphs);
    return out;
}

double AdvanceOf(cairo_scaled_font_t* font, unsigned long index)
{
    cairo_glyph_t glyph{index, 0.0, 0.0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &extents);
    return extents.x_advance;
}

} // namespace

TextRun LayoutText(const CGDIFont& font, double x, double y, const QString& text, const WORD* glyphs,
                   const int* advances, int count)
{
    TextRun run;
    run.x = x;
    run.y = y;
    run.scale = font.GetEmHeight() / CGDIFont::kLayoutEm;
    run.ascent = font.GetAscent();
    run.descent = font.GetDescent();
    cairo_scaled_font_t* layout = font.GetLayoutFont();
    if (!layout || run.scale <= 0.0)
        return run;
    if (glyphs) {
        for (int i = 0; i < count; ++i)
            run.glyphs.push_back({glyphs[i], 0.0, 0.0});
    } else if (double width = 0.0; !advances) {
        if (auto shaped = ShapedGlyphsOfText(font, text, width)) {
            run.glyphs = std::move(*shaped);
            run.width = width * run.scale;
            return run;
        }
        run.glyphs = GlyphsOfText(layout, text);
    } else {
        run.glyphs = GlyphsOfText(layout, text);
    }
    double pen = 0.0;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        cairo_glyph_t& glyph = run.glyphs[i];
        glyph.x = pen;
        glyph.y = 0.0;
        const bool given = advances && int(i) < count;
        pen += given ? advances[i] / run.scale : AdvanceOf(layout, glyph.index);
    }
    run.width = pen * run.scale;
    return run;
}

void AlignRun(TextRun& run, double x, double y, HAlign h, VAlign v)
{
    run.x = h == HAlign::Left ? x : h == HAlign::Centre ? x - run.width / 2.0 : x - run.width;
    switch (v) {
    case VAlign::Top:
        run.y = y + run.ascent;
        break;
    case VAlign::Centre:
        run.y = y + (run.ascent - run.descent) / 2.0;
        break;
    case VAlign::Bottom:
        run.y = y - run.descent;
        break;
    case VAlign::Baseline:
        run.y = y;
        break;
    }
}

CRect RunBox(const TextRun& run)
{
    return CRect(LONG(std::floor(run.x)), LONG(std::floor(run.y - run.ascent)), LONG(std::ceil(run.x + run.width)),
                 LONG(std::ceil(run.y + run.descent)));
}

void AppendRun(cairo_t* cr, const CGDIFont& font, const TextRun& run)
{
    cairo_font_face_t* face = font.GetFace();
    if (!face || run.glyphs.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, run.x, run.y);
    cairo_scale(cr, run.scale, run.scale);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, CGDIFont::kLayoutEm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_glyph_path(cr, run.glyphs.data(), int(run.glyphs.size()));
    cairo_restore(cr);   // the path stays; only the state goes back
}

void ShowRun(cairo_t* cr, const CGDIFont& font, const TextRun& run, const cairo_matrix_t& worldToDevice)
{
    cairo_font_face_t* face = font.GetFace();
    if (!face || run.glyphs.empty())
        return;
    const std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(cr), &cairo_path_destroy);
    cairo_save(cr);
    cairo_set_matrix(cr, &worldToDevice);
    cairo_translate(cr, run.x, run.y);
    cairo_scale(cr, run.scale, run.scale);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, CGDIFont::kLayoutEm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_show_glyphs(cr, run.glyphs.data(), int(run.glyphs.size()));
    cairo_restore(cr);
    // Showing glyphs moves the current point; the path the passes share must stay as it was.
    cairo_new_path(cr);
    cairo_append_path(cr, path.get());
}

QStringList WrapLines(const CGDIFont& font, const QString& text, double width)
{
    QStringList lines;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            const double w = LayoutText(font, 0.0, 0.0, candidate, nullptr, nullptr, 0).width;
            if (w > width && !line.isEmpty()) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace OrvexGDI::detail
