/*
 * Draws an object's layer effects by rendering the object into an off-screen raster, running the
 * effect set over it and placing the result in the document. Draw serves the classic stack and
 * Render a render target; each wraps its context in a Surface, so that DrawEffectsOn and the steps
 * below it are shared. A view goes through DrawCached, which keeps one raster under m_cacheLock
 * for later tiles and scrolls, while other output goes through DrawDirect and keeps nothing.
 * GetRects works out the areas, MakeEffectBitmap makes the pixels. Code that changes the effects
 * has to drop the cached raster, as the setters here do through InvalidateCache.
 */
#include "objects/DoFX.h"

#include "objects/BaseDo.h"
#include "objects/Do3dEffects.h"
#include "objects/DrawPreferences.h"
#include "objects/ObjectDocument.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCInterpolater.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/PrinterRC.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/HeapTuning.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffects.h"
#include "platform/threed/BaseEffects.h"
#include "render/DrawContext.h"
#include "render/VantilScreenRC.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Document units per pixel at 96 pixels per inch: the library's pixel defaults become document lengths.
constexpr double kEffectUnitsPerPixel = 750.0;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, so sizes and offsets
// round alike left and right of the origin.
LONG EffectRoundAway(double v) { return LONG(std::lround(v)); }

CRect EffectRectMoved(CRect r, const CPoint& by)
{
    r.OffsetRect(by.x, by.y);
    return r;
}

// Rectangles that do not meet give crossed edges, such as left 20 and right 10 for 0..10 against
// 20..30. These become the all-zero rectangle, so callers need only one test for empty.
CRect EffectRectIntersection(const CRect& a, const CRect& b)
{
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    return r.IsRectEmpty() ? CRect() : r;
}

// A transform that flips or turns can swap the edges, so they are put in order again before anyone
// takes a width or an intersection.
CRect EffectDeviceRect(const O2DLtGeneral& t, CRect r)
{
    t.ApplyToMaxRect(r);
    r.NormalizeRect();
    return r;
}

// A transform without an inverse gives an empty rectangle rather than a failure, so the caller has
// to test the inverse itself where that matters, as GetRects does.
CRect EffectDocumentRect(const std::optional<O2DLtGeneral>& inverse, CRect r)
{
    if (!inverse)
        return {};
    inverse->ApplyToMaxRect(r);
    r.NormalizeRect();
    return r;
}

// The largest raster side, read once per process and path: the preference when there is one.
int EffectRasterLimit()
{
    const CDrawPreferences* preferences = CDrawPreferences::Instance();
    const int limit = preferences ? preferences->GetEffectRasterLimit() : CDoFX::kDefaultRasterLimit;
    return limit > 0 ? limit : CDoFX::kDefaultRasterLimit;
}

bool EffectsShownByPreference()
{
    // Without preferences objects draw as with their first values, which show the effects.
    const CDrawPreferences* preferences = CDrawPreferences::Instance();
    return !preferences || preferences->DrawsFilterEffects();
}

// The effect set's scale for the length of a pass; put back however the pass ends.
class EffectScaleScope {
public:
    // The old scale is read in the initialiser list, before the body overwrites it. The effect set
    // must outlive the scope, since the destructor writes to it.
    EffectScaleScope(CLayerEffects& effects, double scale) : m_effects(effects), m_kept(effects.GetScale())
    {
        effects.SetScale(scale);
    }
    ~EffectScaleScope() { m_effects.SetScale(m_kept); }
    EffectScaleScope(const EffectScaleScope&) = delete;
    EffectScaleScope& operator=(const EffectScaleScope&) = delete;
    void Set(double scale) { m_effects.SetScale(scale); }

private:
    CLayerEffects& m_effects;
    double m_kept;
};

} // namespace

// What the effect pass needs of the context it draws on: the classic stack or a render target.
class CDoFX::Surface {
public:
    virtual ~Surface() = default;
    // Takes document units to device pixels; GetRects and MakeEffectBitmap derive their sizes from
    // it.
    virtual O2DLtGeneral RasterTransform() const = 0;
    virtual CRect DeviceClip() const = 0;
    // The whole area the view shows (device pixels), whatever part of it this drawing is clipped to: the screen
    // is drawn in tiles, each with its own clip, and one cached raster serves them all.
    virtual CRect ViewArea() const = 0;
    virtual bool Aborting() const = 0;
    virtual const AbortFlag* Abort() const = 0;
    // The drawing is for a view, whose rasters are cached.
    virtual bool ForView() const = 0;
    // The owner without its effects, drawn into a new bitmap of the given pixel size that covers
    // area in document units. Null when the size is empty, the bitmap cannot be made or, on the
    // stack, the drawing was aborted.
    virtual CPtr<CLtBitmap> ObjectBitmap(CDoFX& fx, const CSize& pixels, const CRect& area) = 0;
    // Draws the raster over area; visible, when given, limits it.
    virtual void DrawRaster(CDoFX& fx, const CLtBitmap& bitmap, const CRect& area, const CRect* visible) = 0;
};

class CDoFX::StackSurface : public CDoFX::Surface {
public:
    explicit StackSurface(OrvexGDI::CRenderContextStack& stack) : m_stack(stack), m_abort(stack.GetAbortFlag()) {}
    O2DLtGeneral RasterTransform() const override { return m_stack.GetRasterTransform(); }
    CRect DeviceClip() const override { return m_stack.GetDeviceClipRect(); }
    CRect ViewArea() const override
    {
        // Only the width and height of the screen's rectangle are used, moved to the origin,
        // because the result is compared with device coordinates. Any other stack answers with its
        // clip.
        if (const auto* screen = dynamic_cast<const OrvexGDI::CScreenRC*>(&m_stack))
            return CRect(0, 0, screen->GetRect().Width(), screen->GetRect().Height());
        return DeviceClip();
    }
    bool Aborting() const override { return m_stack.AbortDraw(); }
    const AbortFlag* Abort() const override { return m_abort.get(); }
    bool ForView() const override { return dynamic_cast<const CVantilScreenRC*>(&m_stack) != nullptr; }

