#pragma once
// IDocPaneHost: what documents ask of the main window's studio panes while they are read, made and closed. The
// dock farm installs itself; without it the calls do nothing.
class CVantilDoc;

class IDocPaneHost {
public:
    virtual ~IDocPaneHost() = default;
    // Before a document is emptied and read: the panes let go of the document and view they show and take no
    // new one until ResumePanes.
    virtual void DetachAndSuspendPanes() = 0;
    virtual void ResumePanes() = 0;
    // A project was opened or made: the studio shows when none of its panes is visible.
    virtual void ShowPanesIfHidden() = 0;
};

void SetDocPaneHost(IDocPaneHost* host);
IDocPaneHost* GetDocPaneHost();

// Detaches and suspends the panes for its lifetime (nothing without a host).
class CPaneSuspension {
public:
    CPaneSuspension();
    ~CPaneSuspension();
    CPaneSuspension(const CPaneSuspension&) = delete;
    CPaneSuspension& operator=(const CPaneSuspension&) = delete;

private:
    IDocPaneHost* m_host;
};
