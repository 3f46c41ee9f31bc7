#pragma once
// CUndoNothing: an undo step that changes nothing, for menu commands that must still appear on the stack.
#include "document/UndoEvent.h"

class CUndoNothing : public CUndoEvent {
public:
    CUndoNothing();
    std::unique_ptr<CUndoEvent> Apply() override;
};
