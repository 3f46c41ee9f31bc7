#pragma once
// A process-wide table of frozen values, so that equal values share one instance and compare by pointer.
// T offers Hash() and IsSameValue(const T&). The table holds its entries; entries only it still holds are
// dropped whenever it has doubled since the last sweep, so unused values do not pile up.
#include "platform/kernel/Ptr.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace Lettrix {

template <class T>
class CInternTable {
public:
    // The frozen instance equal to candidate: an existing one, or candidate itself, frozen and entered.
    CPtr<T> Intern(const CPtr<T>& candidate)
    {
        if (!candidate)
            return nullptr;
        const std::size_t hash = candidate->Hash();
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto [first, last] = m_entries.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (it->second->IsSameValue(*candidate))
                return it->second;
        }
        candidate->MakeImmutable();
        m_entries.emplace(hash, candidate);
        if (m_entries.size() >= 2 * m_sweptSize)
            sweepLocked();
        return candidate;
    }

    std::size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries.size();
    }

private:
    void sweepLocked()
    {
        // An entry with one reference is held by the table alone; nobody can reach it but through the
        // table, whose lock we hold, so dropping it is safe.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second->GetRefCount() == 1)
                it = m_entries.erase(it);
            else
                ++it;
        }
        m_sweptSize = std::max<std::size_t>(m_entries.size(), 64);
    }

    mutable std::mutex m_mutex;
    std::unordered_multimap<std::size_t, CPtr<T>> m_entries;
    std::size_t m_sweptSize = 64;
};

} // namespace Lettrix
