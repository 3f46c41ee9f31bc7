/*
 * Draws textured quads onto a bitmap through cairo. Open copies the target's pixels to a private
 * surface, DrawQuad paints on that surface, and Close writes the result back, so the target keeps
 * its old pixels until then. SetOptions and SetTexture set state that later DrawQuad calls use.
 */
#include "platform/raster/TextureFast.h"

#include "platform/gdi/LtBitmap.h"

#include <cairo.h>

#include <algorithm>

namespace Texture {

using OrvexGDI::detail::CairoContext;
using OrvexGDI::detail::CairoPattern;
using OrvexGDI::detail::CairoSurface;

namespace {

// Values other than kNearest give bilinear filtering.
cairo_filter_t TextureFastFilter(int filter)
{
    return filter == CTextureFast::kNearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

// Decides what lies beyond the texture's edges; an unknown wrap value repeats the edge pixels.
cairo_extend_t TextureFastExtend(int wrap)
{
    switch (wrap) {
    case CTextureFast::kNone:
        return CAIRO_EXTEND_NONE;
    case CTextureFast::kRepeat:
        return CAIRO_EXTEND_REPEAT;
    case CTextureFast::kReflect:
        return CAIRO_EXTEND_REFLECT;
    default:
        return CAIRO_EXTEND_PAD;
    }
}

// The matrix that takes texture pixels to target pixels through three corners; false when they are
// collinear on either side.
bool TextureFastMap(const std::array<CTextureVertex, 4>& c, int width, int height, cairo_matrix_t& textureToTarget)
{
    // Texture pixel positions of the corners: v runs up the picture, rows run down.
    auto px = [&](const CTextureVertex& p) { return p.u * width; };
    // v = 1 is row 0 and v = 0 is the bottom edge.
    auto py = [&](const CTextureVertex& p) { return (1.0 - p.v) * height; };
    cairo_matrix_t texture;
    // The first two pairs are the edges from corner 0 to corners 1 and 2, the last is corner 0
    // itself. Corner 3 takes no part, so the texture is mapped as if the quad were a
    // parallelogram.
    cairo_matrix_init(&texture, px(c[1]) - px(c[0]), py(c[1]) - py(c[0]), px(c[2]) - px(c[0]),
                      py(c[2]) - py(c[0]), px(c[0]), py(c[0]));
    cairo_matrix_t target;
    cairo_matrix_init(&target, c[1].x - c[0].x, c[1].y - c[0].y, c[2].x - c[0].x, c[2].y - c[0].y, c[0].x, c[0].y);
    // Both matrices map the unit triangle (0,0), (1,0), (0,1) onto the corners; texture⁻¹, then target.
    if (cairo_matrix_invert(&texture) != CAIRO_STATUS_SUCCESS)
        return false;
    // Inverting works in place, so a copy is tested for collinear target corners and the target
    // matrix survives for the product.
    cairo_matrix_t probe = target;
    if (cairo_matrix_invert(&probe) != CAIRO_STATUS_SUCCESS)
        return false;
    // cairo applies the first factor first: texture pixel to unit triangle, then to target.
    cairo_matrix_multiply(&textureToTarget, &texture, &target);
    return true;
}

} // namespace

CTextureFast::CTextureFast() = default;

CTextureFast::~CTextureFast()
{
    Close();
}

bool CTextureFast::Open(const CPtr<OrvexGDI::CLtBitmap>& target)
{
    // Writes back a picture that is still open before starting on the new one.
    Close();
    if (!target || target->GetWidth() <= 0 || target->GetHeight() <= 0)
        return false;
    CairoSurface pixels = target->GetSurface();
    if (!pixels)
        return false;
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target->GetWidth(), target->GetHeight()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    CairoContext cr(cairo_create(surface.get()));
    // SOURCE copies the pixels with their alpha instead of blending them onto the empty surface.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), pixels.get(), 0, 0);
    cairo_paint(cr.get());
    // The members are set together and only after the checks, so a failed Open leaves the object
    // closed and Close can take m_target for granted when m_surface is set.
    m_target = target;
    m_surface = std::move(surface);
    return true;
}

void CTextureFast::Close()
{
    if (!m_surface)
        return;
    cairo_surface_flush(m_surface.get());
    // Read before the pixels are replaced, so that a target of another depth can be converted back
    // to it afterwards.
    const int bpp = m_target->GetBitsPerPixel();
    if (m_target->SetFromSurface(m_surface.get()) && bpp != 32)
        m_target->SetColourDepth(bpp);
    m_surface.reset();
    m_target = nullptr;
}

void CTextureFast::SetOptions(int filter, int wrap, int blend)
{
    m_filter = filter;
    m_wrap = wrap;
    m_blend = blend;
}

void CTextureFast::SetTexture(const CPtr<OrvexGDI::CLtBitmap>& texture)
{
    m_texture = texture;
}

bool CTextureFast::DrawQuad(const std::array<CTextureVertex, 4>& corners)
{
    // Without a successful Open, or with a missing or empty texture, nothing is drawn.
    if (!m_surface || !m_texture || m_texture->GetWidth() <= 0 || m_texture->GetHeight() <= 0)
        return false;
    CairoSurface texture = m_texture->GetSurface();
    if (!texture)
        return false;
    cairo_matrix_t textureToTarget;
    if (!TextureFastMap(corners, m_texture->GetWidth(), m_texture->GetHeight(), textureToTarget))
        return false;
    // Cairo's pattern matrix runs the other way: from the target to the texture.
    cairo_matrix_t targetToTexture = textureToTarget;
    if (cairo_matrix_invert(&targetToTexture) != CAIRO_STATUS_SUCCESS)
        return false;
    CairoPattern source(cairo_pattern_create_for_surface(texture.get()));
    cairo_pattern_set_matrix(source.get(), &targetToTexture);
    cairo_pattern_set_filter(source.get(), TextureFastFilter(m_filter));
    cairo_pattern_set_extend(source.get(), TextureFastExtend(m_wrap));

    // The opacity of each corner, blended across the quad; nothing outside it.
    CairoPattern mask(cairo_pattern_create_mesh());
    cairo_mesh_pattern_begin_patch(mask.get());
    cairo_mesh_pattern_move_to(mask.get(), corners[0].x, corners[0].y);
    // Three lines are enough: ending the patch closes the fourth side. Corner numbers for the
    // colours follow the order of these points.
    for (int i = 1; i < 4; ++i)
        cairo_mesh_pattern_line_to(mask.get(), corners[i].x, corners[i].y);
    // A mask uses just the alpha, so the colour stays 0. Corner values outside 0..1 are clamped.
    for (int i = 0; i < 4; ++i)
        cairo_mesh_pattern_set_corner_color_rgba(mask.get(), unsigned(i), 0, 0, 0,
                                                 std::clamp(corners[i].value, 0.0, 1.0));
    cairo_mesh_pattern_end_patch(mask.get());

    CairoContext cr(cairo_create(m_surface.get()));
    // With an opaque texture at opacity 0.5, replacing leaves half-transparent texture and nothing
    // of the old picture; otherwise half of the old picture shows through.
    if (m_blend == kReplace) {
        // Clear the quad first, then lay the texture in at the corners' opacity.
        cairo_move_to(cr.get(), corners[0].x, corners[0].y);
        for (int i = 1; i < 4; ++i)
            cairo_line_to(cr.get(), corners[i].x, corners[i].y);
        cairo_close_path(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr.get());
        // Back to OVER, or the mask below would clear as well.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    }
    cairo_set_source(cr.get(), source.get());
    cairo_mask(cr.get(), mask.get());
    // A pattern in an error state passes its error to the context that uses it, so this one check
    // also covers the source and the mask.
    return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace Texture