    CPtr<CLtBitmap> ObjectBitmap(CDoFX& fx, const CSize& pixels, const CRect& area) override
    {
        // The division by the area's width further down relies on callers passing a non-empty
        // area; GetRects refuses empty ones.
        if (pixels.cx <= 0 || pixels.cy <= 0)
            return nullptr;
        OrvexGDI::CAlphaBitmapRC rc(0, 1);
        if (!rc.Create(pixels, 32, area))
            return nullptr;
        rc.SetModesFrom(m_stack);
        rc.SetRCFlag(kEffectRasterFlag, true);
        // The document has 72000 units to the inch (750 times 96), so this is the raster's real
        // resolution: 200 pixels over 150000 units give 96. It is kept at 1 or more for very
        // coarse rasters.
        rc.SetRasterDpi(std::max(1.0, double(EffectRoundAway(double(pixels.cx) * 72000.0 / area.Width()))));
        // Mode 0 is the one in which DrawEffects obeys the preference that hides effects. With
        // mode 2, objects nested in the owner are not held back by that test while the raster is
        // made.
        if (rc.GetDrawMode() == 0)
            rc.SetDrawMode(2);
        if (fx.HasInnerEffects())
            rc.SetRCFlag(kInnerEffectsFlag, true);
        // The owner's content carries its text.
        fx.m_owner->DrawContent(&rc);
        // An aborted drawing is only partly there, so it is thrown away instead of being passed on
        // to the effects.
        if (rc.AbortDraw())
            return nullptr;
        rc.SetBitmapAlpha();
        return rc.DetachLtBitmap();
    }

    void DrawRaster(CDoFX&, const CLtBitmap& bitmap, const CRect& area, const CRect* visible) override
    {
        if (!visible) {
            m_stack.DrawBitmap(&bitmap, area);
            return;
        }
        // The logical clip is narrowed for this one bitmap and put back afterwards. An empty clip
        // is read as no clip, so the visible rectangle then stands alone.
        const CRect kept = m_stack.GetLogicalClipRect();
        m_stack.SetLogicalClipRect(kept.IsRectEmpty() ? *visible : EffectRectIntersection(kept, *visible));
        m_stack.DrawBitmap(&bitmap, area);
        m_stack.SetLogicalClipRect(kept);
    }

private:
    OrvexGDI::CRenderContextStack& m_stack;
    CPtr<AbortFlag> m_abort;
};

class CDoFX::TargetSurface : public CDoFX::Surface {
public:
    // The target is dereferenced here, so the context must have one; RenderEffects tests for it
    // before it builds the surface.
    explicit TargetSurface(OrvexGDI::RenderTargetContext& context)
        : m_context(context), m_target(*context.GetRenderTarget())
    {
    }
    O2DLtGeneral RasterTransform() const override { return m_target.GetRasterTransform(); }
    CRect DeviceClip() const override { return m_target.GetDeviceClipRect(); }
    CRect ViewArea() const override { return m_target.GetDeviceViewRect(); }
    bool Aborting() const override { return m_context.IsAborting(); }
    const AbortFlag* Abort() const override { return m_context.GetAbortFlag().get(); }
    bool ForView() const override
    {
        // Contexts that are not a CDrawContext, or that have neither kind of view, count as direct
        // output and get no cached raster.
        const CDrawContext* draw = CDrawContext::From(&m_context);
        return draw && (draw->GetView() || draw->GetClippedModeView());
    }

    CPtr<CLtBitmap> ObjectBitmap(CDoFX& fx, const CSize& pixels, const CRect& area) override
    {
        if (pixels.cx <= 0 || pixels.cy <= 0)
            return nullptr;
        CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(pixels, 0, true, true);
        if (!target)
            return nullptr;
        // Maps the document area onto the whole pixel grid, so the owner can draw in its usual
        // coordinates and still land inside the small bitmap.
        target->SetViewTransform(O2DLtGeneral(CRect(0, 0, pixels.cx, pixels.cy), area));
        // The target and the edit-view option are changed on a clone, which leaves the caller's
        // context as it was for the drawing that follows.
        CPtr<OrvexGDI::RenderTargetContext> copy = m_context.Clone();
        if (!copy)
            return nullptr;
        copy->SetRenderTarget(target);
        if (auto* options = dynamic_cast<CBaseDrawContext*>(copy.get()))
            options->SetEditView(false);
        // Unlike DrawContent on the stack, RenderContent leaves the text out. It is added only
        // when the effects apply to it; otherwise Render draws it plainly over the finished
        // raster.
        fx.m_owner->RenderContent(copy.get());
        if (fx.m_applyToText)
            fx.m_owner->RenderTextPlain(copy.get());
        CPtr<CLtBitmap> bitmap = target->GetBitmap();
        // The effect pass works on four bytes a pixel with alpha last, the layout MakeEffectBitmap
        // also writes to its own target, so another format is converted first.
        if (bitmap && bitmap->GetFormat() != Kernel::SupportedFormat::BGRA32)
            bitmap = bitmap->CloneToSupported(Kernel::SupportedFormat::BGRA32);
        return bitmap;
    }

