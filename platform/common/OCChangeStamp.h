#pragma once
// OCChangeStamp: one process-wide counter that moves whenever the program's content may have changed: every
// step the command stack does, undoes or redoes, and the base edits of objects, layers, frames and runs. Work
// that is costly to redo (the in-betweens of an animation) notes the stamp it was made at and may be skipped
// while the stamp stands. A move too many only costs a redo; so every doubtful place moves it.
//
// A thread that is itself making such derived content (writing in-betweens) holds a CQuiet while it does, so
// that its own writes do not count; other threads' moves still do.
#include <QtGlobal>

namespace OCChangeStamp {

quint64 Current();
// Moves the stamp, unless this thread holds a CQuiet.
void Bump();

class CQuiet {
public:
    CQuiet();
    ~CQuiet();
    CQuiet(const CQuiet&) = delete;
    CQuiet& operator=(const CQuiet&) = delete;
};

} // namespace OCChangeStamp
