#pragma once
// CVantilCmdStack: the undo stack of one document. The document listens to it (IOCCmdStackListener) and turns
// its steps into notifications: 38 when the outermost group opens, 30 with "stop rendering" before the first
// edit of a step, 39 when the outermost group closes and then 30 with a redraw when the step edited anything.
// Undo, Redo and Repeat are told to the regression recorder when one is installed.
#include "platform/common/OCCmdStack.h"

class CVantilDoc;

class CVantilCmdStack : public OCCmdStack {
public:
    // Room for 1000 steps; the document lowers the limit to the undo-levels preference.
    static constexpr int kCapacity = 1000;

    // The listener (not owned; the document) hears about every step; the document (not owned, may be null) is
    // the one the recorder is told about.
    explicit CVantilCmdStack(IOCCmdStackListener* listener, CVantilDoc* document = nullptr);
    ~CVantilCmdStack() override;

    bool Undo() override;
    bool Redo() override;
    bool Repeat(IOCCmdTarget* target) override;

private:
    CVantilDoc* m_document;   // not owned, may be null
};
