#pragma once
// CLayerEffects: the set of raster layer effects of one object, eleven slots at fixed indexes (LayerEffectKind).
// A pass draws the effects of a source raster (the object alone, 32-bit straight alpha) into a target raster:
//   SetScale(pixels per world unit); Open(source, output rect, offset); PreProcess(source, abort);
//   Draw(target, T, 255, 0, false, null, abort); Close(); then HasFailed.
// Raster coordinates are pixels relative to the object's anchor (its bottom-left corner): a raster's pixel
// (0, 0) lies at the offset given to Open (source) or at T's translation (target).
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/raster/LayerEffect.h"
#include "platform/win/Rect.h"

#include <array>
#include <memory>
#include <vector>

class OCInterpolater;
namespace OrvexGDI {
class AbortFlag;
class CLtBitmap;
}

class CLayerEffects : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kCount = 11;
    // How many document units one pixel of the effect library's own stands for (its defaults are in those
    // pixels; a pattern picture's pixel is one of them).
    static constexpr double kWorldUnitsPerPixel = 750.0;

    // Create: every effect at the library's defaults (lengths in pixels), all disabled, scale 1.
    CLayerEffects();
    CLayerEffects(const CLayerEffects& other);
    CLayerEffects& operator=(const CLayerEffects& other);
    ~CLayerEffects() override;

    // Inspect
    // The effect at index 0..10 (null for 9 and outside); owned by the set, which takes its own copy first when
    // it shares the effect with a copy of itself. Keep the pointer only while the set is not copied.
    CLayerEffect* GetEffect(int index);
    const CLayerEffect* GetEffect(int index) const;
    bool IsAnyEnabled() const;
    bool HasInnerEffects() const;
    bool HasOuterEffects() const;
    // The effects redraw the object (inner effects, feather, colour fill, blur), so it is part of their raster.
    bool IsObjectDrawn() const;
    // Equal effects, whatever the scale of the next pass.
    bool IsEqualWithoutScale(const CLayerEffects& other) const;
    int GetCacheMode() const { return m_cacheMode; }
    double GetScale() const { return m_scale; }

    // Change
    // Replaces the effect of e's kind by a copy of e.
    void SetEffect(const CLayerEffect& e);
    // Takes every effect of other; answers the rectangle whose look changed (kept empty: callers redraw all).
    CRect SetEffects(const CLayerEffects& other);
    void SetCacheMode(int mode) { m_cacheMode = mode; }
    // Pixels per world unit for the next pass and for the rectangles below.
    void SetScale(double scale) { m_scale = scale; }
    // Effects between a and b at the interpolater's position.
    void SetTween(const CLayerEffects& a, const CLayerEffects& b, const OCInterpolater& interp);
    // Drops the rasters kept between passes.
    void Clean();

    // Rectangles (relative to the anchor)
    // r grown by how far the enabled effects draw beyond it, their lengths taken at scale 1 / f.
    CRect GetOutputRect(const CRect& r, const CRect* clip, double f) const;
    // The raster a pass needs, at the current scale, to draw the part visible of an object whose bounds are
    // given: it covers the visible output and every source pixel that reaches it. Empty when nothing shows.
    CRect GetInputRectRequiredByDraw(const CRect& bounds, const CRect& visible, const O2DLtGeneral& t, bool b,
                                     const CRect* clip) const;

    // The pass
    void Open(const OrvexGDI::CLtBitmap* source, const CRect& outputRect, const CPoint& offset);
    void SetDrawNoObject(bool noObject) { m_drawNoObject = noObject; }
    void PreProcess(const OrvexGDI::CLtBitmap* source, const OrvexGDI::AbortFlag* abort);
    // Composes the effects into target (32-bit); an abort leaves it untouched. opacity scales the result.
    void Draw(OrvexGDI::CLtBitmap* target, const O2DLtGeneral& t, int opacity, int blend, bool b,
              const void* blendRanges, const OrvexGDI::AbortFlag* abort);
    void Close();
    // The last pass could not draw (no source, a target of another format, memory); read after Close.
    bool HasFailed() const { return m_failed; }

    // Persist
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    struct Pass;

    // Copies of a set share their effects until one is changed: the changing accessor (GetEffect) gives the
    // set its own copy first, so a look given to many objects costs no copy of its effects.
    std::array<std::shared_ptr<CLayerEffect>, kCount> m_effects;
    int m_cacheMode = 0;
    double m_scale = 1.0;
    bool m_drawNoObject = false;
    bool m_failed = false;
    std::unique_ptr<Pass> m_pass;
};
