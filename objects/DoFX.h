#pragma once
// CDoFX: the layer-effect holder every draw object owns: the object's raster effect set, two flags that say how
// the effects follow the object, and the cache of the last effect raster drawn for a view.
//
// Drawing: an object with enabled effects is rendered alone into a raster, the effect pass runs over it into a
// second raster, and that raster is drawn under (or, when the effects redraw the object, in place of) the
// object. On a view the effect raster is kept and reused while the zoom stays and the needed area lies within
// the cached one; objects under 64 device pixels wide or high keep none.
//
// Threads: effects change on the user-interface thread. The cache lock guards the cache fields (bitmap, keys,
// rectangles) and is held for a whole cached draw, so that Dispose from another thread waits for it; the effect
// set's scale changes only inside a pass, under the same lock.
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <atomic>
#include <memory>
#include <mutex>

class CBaseDo;
class CLayerEffect;
class CLayerEffects;
class CDropShadowEffect;
class CBevelEmbossEffect;
class CFeatherAlphaEffect;
class O2DLtGeneral;
class OCInterpolater;
namespace OrvexGDI {
class CLtBitmap;
class CRenderContextStack;
class RenderTargetContext;
}

class CDoFX : public virtual IPropHandler {
public:
    // Render-context flags set on the object's raster: effect raster, and effects with inner parts.
    static constexpr unsigned kEffectRasterFlag = 0x40;
    static constexpr unsigned kInnerEffectsFlag = 0x1000;
    // Objects smaller than this on screen (device pixels, either side) keep no cached raster.
    static constexpr int kSmallestCachedSide = 64;
    // The largest raster side when no preference says otherwise.
    static constexpr int kDefaultRasterLimit = 4000;

    // Create: a holder without effects, scaling with its owner and applying to the owner's text.
    explicit CDoFX(CBaseDo* owner);
    // A copy of other's effects (when it has a set) and flags for another owner; the cache starts empty.
    CDoFX(const CDoFX& other, CBaseDo* owner);
    ~CDoFX() override;
    CDoFX(const CDoFX&) = delete;
    CDoFX& operator=(const CDoFX&) = delete;
    std::unique_ptr<CDoFX> Clone() const;
    // A holder without owner whose effects lie between this one's (at 0) and other's (at 1).
    std::unique_ptr<CDoFX> MakeTween(CDoFX& other, const OCInterpolater& interp);

    // Inspect
    bool HasEffectSet() const { return m_effects != nullptr; }
    bool HasEnabledEffects() const;
    bool HasInnerEffects() const;
    bool HasOuterEffects() const;
    bool IsEffectEnabled(int index) const;
    bool GetScaleWithObject() const { return m_scaleWithObject != 0; }
    // The scale flag as a file stores it (not always 0 or 1).
    int GetScaleWithObjectValue() const { return m_scaleWithObject; }
    bool GetApplyToText() const { return m_applyToText; }
    CBaseDo* GetOwner() const { return m_owner; }
    // The effect set, or null before its first use.
    CLayerEffects* GetLayerEffects() { return m_effects.get(); }
    const CLayerEffects* GetLayerEffects() const { return m_effects.get(); }
    // The enabled effect of that kind (owned by the set), else null.
    const CDropShadowEffect* GetDropShadow() const;
    const CBevelEmbossEffect* GetBevelEmboss() const;
    const CFeatherAlphaEffect* GetFeather() const;
    // What the enabled effects cover around bounds (document units); empty while effects are off.
    CRect GetEffectsBounds(const CRect& bounds) const;

    // Change
    void EnsureLayerEffects();
    // The effect at index (owned by the set, which is made first when missing); null for index 9 or outside.
    CLayerEffect* GetEffect(int index);
    void SetEffects(const CLayerEffects& effects);
    void SetEffect(const CLayerEffect& effect);
    void SetScaleWithObject(bool on) { m_scaleWithObject = on ? 1 : 0; }
    void SetApplyToText(bool on) { m_applyToText = on; }
    // Takes other's effect set (none drops this one's) and both flags.
    void Assign(const CDoFX& other);
    // The same from the parts: a copy of effects (null drops this holder's set) and the two flags, the scale
    // flag as stored (GetScaleWithObjectValue).
    void Assign(const CLayerEffects* effects, int scaleWithObject, bool applyToText);
    // Drops the set when no effect of it is on.
    void DropDisabledEffects();
    // Scales the effects with the owner when they are on and follow it; a mean scale of 1 changes nothing.
    void Transform(const O2DLtGeneral& t);
    // New effects for the instant-effect commands and the shadow tool: a copy of the enabled one, else a new one
    // (a drop shadow of radius 6000 and opacity 127), enabled. The caller owns it.
    std::unique_ptr<CDropShadowEffect> MakeDropShadow(const O2DLtGeneral& t) const;
    std::unique_ptr<CBevelEmbossEffect> MakeBevelEmboss() const;
    std::unique_ptr<CFeatherAlphaEffect> MakeFeather() const;

