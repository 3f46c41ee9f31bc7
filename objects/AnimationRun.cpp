#include "objects/AnimationRun.h"

#include <algorithm>

bool CAnimationRun::Contains(const CBaseDo* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void CAnimationRun::AddObject(CBaseDo* object)
{
    if (object && !Contains(object))
        m_objects.push_back(object);
}

void CAnimationRun::RemoveObject(const CBaseDo* object)
{
    std::erase(m_objects, object);
}
