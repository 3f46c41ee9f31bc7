#pragma once
// CDocumentExternalFileTable: the media files a document refers to, one entry per source file, so that a file
// used by several objects is copied and stored once. One per document.
#include "platform/common/OCFileName.h"

#include <vector>

class CDocumentExternalFile;
class CVantilDoc;

class CDocumentExternalFileTable {
public:
    struct Entry {
        OCFileName source;
        OCFileName working;   // full path of the working copy
        bool claimed = false;
    };

    explicit CDocumentExternalFileTable(CVantilDoc* document = nullptr) : m_document(document) {}

    CVantilDoc* GetDocument() const { return m_document; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    // Adds the file's source (exact comparison) when it is not listed yet.
    void Register(const CDocumentExternalFile& file);
    // Marks the file's entry claimed (registering it first) and returns whether it already was; a file claimed
    // before is pointed at the first claimant's working copy.
    bool Claim(CDocumentExternalFile& file);
    // Records the file's working copy as the one its source is read from (registering it first), as a read
    // that has just written the copy does.
    void SetWorkingCopy(const CDocumentExternalFile& file);
    void Clear() { m_entries.clear(); }

    // The entry of a source file, or null.
    const Entry* Find(const OCFileName& source) const;

private:
    Entry* FindEntry(const OCFileName& source);

    CVantilDoc* m_document;   // not owned
    std::vector<Entry> m_entries;
};
