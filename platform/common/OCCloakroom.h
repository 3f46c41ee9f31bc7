#pragma once
// OCCloakroom: where a document's released resources stay readable for undo and across a save. Counted, one
// per ordinary document. Our payloads are read from their archive on first use, so nothing needs to be held
// here yet; the document still lets go of the cloakroom's contents explicitly before dropping it.
#include "platform/kernel/RefCount.h"

class OCBinaryMarshall;
class OCCompressionArchive;

class OCCloakroom : public virtual Kernel::CRefCount {
public:
    OCCloakroom() = default;
    OCCloakroom(const OCCloakroom&) = delete;
    OCCloakroom& operator=(const OCCloakroom&) = delete;

    // Lets go of everything held; never fails and touches no file.
    void ReleaseAll() { m_released = true; }
    // ReleaseAll ran since the cloakroom was made.
    bool IsReleased() const { return m_released; }

    // A project is being read from archive: type 1 while autosaved copies are restored, 2 for an ordinary open.
    // Our payloads are read on first use, so the cloakroom only notes the session; it never fails.
    enum LoadType { LoadAutosaveRestore = 1, LoadOpen = 2 };
    void StartLoad(OCCompressionArchive* archive, int type, OCBinaryMarshall* = nullptr)
    {
        m_loadArchive = archive;
        m_loadType = type;
    }
    void EndLoad() { m_loadArchive = nullptr; }
    bool IsLoading() const { return m_loadArchive != nullptr; }
    // The type of the last load started (0: none yet).
    int GetLoadType() const { return m_loadType; }

private:
    bool m_released = false;
    OCCompressionArchive* m_loadArchive = nullptr;
    int m_loadType = 0;
};