    // The visible rectangle has no part on this path: the full raster is handed to the target.
    void DrawRaster(CDoFX& fx, const CLtBitmap& bitmap, const CRect& area, const CRect*) override
    {
        // An object drawn in a blend mode shows its effects in the same mode.
        CPtr<CGDIBrush> brush;
        // The brush is a copy of the null fill that carries nothing but the blend mode. With mode
        // 0 it stays null and the bitmap is drawn without one.
        if (const CFill* fill = fx.m_owner->GetBrushFill(false, true); fill && fill->GetBlendMode() != 0) {
            std::unique_ptr<CFill> blend = CFill::GetNull()->Clone();
            blend->SetBlendMode(fill->GetBlendMode());
            brush = MakePtr<CGDIBrush>(blend.get(), nullptr, nullptr);
        }
        // A view's raster is made at the view's resolution (or stretched a little while a drag shows it): the
        // bilinear filter serves it, at a fraction of the cost of the best filter's convolution.
        m_target.DrawBitmap(&bitmap, area, brush.get(), nullptr, ForView() ? 1 : 16);
    }

private:
    OrvexGDI::RenderTargetContext& m_context;
    OrvexGDI::IRenderTarget& m_target;
};

// ---- Construction ----

std::unique_ptr<CLayerEffects> NewLayerEffects()
{
    // The lengths of a fresh set are in pixels and are multiplied by 750 once, here: 8 pixels
    // become 6000 units. A set copied from another holder is already in document units and must
    // not be scaled again.
    auto effects = std::make_unique<CLayerEffects>();
    effects->SetCacheMode(3);
    ScaleLayerEffects(*effects, kEffectUnitsPerPixel);
    return effects;
}

// Goes through the changing accessor, because each effect's own lengths are rewritten. Empty slots
// are skipped.
void ScaleLayerEffects(CLayerEffects& effects, double f)
{
    for (int i = 0; i < CLayerEffects::kCount; ++i)
        if (CLayerEffect* e = effects.GetEffect(i))
            e->ScaleBy(f, effects);
}

// The owner may be null, as for the tween made in MakeTween. Such a holder stores settings, but
// the drawing methods and GetEffectsBounds return early for it.
CDoFX::CDoFX(CBaseDo* owner) : m_owner(owner) {}

// The raster, its keys and its registration with the memory manager are not taken over: the copy
// makes its own raster when it is first drawn.
CDoFX::CDoFX(const CDoFX& other, CBaseDo* owner)
    : m_owner(owner), m_scaleWithObject(other.m_scaleWithObject), m_applyToText(other.m_applyToText)
{
    // A holder without a set gives none: there is nothing to copy.
    if (other.m_effects) {
        m_effects = std::make_unique<CLayerEffects>(*other.m_effects);
        m_effects->SetCacheMode(3);
    }
}

CDoFX::~CDoFX()
{
    // First of all: the manager may be about to empty this cache from another thread.
    if (m_managed)
        Kernel::MemoryManager::GetInstance().Detach(&m_cacheHolder);
}

// The clone points at the same owner as the original.
std::unique_ptr<CDoFX> CDoFX::Clone() const { return std::make_unique<CDoFX>(*this, m_owner); }

// Numbers can be blended but the scaling choice cannot, so it switches halfway: position 0.5 still
// takes this object's value, 0.51 the other's. If only one side has effects on, the other is given
// a default set first, because SetTween needs two. This can therefore add a set to either source,
// though not one that draws.
std::unique_ptr<CDoFX> CDoFX::MakeTween(CDoFX& other, const OCInterpolater& interp)
{
    auto tween = std::make_unique<CDoFX>(nullptr);
    tween->m_scaleWithObject = interp.GetPos() <= 0.5 ? m_scaleWithObject : other.m_scaleWithObject;
    if (!HasEnabledEffects() && !other.HasEnabledEffects())
        return tween;
    tween->EnsureLayerEffects();
    other.EnsureLayerEffects();
    EnsureLayerEffects();
    tween->m_effects->SetTween(*m_effects, *other.m_effects, interp);
    return tween;
}

// ---- Queries ----

bool CDoFX::HasEnabledEffects() const { return m_effects && m_effects->IsAnyEnabled(); }

bool CDoFX::HasInnerEffects() const { return HasEnabledEffects() && m_effects->HasInnerEffects(); }

bool CDoFX::HasOuterEffects() const { return HasEnabledEffects() && m_effects->HasOuterEffects(); }

// A slot counts only when it is filled and switched on; without a set the answer is false for
// every index.
bool CDoFX::IsEffectEnabled(int index) const
{
    const CLayerEffect* e = m_effects ? std::as_const(*m_effects).GetEffect(index) : nullptr;
    return e && e->IsEnabled();
}

// Null when the shadow in slot 0 is switched off, even if it has settings. MakeDropShadow then
// starts from its defaults.
const CDropShadowEffect* CDoFX::GetDropShadow() const
{
    // Read through the set's reading accessor: the changing one would give the set its own effects.
    return IsEffectEnabled(0) ? dynamic_cast<const CDropShadowEffect*>(std::as_const(*m_effects).GetEffect(0))
                               : nullptr;
}

const CBevelEmbossEffect* CDoFX::GetBevelEmboss() const
{
    return IsEffectEnabled(4) ? dynamic_cast<const CBevelEmbossEffect*>(std::as_const(*m_effects).GetEffect(4))
                               : nullptr;
}

const CFeatherAlphaEffect* CDoFX::GetFeather() const
{
    return IsEffectEnabled(7) ? dynamic_cast<const CFeatherAlphaEffect*>(std::as_const(*m_effects).GetEffect(7))
                               : nullptr;
}

