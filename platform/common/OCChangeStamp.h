#pragma once
// OCChangeStamp: one process-wide counter that moves whenever the program's content may have changed: every
// step the command stack does, undoes or redoes, and the base edits of objects, layers, frames and runs. Work
// that is costly to redo (the in-betweens of an animation) notes the stamp it was made at and may be skipped
// while the stamp stands. A move too many only costs a redo; so every doubtful place moves it.
//
// A thread that is itself making such derived content (writing in-betweens) holds a CQuiet while it does, so
// that its own writes do not count; other threads' moves still do.
//
// While a thread holds a CStep (the command stack holds one around each do, undo and redo of a command, and
// moves the stamp right before and after it), its moves are gathered: Current() on that thread still sees
// every one of them, and the step's end moves the stamp once for all. Another thread sees the step's changes
// by its end at the latest.
#include <QtGlobal>

namespace OCChangeStamp {

// On a thread inside a CStep, first moves the stamp for the moves it gathered.
quint64 Current();
// Moves the stamp, unless this thread holds a CQuiet; inside a CStep, at the next Current() on this thread
// or at the step's end, whichever comes first.
void Bump();

class CQuiet {
public:
    CQuiet();
    ~CQuiet();
    CQuiet(const CQuiet&) = delete;
    CQuiet& operator=(const CQuiet&) = delete;
};

// Steps nest; the outermost one's end moves the stamp for what was gathered.
class CStep {
public:
    CStep();
    ~CStep();
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;
};

} // namespace OCChangeStamp
