#pragma once
// OCCryptoObjectManager: a collection of objects kept by their ids, in the order they were added. A line that
// names a stroke brush finds it here by id; two objects with one id are never held at once.
#include "platform/common/OCCryptoObject.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class OCCryptoObjectManager {
public:
    OCCryptoObjectManager() = default;
    OCCryptoObjectManager(const OCCryptoObjectManager&) = delete;
    OCCryptoObjectManager& operator=(const OCCryptoObjectManager&) = delete;
    virtual ~OCCryptoObjectManager() = default;

    // Inspect
    int GetCount() const { return int(m_objects.size()); }
    // Null outside 0..count-1.
    OCCryptoObject* GetAt(int index) const;
    // The object with that id, else null.
    OCCryptoObject* Find(const OCCryptoID& id) const;
    int IndexOf(const OCCryptoID& id) const;

    // Change
    // Adds object, or puts it in place of the one that has its id; a null object or id adds nothing.
    virtual bool Add(CPtr<OCCryptoObject> object);
    // False when no object has that id.
    virtual bool Remove(const OCCryptoID& id);
    // The ids held, in id order.
    std::vector<OCCryptoID> GetSortedIDs() const;
    void RemoveAll() { m_objects.clear(); }

private:
    std::vector<CPtr<OCCryptoObject>> m_objects;
};
