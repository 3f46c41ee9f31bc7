#pragma once
// CLookRecord: what an attribute command keeps to undo itself: the look, under the command's mask, of every
// painted object it reaches in a selection, children of containers and states of state objects each on their
// own (the attribute walk's order), so that undo gives back parts the children of a group held apart.
#include "attributes/LookParts.h"

#include <vector>

class CObjectLook;
class CSelection;

class CLookRecord {
public:
    CLookRecord();
    ~CLookRecord();
    CLookRecord(const CLookRecord&);
    CLookRecord& operator=(const CLookRecord&);

    // Keeps the looks of selection's painted objects under mask, read with flags; what was kept before goes.
    void Take(const CSelection& selection, LookMask mask, LookFlags flags = {});
    // Gives each painted object of the same selection its kept look back.
    void Restore(const CSelection& selection) const;
    size_t GetCount() const;
    void Clear();

private:
    LookMask m_mask;
    LookFlags m_flags;
    std::vector<CObjectLook> m_looks;
};
