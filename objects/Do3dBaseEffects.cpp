/*
 * Keeps an effect's switch, mode, parameter block, paint and outline, and turns them into a bitmap
 * through a renderer that is made late. The setters for parameters, paint and outline store their
 * value under m_lock and pass it on if a renderer exists. RendererLocked replays the stored values
 * into a renderer it has just made, so those setters may run in any order before the first
 * drawing. Derived kinds plug in through MakeRenderer, MakeEmpty and FeedRenderer. The mutex is
 * not recursive, so a method that holds it must not call another that takes it.
 */
#include "objects/Do3dBaseEffects.h"

#include "attributes/ThreeDBlock.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/threed/Effects.h"

#include <cmath>
#include <utility>

namespace {

// Two absent fills count as the same, one absent as a change. A mismatch in type or hash skips the
// fuller comparison.
bool Do3dSameFill(const std::shared_ptr<const OrvexGDI::CFill>& a, const OrvexGDI::CFill* b)
{
    if (!a || !b)
        return !a && !b;
    return a->GetFillType() == b->GetFillType() && a->GetHash() == b->GetHash() && a->IsUntransformedEqual(*b);
}

} // namespace

CPropertySubtree CDo3dBaseEffects::ToBlock(const O3dApplet::Parameters& parameters) { return ThreeDBlock::Write(parameters); }

CDo3dBaseEffects::CDo3dBaseEffects() = default;
CDo3dBaseEffects::~CDo3dBaseEffects() = default;

CDo3dBaseEffects::CDo3dBaseEffects(const CDo3dBaseEffects& other) { CopyStateFrom(other); }

CDo3dBaseEffects& CDo3dBaseEffects::operator=(const CDo3dBaseEffects& other)
{
    if (this != &other)
        CopyStateFrom(other);
    return *this;
}

void CDo3dBaseEffects::CopyStateFrom(const CDo3dBaseEffects& other)
{
    // Taken under the other's lock, stored under this one's: never both at once.
    std::unique_lock source(other.m_lock);
    const bool active = other.m_active;
    CPropertySubtree parameters = other.m_parameters;
    O3dApplet::Parameters set = other.m_set;
    auto fill = other.m_fill;
    auto transparency = other.m_transparency;
    auto outline = other.m_outline;
    const CRect bounds = other.m_outlineBounds;
    source.unlock();
    std::lock_guard guard(m_lock);
    m_active = active;
    // A copy starts out shown, even when the source is hidden at that moment.
    m_mode = 0;
    m_parameters = std::move(parameters);
    m_set = std::move(set);
    m_fill = std::move(fill);
    m_transparency = std::move(transparency);
    m_outline = std::move(outline);
    m_outlineBounds = bounds;
    // A renderer of this kind is made when it is first needed, from the state copied.
    m_renderer.reset();
}

std::shared_ptr<O3dApplet::BaseEffects> CDo3dBaseEffects::MakeRenderer() const { return nullptr; }

std::unique_ptr<CDo3dBaseEffects> CDo3dBaseEffects::MakeEmpty() const { return std::make_unique<CDo3dBaseEffects>(); }

// The caller must hold m_lock. If MakeRenderer returns null, as the base version does, nothing is
// kept and the next call tries again.
std::shared_ptr<O3dApplet::BaseEffects> CDo3dBaseEffects::RendererLocked() const
{
    if (!m_active)
        return nullptr;
    if (!m_renderer) {
        m_renderer = MakeRenderer();
        // Only the single-object renderer takes fill, transparency and outline this way; for
        // another type the cast gives null and FeedRenderer does the work.
        if (auto* single = dynamic_cast<O3dApplet::Effects*>(m_renderer.get())) {
            single->SetFill(m_fill.get());
            single->SetTransparency(m_transparency.get());
            if (m_outline)
                single->SetOutline(*m_outline, m_outlineBounds);
        }
        if (m_renderer) {
            FeedRenderer(*m_renderer);
            m_renderer->SetParameters(m_set);
        }
    }
    return m_renderer;
}

