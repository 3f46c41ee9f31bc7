#pragma once
// OCCloakroom: where a document's released resources stay readable for undo and across a save. Counted, one
// per ordinary document. Our payloads are read from their archive on first use, so nothing needs to be held
// here yet; the document still lets go of the cloakroom's contents explicitly before dropping it.
#include "platform/kernel/RefCount.h"

class OCCloakroom : public virtual Kernel::CRefCount {
public:
    OCCloakroom() = default;
    OCCloakroom(const OCCloakroom&) = delete;
    OCCloakroom& operator=(const OCCloakroom&) = delete;

    // Lets go of everything held; never fails and touches no file.
    void ReleaseAll() { m_released = true; }
    // ReleaseAll ran since the cloakroom was made.
    bool IsReleased() const { return m_released; }

private:
    bool m_released = false;
};
