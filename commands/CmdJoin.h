#pragma once
// CCmdJoin: combines the selected closed shapes into one new curve object (add, subtract or intersect) that
// takes the first shape's place and look. It is kept as two steps, the removal of the shapes and the insertion
// of the result, made at the first performance that gives a result and replayed by undo and redo.
#include "commands/CmdSelection.h"

class CCmdObjectInsert;
class CCmdObjectRemove;

class CCmdJoin : public CCmdSelection {
public:
    enum Operation { Add = 0, Subtract = 1, Intersect = 2 };

    explicit CCmdJoin(int operation);
    ~CCmdJoin() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // Not supported: null.
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Whether the first performance made a result.
    bool HasResult() const { return m_insert && m_remove; }
    // Shapes that give no result (two that do not overlap, intersected) leave no step.
    bool ChangedNothing() const override { return !HasResult(); }

private:
    void firstPerformance(CSelection& selection);

    int m_operation = Add;
    CPtr<CCmdObjectInsert> m_insert;
    CPtr<CCmdObjectRemove> m_remove;
};