CRect CDoFX::GetEffectsBounds(const CRect& bounds) const
{
    // Without enabled effects the result is empty, not the bounds passed in, so a caller that
    // joins areas must still add the object's own.
    if (!HasEnabledEffects() || !m_owner)
        return {};
    // The set measures from the owner's bottom-left corner, so the bounds are moved there and the
    // result is moved back. The factor 1/s cancels the set's current scale; a scale of zero or
    // less is replaced by 1 to avoid the division.
    const CPoint o = m_owner->GetBottomLeft();
    const double s = m_effects->GetScale();
    const CRect out = m_effects->GetOutputRect(EffectRectMoved(bounds, CPoint(-o.x, -o.y)), nullptr,
                                               s > 0.0 ? 1.0 / s : 1.0);
    return EffectRectMoved(out, o);
}

// ---- Changes ----

void CDoFX::EnsureLayerEffects()
{
    if (!m_effects)
        m_effects = NewLayerEffects();
}

// A missing set is created, so asking for an effect can change the holder. Changes made through
// the returned pointer do not drop the cached raster; the caller has to call InvalidateCache.
CLayerEffect* CDoFX::GetEffect(int index)
{
    EnsureLayerEffects();
    return m_effects->GetEffect(index);
}

void CDoFX::SetEffects(const CLayerEffects& effects)
{
    EnsureLayerEffects();
    m_effects->SetEffects(effects);
    // Set again after each copy of a set, so the holder's set has mode 3 whatever the source used.
    m_effects->SetCacheMode(3);
    InvalidateCache();
}

void CDoFX::SetEffect(const CLayerEffect& effect)
{
    EnsureLayerEffects();
    m_effects->SetEffect(effect);
    InvalidateCache();
}

void CDoFX::Assign(const CDoFX& other)
{
    // Assigning to itself would change no setting but would still throw the cached raster away.
    if (&other == this)
        return;
    Assign(other.m_effects.get(), other.m_scaleWithObject, other.m_applyToText);
}

// Null removes the set. An existing set is overwritten in place, so pointers to it stay valid, and
// the address test allows a holder's own set to be passed in. The owner is left alone, and the
// raster is dropped in every case.
void CDoFX::Assign(const CLayerEffects* effects, int scaleWithObject, bool applyToText)
{
    if (!effects) {
        m_effects.reset();
    } else if (m_effects) {
        if (m_effects.get() != effects)
            *m_effects = *effects;
    } else {
        m_effects = std::make_unique<CLayerEffects>(*effects);
    }
    if (m_effects)
        m_effects->SetCacheMode(3);
    m_scaleWithObject = scaleWithObject;
    m_applyToText = applyToText;
    InvalidateCache();
}

// One enabled effect is enough to keep the whole set, including the settings of those that are
// off; with none enabled, all the stored settings go.
void CDoFX::DropDisabledEffects()
{
    if (!HasEnabledEffects())
        m_effects.reset();
}

// The effects grow with the object unless the scaling choice is 0. A stretch that differs by
// direction is reduced to one mean factor: at factor 2 a radius of 6000 becomes 12000. A plain
// move has factor 1 and keeps the raster.
void CDoFX::Transform(const O2DLtGeneral& t)
{
    if (!HasEnabledEffects() || m_scaleWithObject == 0)
        return;
    const double m = t.GetScale().GetMeanScale();
    // Exactly 1 changes nothing; a NaN is not 1 and goes through, where the effects refuse it.
    if (m == 1.0)
        return;
    ScaleLayerEffects(*m_effects, m);
    InvalidateCache();
}

// The caller owns the result, and the holder's set is not changed. An enabled shadow is cloned;
// otherwise a new one gets a radius of 6000 units, which is 8 pixels at 96 per inch.
std::unique_ptr<CDropShadowEffect> CDoFX::MakeDropShadow(const O2DLtGeneral& t) const
{
    std::unique_ptr<CDropShadowEffect> shadow;
    if (const CDropShadowEffect* own = GetDropShadow()) {
        shadow.reset(dynamic_cast<CDropShadowEffect*>(own->Clone().release()));
    } else {
        shadow = std::make_unique<CDropShadowEffect>();
        shadow->SetRadius(6000.0);
        shadow->SetOpacity(127);
    }
    shadow->SetTransform(t);
    shadow->SetEnabled(true);
    return shadow;
}

// Works like MakeDropShadow: a bevel that is stored but switched off is not copied, and the result
// is always switched on. MakeFeather follows the same pattern.
std::unique_ptr<CBevelEmbossEffect> CDoFX::MakeBevelEmboss() const
{
    std::unique_ptr<CBevelEmbossEffect> bevel;
    if (const CBevelEmbossEffect* own = GetBevelEmboss())
        bevel.reset(dynamic_cast<CBevelEmbossEffect*>(own->Clone().release()));
    else
        bevel = std::make_unique<CBevelEmbossEffect>();
    bevel->SetEnabled(true);
    return bevel;
}

std::unique_ptr<CFeatherAlphaEffect> CDoFX::MakeFeather() const
{
    std::unique_ptr<CFeatherAlphaEffect> feather;
    if (const CFeatherAlphaEffect* own = GetFeather())
        feather.reset(dynamic_cast<CFeatherAlphaEffect*>(own->Clone().release()));
    else
        feather = std::make_unique<CFeatherAlphaEffect>();
    feather->SetEnabled(true);
    return feather;
}

// ---- Drawing ----

void CDoFX::Draw(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack || !m_owner || !m_owner->IsVisibleIn(stack))
        return;
    // True only when the effect raster also shows the object. A lone outer effect can be drawn and
    // still give false, and the flat content then goes on top of it below.
    const bool drawn = DrawEffects(stack);
    // The solid stands in for the flat shape, over the layer effects unless inner effects redrew it.
    if (m_owner->Has3dEffects() && !(drawn && HasInnerEffects()))
        m_owner->Draw3dEffects(stack);
    // Flat content is left out in three cases: the raster already shows it, a solid replaces it,
    // or an object with inner effects is being drawn into another object's raster that carries the
    // inner-effects flag.
    if (drawn || m_owner->Has3dEffects() || (HasInnerEffects() && stack->GetRCFlag(kInnerEffectsFlag))) {
        // Effects that leave the text alone draw it plainly over the effect raster.
        if (!m_applyToText)
            m_owner->DrawTextPlain(stack);
        return;
    }
    // The owner's content carries its text.
    m_owner->DrawContent(stack);
}

