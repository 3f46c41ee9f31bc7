#pragma once
// CMDIChildWnd: a document's frame inside the main window's MDI area, on a QMdiSubWindow that holds its view.
// Its caption is its document's title; closing it (WM_CLOSE, or WM_SYSCOMMAND SC_CLOSE from its tab or its
// system menu) asks the document first.
#include "platform/ui/FrameWnd.h"

class CMDIFrameWnd;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Makes the child inside parent, an MDI frame (the application's main window when null), hidden until
    // activated; with a context its view too. The title is the first field of string resId. FALSE when there
    // is no MDI frame or the window or view could not be made.
    BOOL LoadFrame(UINT resId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The MDI frame the child lives in; null before LoadFrame.
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    QMdiSubWindow* GetSubWindow() const;

    // Makes this child the active one.
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Destroys the child's window without asking.
    void MDIDestroy();

    // Shows and activates the child (cmdShow SW_SHOWMAXIMIZED maximises it, SW_RESTORE restores it).
    void ActivateFrame(int cmdShow = -1) override;
    // The caption is the active document's title; the MDI frame's caption follows.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The active view (and its document), then the child itself; the MDI frame routes on from there.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PlaceView(CView& view) override;
    void PostNcDestroy() override;

    // An active child going hands the activation to the child active before it, and hears that it lost it.
    void OnDestroy();
    // WM_MDIACTIVATE: the view hears that it is (in)active and the caption follows.
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);

    DECLARE_MESSAGE_MAP()

private:
    friend class CMDIFrameWnd;
    void placeCascaded();
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};

// WM_MDIACTIVATE as a child gets it: wParam the child losing activation, lParam the one gaining it.
#define ON_WM_MDIACTIVATE() \
    MIVORA_MAP_ENTRY(WM_MDIACTIVATE, 0, 0, 0, Message, \
                     self->OnMDIActivate(reinterpret_cast<HWND>(args.lParam) == self->GetSafeHwnd(), \
                                         CWnd::FromHandle(reinterpret_cast<HWND>(args.lParam)), \
                                         CWnd::FromHandle(reinterpret_cast<HWND>(args.wParam))); \
                     return 0;)
