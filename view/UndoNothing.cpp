/*
 * Applying it yields another empty step, so undo and redo can alternate over it.
 */
#include "view/UndoNothing.h"

CUndoNothing::CUndoNothing() : CUndoEvent(nullptr, -1) {}

std::unique_ptr<CUndoEvent> CUndoNothing::Apply() { return std::make_unique<CUndoNothing>(); }