namespace {

// The owner's solid on a render target, at the target's resolution; false when it shows none.
bool DoFXRenderSolid(CBaseDo& owner, OrvexGDI::RenderTargetContext& context)
{
    const CDo3dBaseEffects* effect = std::as_const(owner).Get3dEffects();
    const CPtr<OrvexGDI::IRenderTarget>& target = context.GetRenderTarget();
    if (!effect || !effect->IsShown() || !target)
        return false;
    // The solid has to be prepared before its renderer is fetched; a renderer that is still
    // missing afterwards means there is nothing to draw.
    owner.Prepare3dEffects(0);
    const std::shared_ptr<O3dApplet::BaseEffects> renderer = effect->GetRenderer();
    if (!renderer)
        return false;
    // The square root of the determinant gives one scale that survives rotation. A quarter turn at
    // double size has M11 and M22 of 0 and M12 and M21 of 2 and -2, so the determinant is 4 and
    // the scale 2.
    const O2DLtGeneral t = target->GetRasterTransform();
    const O3dApplet::Rendering solid =
        renderer->Draw(std::sqrt(std::abs(t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21())), 1);
    if (!solid.bitmap)
        return false;
    target->DrawBitmap(solid.bitmap.get(), solid.box, nullptr, nullptr, 16);
    return true;
}

} // namespace

void CDoFX::Render(OrvexGDI::RenderTargetContext* context)
{
    if (!context || !m_owner || !m_owner->Render(context))
        return;
    const bool drawn = RenderEffects(context);
    if (drawn) {
        // The raster already shows the text the effects apply to: its underlines and leaders are drawn again
        // on top, its glyphs are not.
        auto* options = dynamic_cast<CBaseDrawContext*>(context);
        if (m_applyToText && options && (m_owner->IsTextObject() || m_owner->IsFrameText(false))) {
            // The flag is saved and put back, because the same context goes on to draw other
            // objects.
            const bool wasDrawn = options->IsTextDrawn();
            options->SetTextDrawn(false);
            m_owner->RenderTextPlain(context);
            options->SetTextDrawn(wasDrawn);
        }
        if (!m_applyToText)
            m_owner->RenderTextPlain(context);
        return;
    }
    if (m_owner->Has3dEffects()) {
        // The solid stands in for the flat shape.
        DoFXRenderSolid(*m_owner, *context);
        if (!m_applyToText)
            m_owner->RenderTextPlain(context);
        return;
    }
    // Effects not drawn (turned off, or a raster that could not be made): the object shows as it is, inner
    // effects or not.
    m_owner->RenderContent(context);
    m_owner->RenderTextPlain(context);
}

bool CDoFX::DrawEffects(OrvexGDI::CRenderContextStack* stack)
{
    // False tells Draw that the object itself still has to be drawn, either because no effect was
    // shown or because the effects do not contain it.
    if (!stack || !m_owner || !HasEnabledEffects() || !m_owner->SupportsEffectCache())
        return false;
    // The preference hides effects in draw mode 0 only; in other modes they are drawn whatever it
    // says.
    if (!EffectsShownByPreference() && stack->GetDrawMode() == 0)
        return false;
    // Draft printing shows where effects go as a grey box.
    if (const auto* printer = dynamic_cast<const OrvexGDI::CPrinterRC*>(stack); printer && printer->IsDraft()) {
        const OrvexGDI::CFillSolid grey(0, QString(), 128);
        const OrvexGDI::CFillNone none;
        const OrvexGDI::CLineStyleNone noLine;
        OrvexGDI::CBrushSession brush(*stack, &grey, nullptr);
        OrvexGDI::CPenSession pen(*stack, &none, nullptr, &noLine);
        stack->Rectangle(m_owner->GetRenderBounds());
        // The box replaces the raster but the answer keeps its meaning, so an object that its
        // effects do not contain is still drawn over the grey.
        return m_effects->IsObjectDrawn();
    }
    StackSurface surface(*stack);
    return DrawEffectsOn(surface);
}

bool CDoFX::RenderEffects(OrvexGDI::RenderTargetContext* context)
{
    if (!context || !m_owner || !HasEnabledEffects() || !m_owner->SupportsEffectCache())
        return false;
    const CPtr<OrvexGDI::IRenderTarget>& target = context->GetRenderTarget();
    if (!target || target->HasSupressedEffects() || !EffectsShownByPreference())
        return false;
    TargetSurface surface(*context);
    return DrawEffectsOn(surface);
}

bool CDoFX::DrawEffectsOn(Surface& surface)
{
    // Cleared before the lock is taken. DrawCached calls ManageMemory while this thread holds
    // m_cacheLock, and CanDispose answers no from this flag before it reaches for that lock. It
    // also keeps the raster being drawn from being given up.
    m_mayDispose = false;
    bool drawn = false;
    {
        const std::lock_guard lock(m_cacheLock);
        drawn = surface.ForView() ? DrawCached(surface) : DrawDirect(surface);
    }
    m_mayDispose = true;
    // Reports whether the effects show the object, not merely whether pixels were put down. With
    // only a drop shadow, for example, the caller may still have to draw the object on top.
    return drawn && m_effects->IsObjectDrawn();
}

