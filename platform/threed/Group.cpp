#include "platform/threed/Group.h"

#include "platform/threed/Effects.h"

namespace O3dApplet {

Group::Group() = default;

void Group::RemoveEffects()
{
    std::lock_guard guard(m_mutex);
    m_sources.clear();
    ChangedLocked();
}

void Group::AddEffects(const Effects& child)
{
    Source source = child.GetSource();
    std::lock_guard guard(m_mutex);
    m_sources.push_back(std::move(source));
    ChangedLocked();
}

int Group::GetPartCount() const
{
    std::lock_guard guard(m_mutex);
    return static_cast<int>(m_sources.size());
}

} // namespace O3dApplet
