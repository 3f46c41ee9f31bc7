#include "commands/CmdSelection.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <typeinfo>

// Sets the mode for one operation and puts the old one back, also on early returns.
class CCmdSelection::ModeScope {
public:
    ModeScope(int& mode, int now) : m_mode(mode), m_old(mode) { m_mode = now; }
    ~ModeScope() { m_mode = m_old; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    int& m_mode;
    int m_old;
};

CCmdSelection::CCmdSelection() = default;

CCmdSelection::CCmdSelection(const CCmdSelection& other)
    : Kernel::CRefCount(), OCCmd(other), CCmdGhostInterface(other), m_mode(other.m_mode), m_quiet(other.m_quiet)
{
}

CCmdSelection::~CCmdSelection() = default;

bool CCmdSelection::CanBaseDo(IOCCmdTarget* target) const
{
    const auto* selection = dynamic_cast<const CSelection*>(target);
    return selection && CanApplyTo(selection);
}

bool CCmdSelection::CanUndo() const { return true; }

bool CCmdSelection::BaseDo(IOCCmdTarget* target)
{
    auto* selection = dynamic_cast<CSelection*>(target);
    if (!OC_VERIFY(selection))
        return false;
    if (CVantilDoc* document = selection->GetDocument()) {
        CViewRedrawHint hint(CViewRedrawHint::kStopRender);
        document->BroadcastHint(Broadcast::Redraw, &hint);
    }
    DoWithSelection(*selection);
    return true;
}

bool CCmdSelection::Undo()
{
    if (!OC_VERIFY(m_selection))
        return false;
    const ModeScope scope(m_mode, Undoing);
    replay(Step::Undo);
    ReghostObjects(*m_selection);
    return true;
}

bool CCmdSelection::Redo()
{
    if (!OC_VERIFY(m_selection))
        return false;
    const ModeScope scope(m_mode, Redoing);
    // As at the first performance: a quiet command or one that keeps ghosts leaves them alone.
    if (ghostsAreTouched(*m_selection))
        UnghostObjects(*m_selection);
    replay(Step::Do);
    return true;
}

bool CCmdSelection::Merge(OCCmd*) { return false; }

bool CCmdSelection::CanApplyTo(const CSelection* selection) const
{
    return m_quiet || (selection && !selection->IsEmpty());
}

void CCmdSelection::SetQuiet(bool quiet) { m_quiet = quiet; }
bool CCmdSelection::IsQuiet() const { return m_quiet; }

void CCmdSelection::DoWithSelection(CSelection& target)
{
    const ModeScope scope(m_mode, Doing);
    if (ghostsAreTouched(target))
        UnghostObjects(target);
    m_selection = std::make_unique<CSelection>(target);
    CVantilDoc* document = target.GetDocument();
    m_targetWasCurrent = document && document->GetSelection() == &target;
    ApplyToSelection(*m_selection, Step::Do);
}

bool CCmdSelection::WantsGhost() const { return true; }

void CCmdSelection::ApplyToSelection(CSelection& selection, Step step)
{
    // Blends holding the objects are re-fitted by the active view; until views exist nothing asks for the
    // area the objects covered before the step.
    CVantilDoc* document = selection.GetDocument();
    if (document && !m_quiet)
        document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    if (step == Step::Do)
        InnerDo(selection);
    else
        InnerUndo(selection);
    if (!document)
        return;
    if (!m_quiet) {
        document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
        return;
    }
    CViewRedrawHint hint(CViewRedrawHint::kUndoMark);
    document->BroadcastHint(Broadcast::Redraw, &hint);
}

void CCmdSelection::InnerUndo(CSelection&) {}

bool CCmdSelection::IsSameKindOnSameObjects(const OCCmd* other) const
{
    const auto* same = dynamic_cast<const CCmdSelection*>(other);
    if (!same || typeid(*same) != typeid(*this))
        return false;
    if (!m_selection || !same->m_selection)
        return !m_selection && !same->m_selection;
    return m_selection->IsSameAs(*same->m_selection);
}

void CCmdSelection::replay(Step step)
{
    CVantilDoc* document = m_selection->GetDocument();
    CSelection* current = document ? document->GetSelection() : nullptr;
    if (m_targetWasCurrent || !current) {
        ApplyToSelection(*m_selection, step);
        return;
    }
    // The command's objects become the current selection, so that the user sees what was undone or redone.
    document->BroadcastHint(Broadcast::SelectionChanging);
    current->CopyFrom(*m_selection);
    ApplyToSelection(*m_selection, step);
    document->BroadcastHint(Broadcast::SelectionChanged);
}

bool CCmdSelection::ghostsAreTouched(const CSelection& selection) const
{
    return !selection.IsEmpty() && WantsGhost() && !m_quiet;
}
