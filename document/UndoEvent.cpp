/*
 * Holds the document and spread index an undo event belongs to and feeds a selection's objects one
 * by one to the virtual RecordObject. The base versions of RecordObject and Apply just report a
 * failed check, so a usable event overrides both.
 */
#include "document/UndoEvent.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

CUndoEvent::CUndoEvent(CVantilDoc* document, int spreadIndex) : m_document(document), m_spreadIndex(spreadIndex) {}

// A null document or spread gives the index -1 instead of a lookup.
CUndoEvent::CUndoEvent(CVantilDoc* document, const CSpread* spread)
    : m_document(document), m_spreadIndex(document && spread ? document->GetSpreadIndex(spread) : -1)
{
}

CUndoEvent::~CUndoEvent() = default;

void CUndoEvent::Record(const CSelection& selection)
{
    // These replace whatever document and index the constructor was given.
    m_document = selection.GetDocument();
    m_spreadIndex = selection.GetSpreadIndex();
    // Recording may change the selection's count (a container taking its children): read it on every step.
    for (int i = 0; i < selection.GetCount(); ++i) {
        const CPtr<CBaseDo> object = selection.GetObjects()[static_cast<size_t>(i)];
        // Null entries are skipped, so RecordObject receives no null object from here.
        if (object)
            RecordObject(object);
    }
}

std::unique_ptr<CUndoEvent> CUndoEvent::Apply()
{
    OCAssertFailed(__FILE__, __LINE__, "CUndoEvent::Apply without a recorded change");
    return nullptr;
}

void CUndoEvent::RecordObject(const CPtr<CBaseDo>&)
{
    OCAssertFailed(__FILE__, __LINE__, "CUndoEvent::RecordObject without a state to keep");
}

CPtr<CSpread> CUndoEvent::GetSpread() const
{
    return m_document ? m_document->GetSpread(m_spreadIndex) : nullptr;
}