bool CDoFX::DrawCached(Surface& surface)
{
    const O2DLtGeneral raster = surface.RasterTransform();
    const std::optional<O2DLtGeneral> inverse = raster.GetInverse();
    const CRect bounds = EffectDeviceRect(raster, m_owner->GetRenderBounds());
    const CSize boundsSize(bounds.Width(), bounds.Height());
    Rects rects;
    // Nothing visible, or a transform that cannot be inverted: the cached raster is left alone for
    // a later draw.
    if (!GetRects(surface, rects))
        return false;
    // One device pixel in document units, halved (h = 0 never reuses): a scroll by less keeps the raster.
    const LONG h = inverse ? LONG(int(inverse->ApplyTo(1.0)) / 2) : 0;
    bool reuse = false;
    if (m_bitmap && m_adopted) {
        // The slack is about one device pixel and at least one unit. With a pixel of 750 units h
        // is 375 and the slack 750.
        reuse = AdoptedServes(rects, std::max<LONG>(2 * h, 1));
    } else if (m_bitmap && m_boundsKey == boundsSize) {
        // Intersecting first means that only a shortfall counts. A raster from 0 to 100000 serves
        // a need of 200 to 99000 with no difference at all, while one that ends 400 units short
        // fails when h is 375. A change of zoom alters the bounds' size in pixels and is caught by
        // the key before this.
        const CRect i = EffectRectIntersection(m_rasterRect, rects.requiredDoc);
        reuse = !i.IsRectEmpty() && std::abs(i.left - rects.requiredDoc.left) < h &&
                std::abs(i.top - rects.requiredDoc.top) < h && std::abs(i.right - rects.requiredDoc.right) < h &&
                std::abs(i.bottom - rects.requiredDoc.bottom) < h;
    }
    if (!reuse) {
        // The keys are stored even if the raster then fails. That is harmless to later draws,
        // since reuse also asks for a bitmap and they simply try again.
        m_boundsKey = boundsSize;
        m_visibleKey = CSize(rects.visible.Width(), rects.visible.Height());
        m_rasterRect = rects.requiredDoc;
        m_visibleRect = rects.visibleDoc;
        m_rasterScale = rects.scale;
        m_adopted = m_standIn = false;
        m_bitmap = MakeEffectBitmap(surface, nullptr, nullptr);
        m_cacheBytes = m_bitmap ? static_cast<long long>(m_bitmap->Measure()) : 0;
        ++m_rastersMade;
    } else {
        ++m_cacheHits;
    }
    bool drawn = false;
    if (m_bitmap) {
        surface.DrawRaster(*this, *m_bitmap, m_rasterRect, &m_visibleRect);
        drawn = true;
    }
    // An object with either side under the limit is cheap to redo, so its raster goes as soon as
    // it is drawn. The bitmap is then null, and the manager is not told about it below.
    if (unsigned(boundsSize.cx) < unsigned(kSmallestCachedSide) || unsigned(boundsSize.cy) < unsigned(kSmallestCachedSide))
        EmptyCacheLocked();
    if (!reuse && m_bitmap) {
        // A new raster: the manager learns of it and may trim others (this one is drawing, so it is kept).
        Kernel::MemoryManager& manager = Kernel::MemoryManager::GetInstance();
        // The exchange lets exactly one caller attach the holder, and the destructor detaches only
        // when this flag is set.
        if (!m_managed.exchange(true))
            manager.Attach(&m_cacheHolder);
        manager.Touch(&m_cacheHolder);
        manager.ManageMemory();
        // Making it freed several rasters' worth of scratch in the drawing thread's heap.
        Kernel::ReturnFreedHeapMemory();
    }
    return drawn;
}

// Decides whether a raster taken over by AdoptCache can still be shown. The keys cannot tell,
// because adoption resets them, so zoom and coverage are compared directly.
bool CDoFX::AdoptedServes(const Rects& rects, LONG slack) const
{
    // Another zoom needs another raster.
    if (m_rasterScale <= 0.0 || std::abs(rects.scale - m_rasterScale) > m_rasterScale * 1e-9)
        return false;
    if (m_standIn)
        return true;
    CRect held = m_rasterRect;
    held.InflateRect(slack, slack);
    return held.left <= rects.requiredDoc.left && held.top <= rects.requiredDoc.top &&
           held.right >= rects.requiredDoc.right && held.bottom >= rects.requiredDoc.bottom;
}

// Used for output that is not a view. It covers just the device clip, leaves the cache as it was
// and draws at full device resolution.
bool CDoFX::DrawDirect(Surface& surface)
{
    CRect area;
    const CPtr<CLtBitmap> bitmap = MakeEffectBitmap(surface, &area, nullptr);
    if (!bitmap)
        return false;
    surface.DrawRaster(*this, *bitmap, area, nullptr);
    return true;
}

