#pragma once
// CUndoRem: records where removed objects sat; applying it puts them back there (the undo of a removal) and
// returns a CUndoAdd that takes them out again.
#include "objects/ObjectPosition.h"
#include "document/UndoEvent.h"

class CUndoRem : public CUndoEvent {
public:
    // Records every object of the selection.
    explicit CUndoRem(const CSelection& selection);
    // Empty; filled through RecordObject.
    CUndoRem(CVantilDoc* document, int spreadIndex);

    std::unique_ptr<CUndoEvent> Apply() override;
    void RecordObject(const CPtr<CBaseDo>& object) override;

    // Set: the restored objects become the document's current selection wherever they are.
    void SetSelectionFlag(bool on) { m_selectionFlag = on; }
    bool GetSelectionFlag() const { return m_selectionFlag; }
    const ObjectPositionList& GetPositions() const { return m_positions; }

private:
    ObjectPositionList m_positions;
    bool m_selectionFlag = false;
};
