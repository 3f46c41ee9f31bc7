#pragma once
// CUndoAdd: records objects that were added; applying it takes them out again (the undo of an insertion) and
// returns a CUndoRem that puts them back.
#include "document/UndoEvent.h"

#include <vector>

class CUndoAdd : public CUndoEvent {
public:
    // Records every object of the selection.
    explicit CUndoAdd(const CSelection& selection);
    // Empty; filled through RecordObject.
    CUndoAdd(CVantilDoc* document, int spreadIndex);

    std::unique_ptr<CUndoEvent> Apply() override;
    void RecordObject(const CPtr<CBaseDo>& object) override;

    // Set: the removal leaves the document's current selection alone; passed on to the opposite event.
    void SetSelectionFlag(bool on) { m_selectionFlag = on; }
    bool GetSelectionFlag() const { return m_selectionFlag; }
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    bool m_selectionFlag = false;
};
