#pragma once
// CCmdSelection: the base of every command that acts on the objects of a selection. A subclass writes InnerDo
// (first performance and redo) and InnerUndo; the frame keeps a private copy of the target selection taken at
// the first performance, replays on it whatever the current selection has become, and sends the notifications
// around each step (6 and 7; a quiet command sends 30 with the undo mark instead).
#include "commands/CmdGhostInterface.h"
#include "platform/common/OCCmd.h"

#include <memory>

class CSelection;

class CCmdSelection : public OCCmd, public CCmdGhostInterface {
public:
    // What the command is doing; subclasses read it inside InnerDo to tell a first performance from a redo.
    enum Mode { Idle = 0, Doing = 1, Undoing = 2, Redoing = 3 };
    enum class Step { Do, Undo };

    CCmdSelection();
    // For Clone: mode, quiet flag and ghost records; no private selection, and the target is not current.
    CCmdSelection(const CCmdSelection& other);
    ~CCmdSelection() override;

    // ---- OCCmd ----
    // Only a selection the command can apply to.
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool CanUndo() const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // False before the first performance.
    bool Undo() override;
    bool Redo() override;
    bool Merge(OCCmd* next) override;

    // ---- Frame ----
    // A quiet command applies to any selection, even an empty one; others need objects.
    virtual bool CanApplyTo(const CSelection* selection) const;
    // Quiet commands send no edit notifications and leave ghosts alone.
    virtual void SetQuiet(bool quiet);
    virtual bool IsQuiet() const;
    // The first performance on the target.
    virtual void DoWithSelection(CSelection& target);
    // Whether the first performance turns ghosts among the targets into ordinary objects.
    virtual bool WantsGhost() const;
    // Notifies, runs the step on the selection, then refreshes.
    virtual void ApplyToSelection(CSelection& selection, Step step);
    virtual void InnerDo(CSelection& selection) = 0;
    virtual void InnerUndo(CSelection& selection);

    // Inspect
    int GetMode() const { return m_mode; }
    // The copy taken at the first performance; null before it.
    CSelection* GetPrivateSelection() const { return m_selection.get(); }
    bool TargetWasCurrent() const { return m_targetWasCurrent; }
    // Same run-time class, and either both without a private selection or both on the same objects in order.
    bool IsSameKindOnSameObjects(const OCCmd* other) const;

private:
    class ModeScope;

    void replay(Step step);
    bool ghostsAreTouched(const CSelection& selection) const;

    int m_mode = Idle;
    bool m_quiet = false;
    std::unique_ptr<CSelection> m_selection;
    bool m_targetWasCurrent = false;
};
