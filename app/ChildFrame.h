#pragma once
// CChildFrame: the window of one open project inside the main window, holding its view. The first project opens
// maximised and later ones follow the state of the project window that was active; the caption shows " *" while
// the project is modified, without the mark ever staying in the project's title.
#include "platform/ui/XTPCommandBarsFrameHook.h"
#include "platform/ui/XTPMDIChildWnd.h"

#include <boost/signals2/connection.hpp>

class CVantilDoc;

class CChildFrame : public CXTPMDIChildWnd, public CXTPCommandBarsFrameHook {
public:
    CChildFrame();
    ~CChildFrame() override;

    // Notes, before the frame exists, whether it opens maximised: when no project window is active or the
    // active one is maximised. Decided here because opening a file may run events (a busy window, a message)
    // that activate the still hidden frame before its first show.
    BOOL LoadFrame(UINT resId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The first activation maximises the frame when LoadFrame said so; then the frame shows as cmdShow says.
    void ActivateFrame(int cmdShow = -1) override;
    // The caption is the project's title with " *" while it is modified; the project's title stays unmarked.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The frame translates no shortcuts of its own: the main window's tables handle them.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Learns of the document's modified state to keep the caption's mark in step.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible) override;

    // Closes frame as the frame's own close does, without asking the document again: for callers that have
    // asked it already.
    static void CloseChildFrame(CFrameWnd* frame);

protected:
    // Activation switches the dock layout to the document's kind (not while the main window closes);
    // deactivation in favour of another project window saves the layout first.
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);

    DECLARE_MESSAGE_MAP()

private:
    bool m_activatedOnce = false;
    bool m_opensMaximised = true;
    boost::signals2::scoped_connection m_modifiedWatch;
};