void CDo3dBaseEffects::FeedRenderer(O3dApplet::BaseEffects&) const {}

CDo3dBaseEffects::Shape CDo3dBaseEffects::GetShape() const
{
    std::lock_guard guard(m_lock);
    return {m_outline, m_outlineBounds, m_fill, m_transparency};
}

std::shared_ptr<O3dApplet::BaseEffects> CDo3dBaseEffects::Renderer() const
{
    std::lock_guard guard(m_lock);
    return RendererLocked();
}

// Switching on makes no renderer yet; the first call that needs one does. The mode returns to 0
// either way, so a hidden effect comes back shown even if it was already on.
void CDo3dBaseEffects::SetActive(bool on)
{
    std::lock_guard guard(m_lock);
    m_active = on;
    m_mode = 0;
    // A caller that got the renderer from GetRenderer shares its ownership, so it outlives this
    // reset.
    if (!on)
        m_renderer.reset();
}

void CDo3dBaseEffects::SetMode(int mode)
{
    std::lock_guard guard(m_lock);
    if (m_active)
        m_mode = mode ? 1 : 0;
}

void CDo3dBaseEffects::SetParameters(const CPropertySubtree& parameters)
{
    // Parsed before the lock is taken, so drawing does not wait for it. The block is stored
    // untouched beside the set, which keeps entries the set has no place for.
    O3dApplet::Parameters set = ThreeDBlock::Read(parameters);
    std::lock_guard guard(m_lock);
    m_parameters = parameters;
    m_set = std::move(set);
    if (m_renderer)
        m_renderer->SetParameters(m_set);
}

void CDo3dBaseEffects::SetParameterSet(const O3dApplet::Parameters& parameters)
{
    O3dApplet::Parameters set = parameters;
    // Sanitised before the block is written, so block and set hold the same values. Unlike
    // SetParameters, this replaces the whole block, unknown entries included.
    set.Sanitize();
    const CPropertySubtree block = ThreeDBlock::Write(set);
    std::lock_guard guard(m_lock);
    m_parameters = block;
    m_set = set;
    if (m_renderer)
        m_renderer->SetParameters(m_set);
}

void CDo3dBaseEffects::SetFill(const OrvexGDI::CFill* fill)
{
    std::lock_guard guard(m_lock);
    // An equal fill returns before the clone, so the renderer is not told of a change that did not
    // happen.
    if (Do3dSameFill(m_fill, fill))
        return;
    m_fill = fill ? std::shared_ptr<const OrvexGDI::CFill>(fill->Clone()) : nullptr;
    // The cast gives null both without a renderer and for one of another kind; the stored clone
    // then waits for RendererLocked.
    if (auto* single = dynamic_cast<O3dApplet::Effects*>(m_renderer.get()))
        single->SetFill(m_fill.get());
}

void CDo3dBaseEffects::SetTransparency(const OrvexGDI::CFill* transparency)
{
    std::lock_guard guard(m_lock);
    if (Do3dSameFill(m_transparency, transparency))
        return;
    m_transparency = transparency ? std::shared_ptr<const OrvexGDI::CFill>(transparency->Clone()) : nullptr;
    if (auto* single = dynamic_cast<O3dApplet::Effects*>(m_renderer.get()))
        single->SetTransparency(m_transparency.get());
}

void CDo3dBaseEffects::SetOutline(const O2DOutline& outline, const CRect& bounds)
{
    // A new object is made instead of altering the shared one, so a Shape handed out earlier by
    // GetShape keeps its old outline.
    auto copy = std::make_shared<const O2DOutline>(outline);
    std::lock_guard guard(m_lock);
    m_outline = std::move(copy);
    m_outlineBounds = bounds;
    if (auto* single = dynamic_cast<O3dApplet::Effects*>(m_renderer.get()))
        single->SetOutline(*m_outline, bounds);
}

