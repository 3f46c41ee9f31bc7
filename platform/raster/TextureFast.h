#pragma once
// Texture::CTextureFast: maps a picture (the texture) onto quadrilaterals of a target bitmap. Each corner says
// where in the texture it takes its colour and carries a value, the opacity of the texture there; opacity is
// blended smoothly across the quad. The texture is placed by the quad's first three corners (an affine map), so
// a parallelogram is mapped exactly; the fourth corner only bounds the area painted.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/kernel/Ptr.h"

#include <array>

namespace OrvexGDI {
class CLtBitmap;
}

namespace Texture {

// One corner of a quad. u, v: texture position, 0..1 each, (0, 0) the texture's lower-left corner and (1, 1)
// its upper right. x, y: the corner on the target, in pixels. value: opacity there, 0..1. w is kept for callers
// that hand a perspective weight; the affine map ignores it.
struct CTextureVertex {
    double u = 0.0;
    double v = 0.0;
    double x = 0.0;
    double y = 0.0;
    double value = 1.0;
    double w = 1.0;
};

class CTextureFast {
public:
    // Options as the callers pass them.
    enum Filter { kNearest = 0, kBilinear = 3 };
    enum Wrap { kNone = 0, kRepeat = 1, kReflect = 2, kClamp = 3 };
    enum Blend { kReplace = 0, kOver = 1 };

    CTextureFast();
    // Closes (writing back) when still open.
    ~CTextureFast();
    CTextureFast(const CTextureFast&) = delete;
    CTextureFast& operator=(const CTextureFast&) = delete;

    // Starts drawing onto target (its pixels are taken as they are); false for a null or empty bitmap.
    bool Open(const CPtr<OrvexGDI::CLtBitmap>& target);
    // Writes what was drawn back into the target (which keeps its depth) and lets it go.
    void Close();
    bool IsOpen() const { return bool(m_surface); }

    // filter: kNearest or kBilinear (others read as bilinear); wrap: outside 0..1 of the texture; blend: kOver
    // draws the texture over what is there, kReplace replaces it inside the quad.
    void SetOptions(int filter, int wrap, int blend);
    void SetTexture(const CPtr<OrvexGDI::CLtBitmap>& texture);

    // Draws the texture onto the quad whose corners are given in order round it. False when nothing is open,
    // there is no texture, or the first three corners give no map (they lie on one line, in u, v or x, y).
    bool DrawQuad(const std::array<CTextureVertex, 4>& corners);

private:
    CPtr<OrvexGDI::CLtBitmap> m_target;
    CPtr<OrvexGDI::CLtBitmap> m_texture;
    OrvexGDI::detail::CairoSurface m_surface;
    int m_filter = kBilinear;
    int m_wrap = kClamp;
    int m_blend = kOver;
};

} // namespace Texture