    // Draw the owner with its effects.
    void Draw(OrvexGDI::CRenderContextStack* stack);
    void Render(OrvexGDI::RenderTargetContext* context);
    // The effect pass alone: true when a raster was drawn and it holds the object itself.
    bool DrawEffects(OrvexGDI::CRenderContextStack* stack);
    bool RenderEffects(OrvexGDI::RenderTargetContext* context);

    // Cache
    void InvalidateCache();
    bool HasCachedBitmap() const;
    // The cache may be emptied: not drawing and holding a raster.
    bool CanDispose() const;
    void Dispose() { InvalidateCache(); }
    // Bytes held by the cached raster.
    std::size_t MeasureCache() const;
    // How closely the new owner's pixels follow other's under the move.
    enum class AdoptedPixels {
        Moved,     // the same pixels, moved: a plain shift keeps the raster as good as a new one
        Changed,   // other pixels (a cut outline that moved over its picture): the raster can only stand in
    };
    // Takes over other's cached raster for an owner of the same shape that stands where other's owner stood moved
    // by move (document units); other's cache is emptied. A plain shift of the same pixels keeps the raster as good
    // as a new one. Any other move, changed pixels, or a stand-in taken over again, gives a stand-in, drawn
    // stretched while the zoom stays, and is refused unless standIns is set: a drag shows its preview from it and
    // the owner after the drag makes its own. Effects that redraw the object itself are never taken over.
    bool AdoptCache(CDoFX& other, const O2DLtGeneral& move, bool standIns,
                    AdoptedPixels pixels = AdoptedPixels::Moved);
    // The cached raster came from another owner and stands in until remade.
    bool HasStandInCache() const;
    // How many rasters the cached path has made (a repaint from the cache makes none).
    int GetRastersMade() const { return m_rastersMade; }
    // How many view drawings the cached raster served without making one.
    int GetCacheHits() const { return m_cacheHits; }
    // The factor by which rasters are made below device resolution so that input fits within limit pixels a
    // side: halved until it does.
    static double GetResolutionFactor(const CRect& input, int limit);

    // IPropHandler
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override { return QStringLiteral("CDoFX"); }

private:
    class Surface;
    class StackSurface;
    class TargetSurface;
    // What the memory manager holds for the cache: it empties it when memory runs short.
    class CacheHolder : public Kernel::MemoryManager::IDisposable {
    public:
        explicit CacheHolder(CDoFX& fx) : m_fx(fx) {}
        void Dispose(int) override { m_fx.InvalidateCache(); }
        bool CanDispose() const override { return m_fx.CanDispose(); }
        long long Measure() const override { return m_fx.m_cacheBytes; }
    private:
        CDoFX& m_fx;
    };

    // The rectangles of a pass, device pixels unless named Doc.
    struct Rects {
        CRect all;          // the render bounds
        CRect geometric;    // the bounds of what the object itself draws (its line included)
        CRect visible;
        CRect visibleDoc;
        CRect required;     // the raster: the visible output and the input it needs
        CRect requiredDoc;
        CPoint anchor;      // the owner's bottom-left corner
        double scale = 1.0; // device pixels per document unit
    };

    bool DrawEffectsOn(Surface& surface);
    // The rectangles for the part visible on surface (or for visibleDevice); false when nothing shows.
    bool GetRects(Surface& surface, Rects& out, const CRect* visibleDevice = nullptr);
    bool DrawCached(Surface& surface);
    // Whether a raster taken over from another owner serves this drawing.
    bool AdoptedServes(const Rects& rects, LONG slack) const;
    bool DrawDirect(Surface& surface);
    CPtr<OrvexGDI::CLtBitmap> MakeEffectBitmap(Surface& surface, CRect* rasterRect, CRect* visibleRect);
    void EmptyCacheLocked();

    CBaseDo* m_owner;
    std::unique_ptr<CLayerEffects> m_effects;
    qint32 m_scaleWithObject = 1;
    bool m_applyToText = true;

    // Guarded by m_cacheLock.
    mutable std::recursive_mutex m_cacheLock;
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
    CSize m_boundsKey{-1, -1};
    CSize m_visibleKey{-1, -1};
    CRect m_rasterRect;
    CRect m_visibleRect;
    // Device pixels per document unit of the cached raster.
    double m_rasterScale = 0.0;
    // The raster was taken over from another owner (AdoptCache); a stand-in only until remade.
    bool m_adopted = false;
    bool m_standIn = false;
    std::atomic<bool> m_mayDispose{true};
    std::atomic<int> m_rastersMade{0};
    std::atomic<int> m_cacheHits{0};
    // The cached raster's bytes, read by the memory manager without the lock.
    std::atomic<long long> m_cacheBytes{0};
    CacheHolder m_cacheHolder{*this};
    // Attached to the memory manager from the first cached raster until destruction.
    std::atomic<bool> m_managed{false};
};

// A new effect set in its starting state: the library's defaults scaled into document units (750 per pixel).
std::unique_ptr<CLayerEffects> NewLayerEffects();
// Scales every effect of the set by f.
void ScaleLayerEffects(CLayerEffects& effects, double f);
