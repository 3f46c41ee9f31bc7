/*
 * Feeds the base renderer from a single object, whose outline and paint live in the first and only
 * source. The constructor makes that entry, so front() is valid in every method. The setters
 * prepare their data before taking the lock and then drop the cached solid and picture.
 */
#include "platform/threed/Effects.h"

#include "platform/gdi/Fill.h"

namespace O3dApplet {

namespace {

std::shared_ptr<const OrvexGDI::CFill> Copy(const OrvexGDI::CFill* fill)
{
    // The clone keeps later changes to the object's own fill from reaching this renderer.
    return fill ? std::shared_ptr<const OrvexGDI::CFill>(fill->Clone()) : nullptr;
}

} // namespace

Effects::Effects() { m_sources.resize(1); }

void Effects::SetFill(const OrvexGDI::CFill* fill)
{
    std::shared_ptr<const OrvexGDI::CFill> copy = Copy(fill);
    std::lock_guard guard(m_mutex);
    m_sources.front().fill = std::move(copy);
    ChangedLocked();
}

void Effects::SetTransparency(const OrvexGDI::CFill* transparency)
{
    std::shared_ptr<const OrvexGDI::CFill> copy = Copy(transparency);
    std::lock_guard guard(m_mutex);
    m_sources.front().transparency = std::move(copy);
    ChangedLocked();
}

void Effects::SetOutline(const O2DOutline& outline, const CRect& bounds)
{
    Source source = MakeSource(outline, bounds);
    std::lock_guard guard(m_mutex);
    // The new source comes without paint, so the present fill and transparency move over before it
    // replaces the old one.
    source.fill = m_sources.front().fill;
    source.transparency = m_sources.front().transparency;
    m_sources.front() = std::move(source);
    ChangedLocked();
}

void Effects::OnColourSchemeChanged()
{
    std::lock_guard guard(m_mutex);
    ChangedLocked();
}

BaseEffects::Source Effects::GetSource() const
{
    std::lock_guard guard(m_mutex);
    return m_sources.front();
}

} // namespace O3dApplet
