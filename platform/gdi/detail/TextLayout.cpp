#include "platform/gdi/detail/TextLayout.h"

#include "platform/fonts/FontFace.h"
#include "platform/fonts/Shaper.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/TextClusters.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <cmath>
#include <optional>

namespace OrvexGDI::detail {

const cairo_user_data_key_t kSharedFaceKey {};

namespace {

// The clusters of shaped glyphs from their first characters (indexes into text, in glyph order): one cluster
// per run of glyphs of one first character, its characters up to the next cluster's. Right-to-left glyphs come
// with their firsts falling and are taken from the last; firsts in any other order give none.
CTextClusters ClustersOfShaped(const QString& text, std::vector<int> firsts)
{
    CTextClusters out;
    out.backward = !firsts.empty() && firsts.back() < firsts.front();
    if (out.backward)
        std::reverse(firsts.begin(), firsts.end());
    if (firsts.empty() || firsts.front() != 0 || !std::is_sorted(firsts.begin(), firsts.end()))
        return {};
    out.text = text;
    for (size_t i = 0; i < firsts.size();) {
        size_t end = i;
        while (end < firsts.size() && firsts[end] == firsts[i])
            ++end;
        const int next = end < firsts.size() ? firsts[end] : int(text.size());
        out.clusters.push_back({next - firsts[i], int(end - i)});
        i = end;
    }
    return out;
}

// Glyphs of text shaped with the shared face, positioned in layout units; none when the font has no shared face.
std::optional<std::vector<cairo_glyph_t>> ShapedGlyphsOfText(const CGDIFont& font, const QString& text, double& width,
                                                             CTextClusters& clusters)
{
    auto* face = static_cast<OCFontFace*>(cairo_font_face_get_user_data(font.GetFace(), &kSharedFaceKey));
    if (!face)
        return std::nullopt;
    OCShapeRun run;
    run.text = text;
    run.face = face;
    run.size = CGDIFont::kLayoutEm;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<int> firsts;
    double pen = 0.0;
    for (const OCShapedGlyph& shaped : OCShape(run)) {
        glyphs.push_back({shaped.glyph, pen + shaped.xOffset, shaped.yOffset});
        firsts.push_back(shaped.cluster);
        pen += shaped.xAdvance;
    }
    width = pen;
    clusters = ClustersOfShaped(text, firsts);
    return glyphs;
}

// The run's clusters in Cairo's form (bytes of UTF-8); left empty when they do not cover the run's glyphs.
void SetRunClusters(TextRun& run, const CTextClusters& clusters)
{
    if (!clusters.Covers(int(run.glyphs.size())))
        return;
    qsizetype at = 0;
    for (const CTextClusters::Cluster& c : clusters.clusters) {
        const int bytes = int(clusters.text.mid(at, c.chars).toUtf8().size());
        run.clusters.push_back({bytes, c.glyphs});
        at += c.chars;
    }
    run.utf8 = clusters.text.toUtf8();
    run.clusterFlags = clusters.backward ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD : cairo_text_cluster_flags_t(0);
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

const OCFontFace* SharedFaceOf(const CGDIFont& font)
{
    cairo_font_face_t* face = font.GetFace();
    return face ? static_cast<const OCFontFace*>(cairo_font_face_get_user_data(face, &kSharedFaceKey)) : nullptr;
}

const OCFontFace* ColourFaceOf(const CGDIFont& font)
{
    const OCFontFace* face = SharedFaceOf(font);
    return face && face->HasColourGlyphs() ? face : nullptr;
}

// Each glyph's picture, in layout units from the run's origin: the pictures' boxes (paint false) or the
// pictures themselves (paint true), with the context's matrix mapping layout units.
void ColourGlyphs(cairo_t* cr, const OCFontFace& face, const TextRun& run, bool paint)
{
    for (const cairo_glyph_t& glyph : run.glyphs) {
        const OCColourGlyph picture = face.GetColourGlyph(unsigned(glyph.index));
        if (picture.empty())
            continue;
        const double scale = CGDIFont::kLayoutEm / picture.pixelsPerEm;
        const double x = glyph.x + picture.left * scale;
        const double y = glyph.y - picture.top * scale;
        if (!paint) {
            cairo_rectangle(cr, x, y, picture.width * scale, picture.height * scale);
            continue;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            continue;
        }
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < picture.height; ++row)
            std::memcpy(data + std::ptrdiff_t(row) * stride, picture.pixels.data() + std::size_t(row) * std::size_t(picture.width),
                        std::size_t(picture.width) * 4);
        cairo_surface_mark_dirty(surface);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, picture.width, picture.height);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(surface);
    }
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
                   const int* advances, int count, const CTextClusters* clusters)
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
        if (clusters)
            SetRunClusters(run, *clusters);
    } else if (double width = 0.0; !advances) {
        CTextClusters shapedClusters;
        if (auto shaped = ShapedGlyphsOfText(font, text, width, shapedClusters)) {
            run.glyphs = std::move(*shaped);
            run.width = width * run.scale;
            SetRunClusters(run, shapedClusters);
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
    if (const OCFontFace* colour = ColourFaceOf(font))
        ColourGlyphs(cr, *colour, run, false);
    else
        cairo_glyph_path(cr, run.glyphs.data(), int(run.glyphs.size()));
    cairo_restore(cr);   // the path stays; only the state goes back
}

bool HasColourGlyphs(const CGDIFont& font)
{
    return ColourFaceOf(font) != nullptr;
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
    // Cairo draws colour glyphs as masks of the source (in a PDF, as one-colour masks): they are painted as the
    // pictures they are.
    if (const OCFontFace* colour = ColourFaceOf(font))
        ColourGlyphs(cr, *colour, run, true);
    // With its characters, PDF output maps each glyph back to them (a glyph the font's character map does not
    // reach, such as a joined Arabic form or a conjunct, would otherwise read as a replacement character).
    else if (!run.clusters.empty())
        cairo_show_text_glyphs(cr, run.utf8.constData(), int(run.utf8.size()), run.glyphs.data(),
                               int(run.glyphs.size()), run.clusters.data(), int(run.clusters.size()),
                               run.clusterFlags);
    else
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
