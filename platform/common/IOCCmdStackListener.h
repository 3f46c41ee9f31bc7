#pragma once
// What an undo stack tells its owner (the document) about the steps it builds and replays. The calls come in
// this order for one step: opening, at most one editing, closing, then closed; nested groups only add closed
// calls with outermost false. User-interface thread only, synchronous.
class IOCCmdStackListener {
public:
    virtual ~IOCCmdStackListener() = default;

    // The outermost group is about to open: a new step starts.
    virtual void OnStepOpening() = 0;
    // The step is about to change the document for the first time (a do step, an edit added after the fact,
    // a temporary step dropped, an undo or a redo). Whatever reads the document from another thread must stop.
    virtual void OnStepEditing() = 0;
    // The outermost group is about to close; commands added now still join the step.
    virtual void OnStepClosing() = 0;
    // A group closed. Outermost: the step has been filed (or merged into the previous one, or dropped when it
    // was empty); edited: the step changed the document.
    virtual void OnGroupClosed(bool outermost, bool edited) = 0;
};
