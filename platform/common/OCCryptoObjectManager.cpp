/*
 * Keeps counted objects in a vector and finds them by comparing ids from the front. Find, Add and
 * Remove all go through IndexOf, so a lookup costs time in proportion to the count, and the ids
 * are read from the objects themselves at each search.
 */
#include "platform/common/OCCryptoObjectManager.h"

#include <algorithm>

OCCryptoObject* OCCryptoObjectManager::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_objects[size_t(index)].get() : nullptr;
}

int OCCryptoObjectManager::IndexOf(const OCCryptoID& id) const
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i]->GetID() == id)
            return int(i);
    return -1;
}

// An unknown id gives index -1, which GetAt turns into null.
OCCryptoObject* OCCryptoObjectManager::Find(const OCCryptoID& id) const { return GetAt(IndexOf(id)); }

bool OCCryptoObjectManager::Add(CPtr<OCCryptoObject> object)
{
    if (!object || object->GetID().IsNull())
        return false;
    const int index = IndexOf(object->GetID());
    // Replacing in the same slot keeps the indexes of the other objects unchanged.
    if (index >= 0)
        m_objects[size_t(index)] = std::move(object);
    else
        m_objects.push_back(std::move(object));
    return true;
}

bool OCCryptoObjectManager::Remove(const OCCryptoID& id)
{
    const int index = IndexOf(id);
    if (index < 0)
        return false;
    m_objects.erase(m_objects.begin() + index);
    return true;
}

std::vector<OCCryptoID> OCCryptoObjectManager::GetSortedIDs() const
{
    std::vector<OCCryptoID> ids;
    ids.reserve(m_objects.size());
    for (const CPtr<OCCryptoObject>& object : m_objects)
        ids.push_back(object->GetID());
    std::sort(ids.begin(), ids.end());
    return ids;
}
