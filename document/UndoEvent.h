#pragma once
// CUndoEvent: the older undo mechanism. An event records the state of some draw objects before a direct edit;
// Apply puts that state back and returns the opposite event, which records the state it overwrote. The
// document wraps events in a command (CVantilDoc::AddUndoEvent), so undo and redo flip between the two.
#include "platform/kernel/Ptr.h"

#include <memory>

class CBaseDo;
class CSelection;
class CSpread;
class CVantilDoc;

class CUndoEvent {
public:
    // Create: for the spread at the index, or for the spread's index in the document.
    CUndoEvent(CVantilDoc* document, int spreadIndex);
    CUndoEvent(CVantilDoc* document, const CSpread* spread);
    virtual ~CUndoEvent();
    CUndoEvent(const CUndoEvent&) = delete;
    CUndoEvent& operator=(const CUndoEvent&) = delete;

    // Takes the selection's document and spread, then records every object of it in order.
    void Record(const CSelection& selection);
    // Performs the recorded change; the opposite event, or null (a failed check) where nothing is recorded.
    virtual std::unique_ptr<CUndoEvent> Apply();
    // Adds one object with its present state; the base has nothing to keep (a failed check).
    virtual void RecordObject(const CPtr<CBaseDo>& object);

    // Inspect
    CVantilDoc* GetDocument() const { return m_document; }
    int GetSpreadIndex() const { return m_spreadIndex; }
    // Null when the index is outside the document's spreads.
    CPtr<CSpread> GetSpread() const;

private:
    CVantilDoc* m_document;   // not owned
    int m_spreadIndex;
};
