#include "document/VantilCmdStack.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/kernel/Verify.h"
#include "view/ViewRedrawHint.h"

#include <typeinfo>

CVantilCmdStack::CVantilCmdStack(CVantilDoc* document) : OCCmdStack(kCapacity), m_document(document) {}

CVantilCmdStack::~CVantilCmdStack() = default;

void CVantilCmdStack::Open(const QString& description)
{
    if (m_depth <= 0)
        broadcast(Broadcast::GroupOpened);
    OCCmdStack::Open(description);
}

void CVantilCmdStack::Add(const CPtr<OCCmd>& cmd)
{
    if (!OC_VERIFY(cmd))
        return;
    // The render pass must stop before the command is stored: from here on objects may change under it.
    noteEdit(cmd->IsEdit());
    OCCmdStack::Add(cmd);
}

void CVantilCmdStack::Close() { Close(false); }

void CVantilCmdStack::Close(bool fullRedraw)
{
    // A close without an open group changes nothing and tells no one.
    if (m_depth <= 0) {
        m_depth = 0;
        return;
    }
    OCCmdStack::Close();
    if (m_depth <= 0) {
        broadcast(Broadcast::GroupClosed);
        if (m_editPending) {
            m_editPending = false;
            broadcastRedraw(fullRedraw ? CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll
                                       : CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
        }
    }
    if (m_document)
        m_document->UpdateModifiedFlag();
}

bool CVantilCmdStack::Repeat(IOCCmdTarget* target)
{
    // The copy runs through AddDo, so a repeat that fails leaves no step either.
    return OCCmdStack::Repeat(target);
}

bool CVantilCmdStack::Undo()
{
    const bool ownGroup = !m_noOwnGroup;
    if (ownGroup)
        Open();
    if (!m_editPending) {
        const OCCmd* next = GetUndo(0);
        noteEdit(next && next->IsEdit());
    }
    const bool done = OCCmdStack::Undo();
    if (ownGroup)
        Close(false);
    return done;
}

bool CVantilCmdStack::Redo()
{
    const bool ownGroup = !m_noOwnGroup;
    if (ownGroup)
        Open();
    if (!m_editPending) {
        const OCCmd* next = GetRedo(0);
        noteEdit(next && next->IsEdit());
    }
    const bool done = OCCmdStack::Redo();
    if (ownGroup)
        Close(false);
    return done;
}

bool CVantilCmdStack::AddDo(const CPtr<OCCmd>& cmd, IOCCmdTarget* target)
{
    if (!OC_VERIFY(cmd))
        return false;
    const CPtr<OCCmd> held = cmd;
    PrepareDo(*held);
    if (!held->BaseDo(target))
        return false;
    Add(held);
    return true;
}

void CVantilCmdStack::PrepareDo(const OCCmd& cmd)
{
    // Only the first command of a step replaces a temporary step (as Add does); a one-command step is its own
    // command, so its class and mark can be read here.
    const OCCmd* newest = HaveCurrentCmd() ? nullptr : GetUndo(0);
    const bool replaces = newest && newest->IsTemporary() && typeid(*newest) == typeid(cmd);
    noteEdit(cmd.IsEdit() || replaces);
    if (replaces)
        UndoTemporary();
}

void CVantilCmdStack::noteEdit(bool isEdit)
{
    if (m_editPending || !isEdit)
        return;
    m_editPending = true;
    broadcastRedraw(CViewRedrawHint::kStopRender);
}

void CVantilCmdStack::broadcast(int code)
{
    if (m_document)
        m_document->BroadcastHint(code, nullptr);
}

void CVantilCmdStack::broadcastRedraw(int flags)
{
    if (!m_document)
        return;
    CViewRedrawHint hint(flags);
    m_document->BroadcastHint(Broadcast::Redraw, &hint);
}
