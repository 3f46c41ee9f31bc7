#pragma once
// CVantilCmdStack: the undo stack of one document. The document listens to it (IOCCmdStackListener) and turns
// its steps into notifications: 38 when the outermost group opens, 30 with "stop rendering" before the first
// edit of a step, 39 when the outermost group closes and then 30 with a redraw when the step edited anything.
#include "platform/common/OCCmdStack.h"

class CVantilCmdStack : public OCCmdStack {
public:
    // Room for 1000 steps; the document lowers the limit to the undo-levels preference.
    static constexpr int kCapacity = 1000;

    // The document (not owned) hears about every step.
    explicit CVantilCmdStack(IOCCmdStackListener* document);
    ~CVantilCmdStack() override;
};
