#pragma once
// CInner3dStates: the solid state (on or off, parameters) of every object inside a container, nested ones too.
// Switching a container's solid switches its children's; a command or dialog that puts the container back
// gives each child its own state back with this, so that a child that was a solid of its own stays one.
#include "attributes/PropertySubtree.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;

class CInner3dStates {
public:
    CInner3dStates() = default;
    // Nothing is recorded for an object that holds none.
    explicit CInner3dStates(CBaseDo& object);

    // Each recorded object gets its state back, outermost first.
    void Restore() const;
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct Entry {
        CPtr<CBaseDo> object;
        bool enabled = false;
        CPropertySubtree parameters;
    };
    void record(CBaseDo& object);

    std::vector<Entry> m_entries;
};
