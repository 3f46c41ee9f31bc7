#pragma once
// CUndoEdit: records copies of objects' present states; applying it copies the saved states back into the same
// objects (they keep their identity, so references held elsewhere stay valid) and returns the opposite edit.
#include "document/UndoEvent.h"

#include <vector>

// Copies saved (a copy of object made earlier) back into object in place: it keeps its identity, its owners and
// the connectors attached to it. True when the object routes connectors, which then need rerouting.
bool RestoreObjectState(CVantilDoc& document, const CPtr<CBaseDo>& object, CBaseDo& saved);

class CUndoEdit : public CUndoEvent {
public:
    // Records every object of the selection.
    explicit CUndoEdit(const CSelection& selection);
    // Empty; filled through RecordObject.
    CUndoEdit(CVantilDoc* document, int spreadIndex);

    std::unique_ptr<CUndoEvent> Apply() override;
    void RecordObject(const CPtr<CBaseDo>& object) override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

protected:
    // An edit that keeps less than whole copies: the objects it selects again when applied, each once.
    void KeepObject(const CPtr<CBaseDo>& object) { m_objects.push_back(object); }
    // The event that takes back what Apply is about to do: for the selection as it now stands.
    virtual std::unique_ptr<CUndoEdit> RecordOpposite(const CSelection& selection) const;
    // Puts the kept states back, telling opposite (made by RecordOpposite) what each had until now where it
    // keeps that itself; true when a connector among the objects needs routing again.
    virtual bool RestoreKept(CVantilDoc& document, CUndoEdit& opposite);
    static bool RoutesConnectors(const CBaseDo& object);

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<CPtr<CBaseDo>> m_saved;   // parallel to m_objects
};
