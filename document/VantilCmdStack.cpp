#include "document/VantilCmdStack.h"

#include "document/DocumentRecorder.h"
#include "document/VantilDoc.h"
#include "document/Selection.h"

CVantilCmdStack::CVantilCmdStack(IOCCmdStackListener* listener, CVantilDoc* document)
    : OCCmdStack(kCapacity, listener), m_document(document)
{
}

CVantilCmdStack::~CVantilCmdStack() = default;

bool CVantilCmdStack::Undo()
{
    const bool done = OCCmdStack::Undo();
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnUndone(*m_document);
    return done;
}

bool CVantilCmdStack::Redo()
{
    const bool done = OCCmdStack::Redo();
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnRedone(*m_document);
    return done;
}

bool CVantilCmdStack::Repeat(IOCCmdTarget* target)
{
    const bool done = OCCmdStack::Repeat(target);
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnRepeated(*m_document, dynamic_cast<CSelection*>(target));
    return done;
}