// Fills out only when it returns true. The need is computed in device pixels and also given in
// document units, which stay comparable while the view scrolls. Passing visibleDevice replaces the
// clip, which MakeEffectBitmap uses to ask about the whole object.
bool CDoFX::GetRects(Surface& surface, Rects& out, const CRect* visibleDevice)
{
    const O2DLtGeneral raster = surface.RasterTransform();
    const std::optional<O2DLtGeneral> inverse = raster.GetInverse();
    const CRect all = EffectDeviceRect(raster, m_owner->GetRenderBounds());
    // What the object itself draws reaches past its path by its line (a round brush end, a wide outline): the
    // effects take their pixels from all of it.
    const CRect drawn = EffectDeviceRect(raster, m_owner->GetLineBounds());
    CRect visible;
    if (visibleDevice) {
        visible = *visibleDevice;
    } else {
        // A view's raster covers all of the object that the view shows, so that the next tile reuses it.
        const CRect clip = surface.ForView() ? surface.ViewArea() : surface.DeviceClip();
        // A null clip means no clip, so the whole object counts as visible; a clip that misses the
        // object gives an empty rectangle and ends the work just below.
        visible = clip.IsRectNull() ? all : EffectRectIntersection(clip, all);
    }
    if (visible.IsRectEmpty() || !inverse)
        return false;
    const double s = raster.ApplyTo(1.0);
    if (!OC_VERIFY(s >= 0.0))
        return false;
    CRect required;
    {
        // The effects are measured in device pixels for this query only. At 750 units a pixel the
        // scale is 1/750, so a radius of 6000 counts as 8 pixels.
        EffectScaleScope scale(*m_effects, s);
        CPoint o = m_owner->GetBottomLeft();
        raster.ApplyTo(o);
        const CPoint back(-o.x, -o.y);
        required = m_effects->GetInputRectRequiredByDraw(EffectRectMoved(drawn, back), EffectRectMoved(visible, back),
                                                         O2DLtGeneral(), true, nullptr);
        required = EffectRectMoved(required, o);
        // The owner's corner in device pixels. MakeEffectBitmap has to use this same origin to
        // line the source up with the effects.
        out.anchor = o;
    }
    if (!OC_VERIFY(!required.IsRectEmpty()))
        return false;
    out.all = all;
    out.geometric = drawn;
    out.visible = visible;
    out.visibleDoc = EffectDocumentRect(inverse, visible);
    out.required = required;
    out.requiredDoc = EffectDocumentRect(inverse, required);
    out.scale = s;
    return true;
}

CPtr<CLtBitmap> CDoFX::MakeEffectBitmap(Surface& surface, CRect* rasterRect, CRect* visibleRect)
{
    const O2DLtGeneral raster = surface.RasterTransform();
    // Below device resolution when the whole input would not fit the largest side.
    double d = 1.0;
    // Only views are limited in size. The factor comes from the object's full extent, not from the
    // part in sight, so sharpness does not change as the object scrolls into view.
    if (surface.ForView()) {
        static const int limit = EffectRasterLimit();
        Rects whole;
        const CRect drawn = EffectDeviceRect(raster, m_owner->GetLineBounds());
        if (GetRects(surface, whole, &drawn))
            d = GetResolutionFactor(whole.required, limit);
    }
    Rects rects;
    if (!GetRects(surface, rects))
        return nullptr;
    // Both areas are filled in before the steps that can fail, so they mean something only when a
    // bitmap is returned.
    if (rasterRect)
        *rasterRect = rects.requiredDoc;
    if (visibleRect)
        *visibleRect = rects.visibleDoc;
    if (surface.Aborting())
        return nullptr;
    const CSize pixels(EffectRoundAway(rects.required.Width() * d), EffectRoundAway(rects.required.Height() * d));
    const CPtr<CLtBitmap> source = surface.ObjectBitmap(*this, pixels, rects.requiredDoc);
    if (!source || surface.Aborting())
        return nullptr;
    CPtr<CLtBitmap> target = CLtBitmap::CreateNoFill(pixels, 32, 1, 0);
    if (!target)
        return nullptr;
    // CreateNoFill leaves the pixels unset, so each becomes white with alpha 0, which is fully
    // transparent, before the effects draw on it.
    for (int y = 0; y < pixels.cy; ++y) {
        std::uint8_t* row = target->GetRowData(y);
        for (int x = 0; x < pixels.cx; ++x) {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 0xFF;
            row[4 * x + 3] = 0;
        }
    }
    target->SetTransparent(true);
    const CPoint& o = rects.anchor;
    // The place of the raster's corner relative to the anchor, in raster pixels: required.left 90,
    // anchor 100 and a factor of 0.5 give -5.
    const CPoint offset(EffectRoundAway((rects.required.left - o.x) * d), EffectRoundAway((rects.required.top - o.y) * d));
    CRect output = EffectRectMoved(rects.all, CPoint(-o.x, -o.y));
    output = CRect(EffectRoundAway(output.left * d), EffectRoundAway(output.top * d), EffectRoundAway(output.right * d),
                   EffectRoundAway(output.bottom * d));
    if (surface.Aborting())
        return nullptr;
    {
        // The reduced resolution has to reach the effects too, or a half-size raster would get
        // shadows twice as wide as they should be. The scale must hold from Open to Close.
        EffectScaleScope scale(*m_effects, rects.scale * d);
        m_effects->Open(source.get(), output, offset);
        m_effects->SetDrawNoObject(true);
        m_effects->PreProcess(source.get(), surface.Abort());
        m_effects->Draw(target.get(), O2DLtTranslate(offset.x, offset.y), 255, 0, false, nullptr, surface.Abort());
        m_effects->Close();
    }
    // A failed or aborted pass may have left a partial picture. Returning null keeps it out of the
    // cache.
    if (m_effects->HasFailed() || surface.Aborting())
        return nullptr;
    return target;
}

// The caller must hold m_cacheLock. A size of -1 never equals a real one, so the key cannot match
// until a new raster is made.
void CDoFX::EmptyCacheLocked()
{
    m_boundsKey = CSize(-1, -1);
    m_visibleKey = CSize(-1, -1);
    m_rasterRect = CRect();
    m_visibleRect = CRect();
    m_bitmap = nullptr;
    m_cacheBytes = 0;
    m_rasterScale = 0.0;
    m_adopted = m_standIn = false;
}

// ---- Cache ----

void CDoFX::InvalidateCache()
{
    // Takes the lock, so it must not be called from code that already holds it; such code uses
    // EmptyCacheLocked.
    const std::lock_guard lock(m_cacheLock);
    EmptyCacheLocked();
}

bool CDoFX::HasCachedBitmap() const
{
    const std::lock_guard lock(m_cacheLock);
    return m_bitmap != nullptr;
}

bool CDoFX::CanDispose() const
{
    if (!m_mayDispose)
        return false;
    return HasCachedBitmap();
}