void CDo3dBaseEffects::OnColourSchemeChanged()
{
    std::lock_guard guard(m_lock);
    if (auto* single = dynamic_cast<O3dApplet::Effects*>(m_renderer.get()))
        single->OnColourSchemeChanged();
}

bool CDo3dBaseEffects::GetEffectBounds(CRect& rect) const
{
    std::lock_guard guard(m_lock);
    if (!IsShown())
        return false;
    const std::shared_ptr<O3dApplet::BaseEffects> renderer = RendererLocked();
    if (!renderer)
        return false;
    const CRect box = renderer->GetBBox();
    // On every false return the caller's rect is left as it was.
    if (box.IsRectEmpty())
        return false;
    rect = box;
    return true;
}

bool CDo3dBaseEffects::DrawEffect(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack)
        return false;
    std::lock_guard guard(m_lock);
    if (!IsShown())
        return false;
    const std::shared_ptr<O3dApplet::BaseEffects> renderer = RendererLocked();
    if (!renderer)
        return false;
    // Drawn at the resolution the context maps document units to.
    const O2DLtGeneral t = stack->GetRasterTransform();
    // The root of the determinant is the mean scale: factors 4 and 1 give 2 pixels per unit. The
    // absolute value covers mirroring, where 3 and -3 give -9 and so 3.
    const double pixelsPerUnit = std::sqrt(std::abs(t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21()));
    const O3dApplet::Rendering rendering = renderer->Draw(pixelsPerUnit, 1);
    if (!rendering.bitmap)
        return false;
    stack->DrawBitmap(rendering.bitmap.get(), rendering.box);
    return true;
}

bool CDo3dBaseEffects::AreAllClosed(const O2DPolyPolyCurve& curves)
{
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& part = curves.GetAt(i);
        for (int j = 0; j < part.GetSize(); ++j)
            if (!part.GetAt(j).IsClosed())
                return false;
    }
    return true;
}

std::unique_ptr<CDo3dBaseEffects> CDo3dBaseEffects::MakeTween(const CDo3dBaseEffects& other, double t) const
{
    std::unique_ptr<CDo3dBaseEffects> tween = MakeEmpty();
    // A hidden effect counts as on here, since IsEnabled ignores the mode. With only this side on,
    // the parameters run from m_set at t = 0 to the neutral set at t = 1. The tween has no paint
    // or outline until it is handed them.
    const bool mine = IsEnabled(), theirs = other.IsEnabled();
    if (!mine && !theirs)
        return tween;
    const O3dApplet::Parameters neutral = O3dApplet::Parameters::Neutral();
    const O3dApplet::Parameters& from = mine ? m_set : neutral;
    const O3dApplet::Parameters& to = theirs ? other.m_set : neutral;
    tween->SetParameterSet(from.MakeTween(to, t));
    tween->SetActive(true);
    return tween;
}

void CDo3dBaseEffects::WriteTo(IClassProperty* node) const
{
    if (!node)
        return;
    std::lock_guard guard(m_lock);
    // Left out for an effect that is on, unless defaults are written; ReadFrom matches this by
    // starting from true.
    if (!m_active || node->WritesDefaults())
        node->PutValue("Active", CVariant(m_active));
    m_parameters.WriteTo(node->PutChild("Params"));
}

void CDo3dBaseEffects::ReadFrom(const IClassProperty* node)
{
    if (!node)
        return;
    CVariant value;
    bool active = true;
    CPropertySubtree block;
    if (const IClassProperty* params = node->GetChild("Params")) {
        if (node->GetValue("Active", value))
            value.ToBool(active);
        block.ReadFrom(params);
    } else {
        // The earlier form: the block itself, switched off by an explicit "Enabled" of false.
        if (node->GetValue("Enabled", value))
            value.ToBool(active);
        block.ReadFrom(node);
        // Removed so that the old switch does not stay in the block and get written again under
        // "Params".
        block.Remove(QStringLiteral("Enabled"));
    }
    // Both calls lock for themselves, so the lock must not be held here.
    SetParameters(block);
    SetActive(active);
}
