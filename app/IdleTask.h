#pragma once
// IdleTask: a piece of work that the application runs when the program is idle, in slices of about 100 ms, in the
// order the tasks were added.
class IdleTask {
public:
    virtual ~IdleTask() = default;

    // Does the task's work for this turn.
    virtual void Run() = 0;
    // Whether the task is finished and the queue may destroy it; a task that answers false stays queued and runs
    // again in a later turn. At shutdown every task still queued is asked once, as its chance to stop its work,
    // and destroyed.
    virtual bool CanRelease() = 0;
};
