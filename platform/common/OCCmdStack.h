#pragma once
// OCCmdStack: the undo and redo lists of a document. Commands added between the outermost Open and Close form
// one step, which Undo and Redo replay as a whole. Index 0 of either list is the step that goes next.
//
// Beyond a plain undo stack it offers repeat (a copy of the newest command on a new target), merging of a
// one-command step into the previous one, and temporary steps that the next command of the same class replaces
// (a slider or drag in progress). The change position identifies the state the document is in, so that undoing
// back to the saved state makes the document unmodified again. User-interface thread only.
//
// This is the one way a command is done and kept: AddDo performs it in the open group and keeps it only when
// its do step succeeded; Add keeps a command whose effect is already in the document. The owner hears about
// steps through one listener (IOCCmdStackListener).
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class IOCCmdStackListener;
class IOCCmdTarget;
class OCCmd;

class OCCmdStack {
public:
    // Capacity is the most steps the stack ever keeps; the limit starts there and SetStackSize lowers it. The
    // listener (not owned, may be null) hears about every step; it outlives the stack.
    explicit OCCmdStack(int capacity, IOCCmdStackListener* listener = nullptr);
    virtual ~OCCmdStack();
    OCCmdStack(const OCCmdStack&) = delete;
    OCCmdStack& operator=(const OCCmdStack&) = delete;

    // Steps held in both lists.
    virtual int GetSize() const;
    virtual bool IsEmpty() const;
    // Titles the open step; without overwrite only when it has no title yet. Nothing is open: failed check.
    virtual void SetDescription(const QString& text, bool overwrite = true);
    // Opens a (nested) group; the outermost one starts a new step. A description titles a step without one.
    virtual void Open(const QString& description = QString());
    // Performs the command on the target in the open group and keeps it there only when its do step succeeded:
    // a failed do step leaves no trace on the stack (no step, no change position), nor does one after which the
    // command says it changed nothing (OCCmd::ChangedNothing). The result of the do step.
    // Outside any group: failed check, and the command gets a step of its own.
    virtual bool AddDo(const CPtr<OCCmd>& cmd, IOCCmdTarget* target);
    // Keeps a command whose effect is already in the document, in the open step (outside any group: failed
    // check, and it becomes a step of its own).
    // For both: an edit clears the redo list and moves the change position. First in a step, a command replaces
    // a newest step that ends with a temporary command of the same class: that step is undone and dropped
    // before the command is done or kept, so that it starts from the state before the drag.
    virtual void Add(const CPtr<OCCmd>& cmd);
    // Closes a group; the outermost close files the step (an empty one is dropped). A one-command step that
    // the previous one-command step merges in is folded into it (LastCloseMerged then says so).
    virtual void Close();
    // Undoes and drops the commands of the open step; the group stays open.
    virtual void Abandon();
    virtual void Clear();
    // Runs a copy of the newest command on the target as a new step with the same title.
    virtual bool Repeat(IOCCmdTarget* target);
    // Replays one step backwards / forwards, in a group of its own unless a ReplayWithoutOwnGroup is alive.
    // False when there is none, when a step is being built, or when a command failed (a failed check; the
    // other commands still run and the step moves all the same).
    virtual bool Undo();
    virtual bool Redo();
    // The document changed outside the stack: every state gets a new change position.
    virtual void OnExternalEdit();
    // As OnExternalEdit for a command done outside the stack, which also ends the redo list.
    virtual void OnExternalCommand(const CPtr<OCCmd>& cmd);
    // Undoes and drops the newest step when it ends with a temporary command.
    virtual bool UndoTemporary();
    // Takes the open step's commands out as one command (null when there are none).
    virtual CPtr<OCCmd> GetAsComposite();

    // Inspect. GetUndo/GetRedo give step i as one command described by the step's title; it stays the same
    // object for as long as the step lives (a one-command step gives the command itself when the title is its
    // own description). Null when out of range.
    bool CanUndo(int i = 0) const;
    bool CanRedo(int i = 0) const;
    OCCmd* GetUndo(int i = 0) const;
    OCCmd* GetRedo(int i = 0) const;
    // The commands of the i-th undo (redo) step, in the order they were added; empty when there is no such step.
    std::vector<const OCCmd*> GetUndoStepCommands(int i = 0) const;
    std::vector<const OCCmd*> GetRedoStepCommands(int i = 0) const;
    int UndoSize() const;
    int RedoSize() const;
    // Repeat is offered only when nothing can be redone, so that Redo's caption and action agree.
    bool CanRepeat(IOCCmdTarget* target) const;
    OCCmd* GetRepeat() const;
    bool HaveCurrentCmd() const;
    int GetChangePos() const;

    // Open groups; greater than 0 while a step is being built.
    int GetDepth() const { return m_depth; }
    // The last outermost Close merged its step into the previous one (until the next step opens): whoever
    // recorded the previous step withdraws that record.
    bool LastCloseMerged() const { return m_lastCloseMerged; }
    // Whether Undo and Redo open a group of their own (they do unless a ReplayWithoutOwnGroup is alive).
    bool ReplaysOpenOwnGroup() const { return m_replaysOpenOwnGroup; }
    // True while a step is being undone or redone, with or without a group of its own.
    bool IsReplaying() const { return m_replaying > 0; }

    // The undo-levels preference: a limit in steps (1 up to the capacity); the oldest steps beyond it go.
    void SetStackSize(int steps);
    int GetStackSize() const;

    // While it lives, Undo and Redo of the stack open no group of their own, for a caller that brackets several
    // replays itself (or wants none told). Restores the previous setting when it goes.
    class ReplayWithoutOwnGroup {
    public:
        explicit ReplayWithoutOwnGroup(OCCmdStack& stack)
            : m_stack(stack), m_previous(std::exchange(stack.m_replaysOpenOwnGroup, false))
        {
        }
        ~ReplayWithoutOwnGroup() { m_stack.m_replaysOpenOwnGroup = m_previous; }
        ReplayWithoutOwnGroup(const ReplayWithoutOwnGroup&) = delete;
        ReplayWithoutOwnGroup& operator=(const ReplayWithoutOwnGroup&) = delete;

    private:
        OCCmdStack& m_stack;
        bool m_previous;
    };

private:
    struct Step;
    struct Lists;

    void addToOpenStep(const CPtr<OCCmd>& cmd);
    void prepareChange(const OCCmd& next);
    bool replacesTemporaryStep(const OCCmd& next) const;
    void dropTemporaryStep();
    void fileOpenStep();
    void noteEdit(bool isEdit);
    bool undoStep();
    bool redoStep();
    bool mergeIntoNewest(const Step& step);
    void trimToLimit();
    void renumberStates();
    int newPosition();

    std::unique_ptr<Lists> m_lists;
    IOCCmdStackListener* m_listener = nullptr;   // not owned
    int m_depth = 0;
    bool m_editPending = false;   // the open step changed the document; the listener was told
    bool m_lastCloseMerged = false;
    bool m_replaysOpenOwnGroup = true;
    int m_replaying = 0;
};
