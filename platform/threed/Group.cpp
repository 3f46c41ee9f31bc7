/*
 * Gathers the outlines and paint of several children into m_sources, so the base class draws them
 * as one solid with the group's own parameters. Children arrive one at a time through AddEffects
 * or all together through SetParts, and only SetParts compares before it drops the cached picture.
 */
#include "platform/threed/Group.h"

#include "platform/gdi/Fill.h"
#include "platform/threed/Effects.h"

namespace O3dApplet {

namespace {

bool GroupSameFill(const std::shared_ptr<const OrvexGDI::CFill>& a, const std::shared_ptr<const OrvexGDI::CFill>& b)
{
    // Equal pointers count as the same fill without a look inside, so a changed fill must arrive
    // as a new object.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return a->GetFillType() == b->GetFillType() && a->GetHash() == b->GetHash() && a->IsUntransformedEqual(*b);
}

} // namespace

Group::Group() = default;

void Group::RemoveEffects()
{
    std::lock_guard guard(m_mutex);
    m_sources.clear();
    ChangedLocked();
}

void Group::AddEffects(const Effects& child)
{
    // GetSource locks the child and lets go before the group's own lock is taken, so the two
    // mutexes are never held together.
    Source source = child.GetSource();
    std::lock_guard guard(m_mutex);
    m_sources.push_back(std::move(source));
    ChangedLocked();
}

void Group::SetParts(const std::vector<Part>& parts)
{
    std::vector<Source> sources;
    sources.reserve(parts.size());
    for (const Part& part : parts) {
        if (!part.outline)
            continue;
        Source source = MakeSource(*part.outline, part.bounds);
        source.fill = part.fill;
        source.transparency = part.transparency;
        sources.push_back(std::move(source));
    }
    std::lock_guard guard(m_mutex);
    // Parts are matched by position, so the same children in another order count as a change.
    bool same = sources.size() == m_sources.size();
    for (size_t i = 0; same && i < sources.size(); ++i) {
        const Source& a = sources[i];
        const Source& b = m_sources[i];
        same = a.bounds == b.bounds && a.contours == b.contours && GroupSameFill(a.fill, b.fill)
            && GroupSameFill(a.transparency, b.transparency);
    }
    if (same)
        return;
    m_sources = std::move(sources);
    ChangedLocked();
}

int Group::GetPartCount() const
{
    std::lock_guard guard(m_mutex);
    return static_cast<int>(m_sources.size());
}

} // namespace O3dApplet
