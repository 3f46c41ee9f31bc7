#pragma once
// The events a root raises on its router (CRoot::GetEventRouter), synchronously on the raising thread while
// the root's lock is held: listeners copy what they need and post. Payloads are passed by pointer.
#include "platform/kernel/Ptr.h"

namespace Lettrix {

class CLayout;
class CLayPos;
class CSelection;

namespace EventId {
enum : int {
    Uncompose = 0,     // CUncomposeEvent: an edit uncomposed a layout
    Draw = 2,          // a column area needs drawing again
    ShowCaret = 3,     // CShowCaretEvent: the caret shows or moves
    Selection = 4,     // CSelection: the current selection's range or attributes changed
    TextChanged = 5,   // CTextChangedEvent: after every completed edit
};
}

// The ShowCaret payload: where the caret now shows, and whether it shows (false: it is hidden there).
struct CShowCaretEvent {
    const CLayPos* position = nullptr;
    bool flag = false;
};

struct CUncomposeEvent {
    CLayout* layout = nullptr;
};

struct CTextChangedEvent {
    int kind = 0;                  // ChangeKind: insert, delete or format
    CPtr<CSelection> selection;    // a copy of the selection after the edit
};

} // namespace Lettrix
