/*
 * Looks up recent-file entries by the file they stand for and drops an entry whose file fails to
 * open.
 */
#include "view/History.h"

#include "platform/kernel/Verify.h"

std::optional<int> CHistory::FindFile(const QString& path) const
{
    if (path.isEmpty())
        return std::nullopt;
    for (int index = 0; index < GetSize(); ++index) {
        const QString& entry = (*this)[index];
        // Unused slots are empty strings and are passed over.
        if (!entry.isEmpty() && IsSameFile(entry, path))
            return index;
    }
    return std::nullopt;
}

bool CHistory::RemoveFile(const QString& path)
{
    const std::optional<int> index = FindFile(path);
    if (!index)
        return false;
    Remove(*index);
    return true;
}

bool CHistory::OpenEntry(int index, const std::function<bool(const QString& path)>& open)
{
    if (!OC_VERIFY(index >= 0 && index < GetSize()) || !open)
        return false;
    // A copy: opening may change the list.
    const QString path = (*this)[index];
    if (path.isEmpty())
        return false;
    if (open(path))
        return true;
    // Looked up again by path, since the callback may have shifted the entry away from index.
    RemoveFile(path);
    return false;
}
