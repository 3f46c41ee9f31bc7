/*
 * Keeps one entry per source name, found by a linear search on the exact name. Claim and
 * SetWorkingCopy register the file first, so the lookup after it cannot return null.
 */
#include "document/DocumentExternalFileTable.h"

#include "document/DocumentExternalFile.h"

CDocumentExternalFileTable::Entry* CDocumentExternalFileTable::FindEntry(const OCFileName& source)
{
    for (Entry& entry : m_entries) {
        if (entry.source.Get() == source.Get())
            return &entry;
    }
    return nullptr;
}

void CDocumentExternalFileTable::Register(const CDocumentExternalFile& file)
{
    if (FindEntry(file.GetSourceFile()))
        return;
    m_entries.push_back(Entry{file.GetSourceFile(), file.GetWorkingPath(), false});
}

// The first claimant gets false and keeps its own working copy. Later ones with the same source
// get true and are redirected to the entry's copy. Claims last until Clear.
bool CDocumentExternalFileTable::Claim(CDocumentExternalFile& file)
{
    Register(file);
    Entry* entry = FindEntry(file.GetSourceFile());
    const bool wasClaimed = entry->claimed;
    entry->claimed = true;
    if (wasClaimed) {
        const OCFileName working = entry->working;   // SetWorkingFile may register and move the entries
        file.SetWorkingFile(working, this);
    }
    return wasClaimed;
}

const CDocumentExternalFileTable::Entry* CDocumentExternalFileTable::Find(const OCFileName& source) const
{
    return const_cast<CDocumentExternalFileTable*>(this)->FindEntry(source);
}

void CDocumentExternalFileTable::SetWorkingCopy(const CDocumentExternalFile& file)
{
    // Register leaves an existing entry untouched, so the working path has to be assigned
    // separately.
    Register(file);
    FindEntry(file.GetSourceFile())->working = file.GetWorkingPath();
}
