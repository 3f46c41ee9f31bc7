#pragma once
// QuickShapeLockGeometryCommand: switches the lock-geometry flag of the selection's single quick shape. Locking
// records the shape's current fit size as its true size; undo unlocks without touching that size, and redo
// locks again and records the size anew.
#include "commands/SelectionCommand.h"

class CQShapeDo;

class QuickShapeLockGeometryCommand : public SelectionCommand {
public:
    // The lock to apply is the opposite of the shape's current one (false without a single quick shape).
    explicit QuickShapeLockGeometryCommand(const CSelection& selection);
    QuickShapeLockGeometryCommand(const QuickShapeLockGeometryCommand& other);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // A copy with the same lock value, not undoing.
    CPtr<OCCmd> Clone() const override;
    bool Undo() override;
    bool Redo() override;

    // ---- Command ----
    // The selection holds exactly one quick shape.
    bool CanDo(IOCCmdTarget* target) const override;
    bool Do(IOCCmdTarget* target) override;

    bool GetLockValue() const { return m_lock; }

private:
    CQShapeDo* singleQuickShape() const;
    bool step();

    bool m_lock = false;
    bool m_undoing = false;
};