std::size_t CDoFX::MeasureCache() const
{
    const std::lock_guard lock(m_cacheLock);
    return m_bitmap ? m_bitmap->Measure() : 0;
}

// Takes over the other holder's raster, for instance when an object is shown at a new place, so
// that it need not be made again. It needs equal effects on both sides and a raster that does not
// contain the object. On false both caches are unchanged.
bool CDoFX::AdoptCache(CDoFX& other, const O2DLtGeneral& move, bool standIns, AdoptedPixels pixels)
{
    if (&other == this || !HasEnabledEffects() || !other.HasEnabledEffects() || m_effects->IsObjectDrawn() ||
        !m_effects->IsEqualWithoutScale(*other.m_effects))
        return false;
    constexpr double kShiftTolerance = 1e-9;
    const bool shift = std::abs(move.GetM11() - 1.0) < kShiftTolerance && std::abs(move.GetM12()) < kShiftTolerance &&
                       std::abs(move.GetM21()) < kShiftTolerance && std::abs(move.GetM22() - 1.0) < kShiftTolerance;
    CPtr<CLtBitmap> bitmap;
    CRect raster;
    CRect visible;
    double scale = 0.0;
    bool standIn = false;
    {
        // The two locks are taken one after the other and never together, so two holders adopting
        // from each other cannot block one another.
        const std::lock_guard lock(other.m_cacheLock);
        standIn = other.m_standIn || !shift || pixels == AdoptedPixels::Changed;
        if (!other.m_bitmap || (standIn && !standIns))
            return false;
        bitmap = other.m_bitmap;
        raster = other.m_rasterRect;
        visible = other.m_visibleRect;
        scale = other.m_rasterScale;
        other.EmptyCacheLocked();
    }
    // The areas follow the object, but the stored scale does not change, because it is the zoom
    // the pixels were made for.
    move.ApplyToMaxRect(raster);
    raster.NormalizeRect();
    move.ApplyToMaxRect(visible);
    visible.NormalizeRect();
    {
        const std::lock_guard lock(m_cacheLock);
        EmptyCacheLocked();
        m_bitmap = bitmap;
        m_rasterRect = raster;
        m_visibleRect = visible;
        m_rasterScale = scale;
        m_adopted = true;
        m_standIn = standIn;
        m_cacheBytes = static_cast<long long>(bitmap->Measure());
    }
    Kernel::MemoryManager& manager = Kernel::MemoryManager::GetInstance();
    if (!m_managed.exchange(true))
        manager.Attach(&m_cacheHolder);
    manager.Touch(&m_cacheHolder);
    return true;
}

bool CDoFX::HasStandInCache() const
{
    const std::lock_guard lock(m_cacheLock);
    return m_bitmap && m_standIn;
}

double CDoFX::GetResolutionFactor(const CRect& input, int limit)
{
    double d = 1.0;
    LONG w = input.Width(), hgt = input.Height();
    // A negative limit would keep the loop running for ever, since halving stops at 0, which is
    // still larger.
    if (limit <= 0)
        return d;
    // Halves both sides until the longer one fits: 5000 by 3000 with a limit of 2048 goes to 2500
    // by 1500, then 1250 by 750, and the factor is 0.25.
    while (w > limit || hgt > limit) {
        w >>= 1;
        hgt >>= 1;
        d *= 0.5;
    }
    return d;
}

// ---- Properties ----

bool CDoFX::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Values equal to their defaults (no effects, scaling 1, text included) are written only on
    // request; SetProperties assumes the same defaults, so the two must be changed together.
    const bool all = node->WritesDefaults();
    const bool on = HasEnabledEffects();
    if (all || on)
        node->PutValue("HasEffects", CVariant(on));
    if (all || m_scaleWithObject != 1)
        node->PutValue("ScaleWithObject", CVariant(m_scaleWithObject));
    if (all || !m_applyToText)
        node->PutValue("ApplyToText", CVariant(m_applyToText));
    // A set whose effects are all off is never written.
    if (on)
        m_effects->GetProperties(node->PutChild("Effects"));
    return true;
}

bool CDoFX::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant scratch;
    const CVariant* value = node->PeekValue("HasEffects", scratch);
    bool hasEffects = false;
    if (!value || !value->ToBool(hasEffects))
        hasEffects = false;
    qint32 scale = 1;
    // A value that is missing or cannot be converted leaves the current setting, unless the node
    // asks for missing values to be reset.
    if (value = node->PeekValue("ScaleWithObject", scratch); value && value->ToInt32(scale))
        m_scaleWithObject = scale;
    else if (node->ResetsMissing())
        m_scaleWithObject = 1;
    bool applyToText = true;
    if (value = node->PeekValue("ApplyToText", scratch); value && value->ToBool(applyToText))
        m_applyToText = applyToText;
    else if (node->ResetsMissing())
        m_applyToText = true;
    // Without "HasEffects" an existing set stays as it is.
    if (hasEffects) {
        EnsureLayerEffects();
        // A node that announces effects but has no "Effects" child leaves the existing or newly
        // made set with the values it has.
        if (IClassProperty* child = node->GetChild("Effects"))
            m_effects->SetProperties(child);
        m_effects->SetCacheMode(3);
        // Files from the legacy converter lock shadows they meant to leave free.
        const CObjectDocument* document = SessionDocument(node->GetSession());
        auto* shadow = dynamic_cast<CShadowEffect*>(m_effects->GetEffect(0));
        if (document && document->IsWrittenByConverter() && shadow && shadow->GetLock() == 3)
            shadow->SetLock(0);
    }
    // The raster is dropped even when the values read are the same as before, since nothing here
    // compares them.
    InvalidateCache();
    return true;
}
