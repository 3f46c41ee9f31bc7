#include "view/SnappingManager.h"

#include "objects/BaseDo.h"

#include <algorithm>

SnappingManager::SnappingManager() = default;

SnappingManager::~SnappingManager() = default;

void SnappingManager::AcquireObject(const CPtr<CBaseDo>& object)
{
    if (object && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        m_objects.push_back(object);
}

void SnappingManager::ForgetObject(const CPtr<CBaseDo>& object)
{
    std::erase(m_objects, object);
}
