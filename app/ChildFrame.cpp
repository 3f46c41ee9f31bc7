/*
 * Links a project window to the main frame's dock farm and to its document. LoadFrame must run
 * before the first ActivateFrame, which applies its maximising decision once. InitialUpdateFrame
 * connects the document's modified signal to the caption, and activation messages make the farm
 * store or switch its layout. The dock helpers do nothing when the main window is not a CMainFrame
 * or has no farm.
 */
#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"


namespace {

CMainFrame* childFramesMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// The dock farm keeps one pane layout for key-frame animations and one for the other projects, and stores the
// current one before another project may switch it.
void SwitchDockLayoutFor(CVantilDoc* document)
{
    CMainFrame* mainFrame = childFramesMainFrame();
    if (ApplicationDockFarm* farm = mainFrame ? mainFrame->GetDockFarm() : nullptr)
        farm->SwitchLayoutFor(document);
}

void StoreDockLayoutBefore(CVantilDoc* /*next*/)
{
    CMainFrame* mainFrame = childFramesMainFrame();
    if (ApplicationDockFarm* farm = mainFrame ? mainFrame->GetDockFarm() : nullptr)
        farm->SaveLayout();
}

} // namespace

BEGIN_MESSAGE_MAP(CChildFrame, CXTPMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame()
{
    // Here, while this class's handlers still answer the messages of the window's end.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CChildFrame::LoadFrame(UINT resId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // A null parent means the main window. If neither is an MDI frame, m_opensMaximised keeps its
    // default of true.
    if (auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd())) {
        BOOL maximised = FALSE;
        const CMDIChildWnd* active = mdiFrame->MDIGetActive(&maximised);
        m_opensMaximised = !active || maximised;
    }
    return CXTPMDIChildWnd::LoadFrame(resId, style, parent, context);
}

void CChildFrame::ActivateFrame(int cmdShow)
{
    if (!m_activatedOnce) {
        // Set before the base call, so that an activation arriving from within it does not
        // maximise the frame again.
        m_activatedOnce = true;
        if (m_opensMaximised)
            CXTPMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    }
    CXTPMDIChildWnd::ActivateFrame(cmdShow);
}

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    auto* document = dynamic_cast<CVantilDoc*>(GetActiveDocument());
    if (!document) {
        CXTPMDIChildWnd::OnUpdateFrameTitle(addToTitle);
        return;
    }
    const QString title = document->GetTitle();
    const QString marked = document->GetTitleWithMark();
    const bool swapped = marked != title;
    // The base class takes the caption from the document's title, so the marked title is lent to
    // it for that call: "Plan" becomes "Plan *", the caption is built, and "Plan" is put back
    // below.
    if (swapped)
        document->SetTitleText(marked);
    CXTPMDIChildWnd::OnUpdateFrameTitle(addToTitle);
    if (swapped)
        document->SetTitleText(title);
}

BOOL CChildFrame::PreTranslateMessage(MSG* msg)
{
    // Cleared at each message, so a table set since the last one is gone before the base class
    // looks for it.
    m_hAccelTable = nullptr;
    return CXTPMDIChildWnd::PreTranslateMessage(msg);
}

void CChildFrame::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    // The connected() test keeps a repeated call from connecting anew. The lambda holds this, and
    // the scoped connection cuts it off when the frame is destroyed, even if the document lives
    // on.
    if (auto* project = dynamic_cast<CVantilDoc*>(document); project && !m_modifiedWatch.connected()) {
        m_modifiedWatch = project->ModifiedChanged().connect([this](bool) { OnUpdateFrameTitle(TRUE); });
    }
    CXTPMDIChildWnd::InitialUpdateFrame(document, makeVisible);
}

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
{
    CXTPMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    const CMainFrame* mainFrame = childFramesMainFrame();
    if (!mainFrame)
        return;
    if (activate) {
        // Closing the main window can activate the remaining project windows in turn, and these
        // activations must not change the layout. A document of another class reaches the farm as
        // null.
        if (!mainFrame->IsClosing())
            SwitchDockLayoutFor(dynamic_cast<CVantilDoc*>(GetActiveDocument()));
        return;
    }
    auto* next = dynamic_cast<CChildFrame*>(activated);
    // Runs even while the main window closes, and also when no project window follows.
    StoreDockLayoutBefore(next ? dynamic_cast<CVantilDoc*>(next->GetActiveDocument()) : nullptr);
}

void CChildFrame::CloseChildFrame(CFrameWnd* frame)
{
    if (frame)
        frame->CloseFrameWithoutAsking();
}
