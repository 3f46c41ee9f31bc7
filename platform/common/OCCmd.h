#pragma once
// OCCmd: one undoable edit. A command does nothing in its constructor; the stack (OCCmdStack) performs it with
// BaseDo and later replays it with Undo and Redo. Commands are counted and held by CPtr:
//
//   class CCmdFoo : public OCCmd, public virtual Kernel::CRefCount { ... };
//
// The virtual operations keep the order the program's commands were written against.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QString>

class IOCCmdTarget;
class OCObject;
class QByteArray;
namespace OrvexRegression {
class RecordTarget;
}

class OCCmd : public virtual Kernel::CRefCount {
public:
    OCCmd() = default;
    // For Clone: a copy has the same parameters but is not recorded yet (m_recordPos -1).
    OCCmd(const OCCmd& other);
    OCCmd& operator=(const OCCmd&) = delete;
    ~OCCmd() override = default;

    // Describe: the undo text, at most maxLen characters where the command cares (25 captions, 255 lists).
    virtual QString GetDescription(int maxLen) const;
    // An edit moves the stack's change position and clears the redo list; a pure selection change does not.
    virtual bool IsEdit() const;
    virtual bool IsSelectOnly() const;
    // After a do step that succeeded: the command proved to change nothing worth a step (a text command that
    // only set a caret's typing attributes), so the stack keeps no step for it.
    virtual bool ChangedNothing() const;
    // Whether the command can be done on the target; a null target asks about document-level commands.
    virtual bool CanBaseDo(IOCCmdTarget* target) const;

    // Ask: what the stack may do with the command.
    virtual bool CanUndo() const;
    virtual bool CanRepeat(IOCCmdTarget* target) const;
    virtual bool CanMerge(const OCCmd* next) const;
    virtual bool CanClone() const;

    // Stack bookkeeping.
    virtual int GetOldEditVersion() const;
    virtual int GetSize() const;
    virtual bool IsTemporary() const;
    virtual void SetOldEditVersion(int version);
    // Tools mark a step submitted while a slider or drag still tracks; the next command of the same class
    // replaces it.
    virtual void SetTemporary(bool temporary);

    // Perform: first performance, replays, folding a following command into this one. False on failure.
    virtual bool BaseDo(IOCCmdTarget* target);
    virtual bool Undo();
    virtual bool Redo();
    virtual bool Merge(OCCmd* next);

    // Appends the command's regression script to text; true when it wrote one.
    virtual bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                                QByteArray& text) const;
    // A new command with the same parameters (from the copy constructor), or null where no copy is supported.
    virtual CPtr<OCCmd> Clone() const;

    // Where the regression recorder wrote this command; -1 while unrecorded.
    int m_recordPos = -1;

private:
    int m_oldEditVersion = 0;
    bool m_temporary = false;
};
