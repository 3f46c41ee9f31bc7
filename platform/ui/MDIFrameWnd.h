#pragma once
// CMDIFrameWnd: the main window of a program with many documents. Its client is a QMdiArea in sub-window mode
// whose sub-windows are the child frames (CMDIChildWnd); commands go to the active child first (its view, its
// document, the child itself), then to this frame, then to the application. When the active child changes,
// the children whose state changes get WM_MDIACTIVATE: the one losing it first, then the one gaining it.
#include "platform/ui/FrameWnd.h"

#include <QPointer>

#include <memory>
#include <vector>

class CMDIChildWnd;
class QMdiArea;
class QMdiSubWindow;

// Window commands the frame handles.
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
// How MDITile lays the children out.
constexpr int MDITILE_VERTICAL = 0;     // side by side, each the client's height
constexpr int MDITILE_HORIZONTAL = 1;   // one above the other, each the client's width

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // ---- Children ----
    // The active child, or null; with maximised, whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* maximised = nullptr) const;
    // Makes child the active one (shown and raised); nothing for a window that is not a child of this frame.
    void MDIActivate(CWnd* child);
    // The next (previous) child in activation order becomes active.
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    void MDICascade();
    // Tiles the shown children that are not minimised over the client, above the row of minimised ones.
    void MDITile(int how = MDITILE_VERTICAL);
    // Lines the minimised children up along the client's bottom edge, left to right, in the frame's order.
    void MDIIconArrange();
    // Opens another window on the active child's document, made by its template, and makes it active. False
    // when there is no active document or its template could not make the window.
    bool OpenNewWindow();
    // The live children in the order they were made.
    std::vector<CMDIChildWnd*> GetChildren() const;
    // The client area; null before the window is made.
    QMdiArea* GetMDIClient() const;

    // The frame keeps a child it is given (a template's) until the child's window is gone. Returns it.
    CMDIChildWnd* AdoptChild(std::unique_ptr<CMDIChildWnd> child);

    // ---- Frame ----
    CFrameWnd* GetActiveFrame() override;
    // The active document's title (an active child's) before the frame's title, with FWS_ADDTOTITLE.
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    // The QMdiArea client.
    BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context) override;
    virtual BOOL CreateClient(CREATESTRUCT* cs);

    void OnDestroy();
    void OnWindowCommand(UINT id);
    void OnUpdateWindowCommand(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    // The children that are shown, in the frame's order.
    std::vector<CMDIChildWnd*> shownChildren() const;
    friend class CMDIChildWnd;
    void onSubWindowActivated(QMdiSubWindow* sub);
    // A child's window is gone: a kept child is deleted once the event that destroyed it is done.
    void onChildGone(CMDIChildWnd& child);
    void activateAfterChildGone();
    // The active child is going: the one active before it takes over while both still live.
    void handOverActivation(CMDIChildWnd& going);
    CMDIChildWnd* previouslyActive(const CMDIChildWnd* besides) const;
    void sendActivation(CMDIChildWnd* activated, CMDIChildWnd* deactivated);

    QPointer<QMdiArea> m_mdiArea;
    HWND m_activeChild = nullptr;
    bool m_destroying = false;
    std::vector<std::unique_ptr<CMDIChildWnd>> m_keptChildren;
};
