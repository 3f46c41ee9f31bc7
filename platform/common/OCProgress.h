#pragma once
// OCProgress: the progress of a long operation on the user-interface thread (an open, a save, an import) as a
// position in an integer range, moved in steps. A progress can hand a slice of its range to a child progress: a
// routine that counts from 0 to N in a child of its own then runs as some steps of the larger operation.
//
// Every operation below acts on the call's target: the progress itself, or, while it has an active child, that
// child's target, found the same way. A progress whose enable count is 0 or less ignores the operations, and so
// does a parent whose active child is disabled. Positions are computed in 64 bits, so large ranges nested in
// large ranges never overflow.
//
// User-interface thread only; nothing is locked.
#include <QtGlobal>

class OCProgress {
public:
    OCProgress();
    // Detaches from the parent, crediting it with the child's whole slice.
    virtual ~OCProgress();
    OCProgress(const OCProgress&) = delete;
    OCProgress& operator=(const OCProgress&) = delete;

    // Child slices. SetChild attaches child to this progress (or to the deepest active child) for steps of its
    // steps and makes it active; it returns the progress that received it, or null when child is null, already
    // has a parent, or is this progress or one above it. UnsetChild detaches the deepest active child (or this
    // progress from its parent); credit moves the parent's position past the slice. SetChildActive sets whether
    // operations pass on to the child.
    virtual OCProgress* SetChild(OCProgress* child, int steps);
    virtual void UnsetChild(bool credit);
    virtual void SetChildActive(bool on);

    // Range and position. Init sets the range and step and puts the position at the minimum; Reset and Begin put
    // it at the minimum, End at the maximum. AddSteps grows the maximum by count steps. SetValue stores a value cut
    // down to the maximum (below the minimum it is kept as given); Inc moves by amount, never past the maximum,
    // and Step by one step.
    virtual void Reset();
    virtual void InitAsPercent(bool mirrorToTaskbar);
    virtual void Init(int minimum, int maximum, int step, bool mirrorToTaskbar);
    virtual void AddSteps(int count);
    virtual void Begin();
    virtual void End();
    virtual void Step();
    virtual void Inc(int amount);

    // Enable count: Disable drops it by one (to 0 when all is set), Enable raises it by one (to 1 when reset is
    // set); both answer whether the progress is enabled afterwards.
    virtual bool Disable(bool all);
    virtual bool Enable(bool reset);

    virtual void SetMin(int value);
    virtual void SetMax(int value);
    virtual void SetStep(int value);
    virtual void SetValue(int value);

    // The overall position: this progress's own position plus its child's share of the child's slice.
    qint64 GetPosition() const;
    // The position of this progress as a share of span steps of its parent: span × (position + child's share −
    // minimum) / (maximum − minimum), the divisor being 1 for ranges narrower than 2.
    qint64 GetScaledPosition(qint64 span) const;
    // The progress the operations act on, or null; force skips this progress's own enable count.
    OCProgress* GetTarget(bool force = false);

    // Inspect this progress's own fields.
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPos() const { return m_pos; }
    int GetStep() const { return m_step; }
    OCProgress* GetChild() const { return m_child; }
    OCProgress* GetParent() const { return m_parent; }
    int GetChildSteps() const { return m_childSteps; }
    bool IsChildActive() const { return m_childActive; }
    int GetEnableCount() const { return m_enableCount; }
    bool IsMirroringTaskbar() const { return m_mirrorTaskbar; }

private:
    // Follows the active children to the last one (enable counts aside).
    OCProgress* deepestActive();
    // The node Enable acts on: the first disabled progress along the active children, else the last one.
    OCProgress* enableNode();
    bool isSelfOrAbove(const OCProgress* node) const;
    void detachChild(bool credit);
    void mirror(const OCProgress& target, qint64 completed) const;

    int m_min = 0;
    int m_max = 0;
    int m_pos = 0;
    int m_step = 1;
    OCProgress* m_child = nullptr;   // not owned
    int m_childSteps = 0;
    bool m_childActive = false;
    bool m_mirrorTaskbar = false;
    OCProgress* m_parent = nullptr;   // not owned
    int m_enableCount = 1;
};
