#pragma once
// OCCmdStack: the undo and redo lists of a document. Commands added between the outermost Open and Close form
// one step, which Undo and Redo replay as a whole. Index 0 of either list is the step that goes next.
//
// Beyond a plain undo stack it offers repeat (a copy of the newest command on a new target), merging of a
// one-command step into the previous one, and temporary steps that the next command of the same class replaces
// (a slider or drag in progress). The change position identifies the state the document is in, so that undoing
// back to the saved state makes the document unmodified again. User-interface thread only.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>

class IOCCmdTarget;
class OCCmd;

class OCCmdStack {
public:
    // Capacity is the most steps the stack ever keeps; the limit starts there and SetStackSize lowers it.
    explicit OCCmdStack(int capacity);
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
    // Add, then BaseDo on the target; the result of BaseDo.
    virtual bool AddDo(const CPtr<OCCmd>& cmd, IOCCmdTarget* target);
    // Appends a command to the open step (outside any group: failed check, and it becomes a step of its own).
    // An edit clears the redo list and moves the change position. Added first to a step, a command replaces a
    // newest step that ends with a temporary command of the same class: that step is undone and dropped.
    virtual void Add(const CPtr<OCCmd>& cmd);
    // Closes a group; the outermost close files the step (an empty one is dropped). A one-command step that
    // the previous one-command step merges in is folded into it and m_withdrawPrevious is set.
    virtual void Close();
    // Undoes and drops the commands of the open step; the group stays open.
    virtual void Abandon();
    virtual void Clear();
    // Runs a copy of the newest command on the target as a new step with the same title.
    virtual bool Repeat(IOCCmdTarget* target);
    // Replays one step backwards / forwards. False when there is none, when a step is being built, or when a
    // command failed (a failed check; the other commands still run and the step moves all the same).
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
    int UndoSize() const;
    int RedoSize() const;
    // Repeat is offered only when nothing can be redone, so that Redo's caption and action agree.
    bool CanRepeat(IOCCmdTarget* target) const;
    OCCmd* GetRepeat() const;
    bool HaveCurrentCmd() const;
    int GetChangePos() const;

    // The undo-levels preference: a limit in steps (1 up to the capacity); the oldest steps beyond it go.
    void SetStackSize(int steps);

    // Open groups; greater than 0 while a step is being built.
    int m_depth = 0;
    // Set by callers that wrap Undo and Redo in their own group; process-wide.
    static inline bool m_noOwnGroup = false;
    // The last outermost Close merged its step into the previous one.
    bool m_withdrawPrevious = false;

private:
    struct Step;
    struct Lists;

    void addToOpenStep(const CPtr<OCCmd>& cmd);
    void replaceTemporaryStep(const OCCmd& next);
    bool mergeIntoNewest(const Step& step);
    void trimToLimit();
    void renumberStates();
    int newPosition();

    std::unique_ptr<Lists> m_lists;
};
