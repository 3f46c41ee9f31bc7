#pragma once
// CFillBitmap: a picture tiled over the object. The controls are the tile's centre P0 and the ends P1, P2 of its
// two half-axes; the picture fills the parallelogram P0 +- V1 +- V2 (Vi = Pi - P0), its first row along
// P0 - V2, and repeats beyond it (mirrored when inverted tiling is wanted). Files keep the tile's corner form
// (the picture's first pixel and the ends of its edges from there), as they always have.
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/detail/RasterCache.h"
#include "platform/kernel/Ptr.h"

#include <cstdint>
#include <optional>

namespace OrvexGDI {

class CLtBitmap;

class CFillBitmap : public CFill {
    OC_DECLARE_DYNCREATE()
public:
    // Create: no picture; one tile over the default control rectangle.
    CFillBitmap();
    CFillBitmap(const CFillBitmap& other);
    CFillBitmap& operator=(const CFillBitmap& other);
    ~CFillBitmap() override;
    std::unique_ptr<CFill> Clone() const override;

    // Picture (shared, not copied)
    const CPtr<CLtBitmap>& GetBitmapForFill() const { return m_bitmap; }
    void SetBitmapForFill(const CPtr<CLtBitmap>& bitmap);

    // Tiling
    // The centre and the ends of the two half-axes; kept exactly.
    void SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2);
    // The tile by its corner form: where the picture's first pixel lies, and the ends of its x and y edges.
    void SetControlsForTiling(const O2DDblPoint& origin, const O2DDblPoint& xEdge, const O2DDblPoint& yEdge);
    // Origin, end of the x edge, end of the y edge, as SetControlsForTiling takes them.
    std::vector<O2DDblPoint> GetControlsForTiling() const;
    bool WantInvertedTiling() const { return m_invertedTiling; }
    void SetInvertedTiling(bool inverted) { m_invertedTiling = inverted; }

    // Recolouring: with keys, each pixel takes the key colour at its intensity (0..255 over 0..10000), keeping
    // its alpha. Null: no recolouring.
    const ColourIntPairs* GetGradientRecolour() const;
    void SetGradientRecolour(const ColourIntPairs* keys);

    // The picture as drawn (recoloured when asked), made by UpdateCache; null before or without a picture.
    const CPtr<CLtBitmap>& GetCachedBitmap() const { return m_cached; }
    virtual void UpdateCache();

    // CFill
    int GetFillType() const override { return TypeBitmap; }
    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    void SetFrom(const CFill& other) override;
    bool Accept(CColourVisitor& visitor) override;
    // Null without a picture.
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const override;

    // Persist: "InvertedTiling", the recolouring keys as "Recolour", and the picture as the object child
    // "Bitmap" (unless a subclass keeps it elsewhere).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;
    std::vector<O2DDblPoint> StoredFromControls(const std::vector<O2DDblPoint>& controls) const override;
    std::vector<O2DDblPoint> ControlsFromStored(const std::vector<O2DDblPoint>& stored) const override;
    // Only the same picture with the same settings tweens its tiling; other pairs cross-fade.
    std::unique_ptr<CFill> TweenSameKind(const CFill& other, const OCInterpolater& interp) const override;
    // Subclasses whose picture lives elsewhere (a shared table) answer false: the picture is then neither
    // written nor read here.
    virtual bool StoresBitmap() const { return true; }
    void SetCachedBitmap(const CPtr<CLtBitmap>& bitmap);

    // The premultiplied pixel to draw for one straight 0xAARRGGBB pixel of the picture.
    virtual std::uint32_t PaintPixel(std::uint32_t argb) const;
    // A hash of everything PaintPixel and the picture depend on (not the tiling).
    virtual size_t PaintHash() const;

private:
    CPtr<CLtBitmap> m_bitmap;
    CPtr<CLtBitmap> m_cached;
    std::optional<ColourIntPairs> m_recolour;
    bool m_invertedTiling = false;
    detail::RasterCache m_texture;
};

} // namespace OrvexGDI

using OrvexGDI::CFillBitmap;
