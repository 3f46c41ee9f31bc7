/*
 * Runs a multiple-document main window on top of a QMdiArea, which holds the child frames as
 * sub-windows. The active child is remembered as a window handle, and a handover between children
 * goes through sendActivation, which tells both with WM_MDIACTIVATE and refreshes the title.
 * Changes come from two sides, the area's subWindowActivated signal and calls such as MDIActivate;
 * comparing with the remembered child keeps one change from being announced twice. Children given
 * to AdoptChild are owned here until their window goes, when onChildGone defers their deletion.
 * CreateClient has to make the area first; without it the list of children is empty.
 */
#include "platform/ui/MDIFrameWnd.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIDocTemplate.h"
#include "platform/uicore/CmdUI.h"
#include "platform/uicore/Document.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// Keeps a child frame whose window is gone until the event that destroyed it is done.
class DeferredChildDelete final : public QObject {
public:
    DeferredChildDelete(std::unique_ptr<CMDIChildWnd> child, QObject* parent)
        : QObject(parent), m_child(std::move(child))
    {
    }

private:
    std::unique_ptr<CMDIChildWnd> m_child;
};

CMDIChildWnd* childOfSubWindow(QWidget* sub)
{
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub));
}

} // namespace

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateWindowCommand)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

QMdiArea* CMDIFrameWnd::GetMDIClient() const
{
    return m_mdiArea.data();
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Here, while this class's map still answers WM_DESTROY.
    if (GetSafeHwnd())
        DestroyWindow();
    // The kept children lose their pointer to this frame before they are deleted, so that none
    // reaches back into a frame half torn down or changes m_keptChildren while it is being
    // emptied.
    for (const std::unique_ptr<CMDIChildWnd>& child : m_keptChildren)
        child->m_pMDIFrame = nullptr;
    m_keptChildren.clear();
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCT* cs, CCreateContext*)
{
    return CreateClient(cs);
}

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCT*)
{
    QMainWindow* window = GetMainWindow();
    if (!OC_VERIFY(window))
        return FALSE;
    m_mdiArea = new QMdiArea(window);
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    window->setCentralWidget(m_mdiArea);
    // The area is the context object, so the connection ends with the area but not with this
    // frame; the captured this is why OnDestroy disconnects.
    QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea,
                     [this](QMdiSubWindow* sub) { onSubWindowActivated(sub); });
    return TRUE;
}

void CMDIFrameWnd::OnDestroy()
{
    // Set before the children go, so that activateAfterChildGone and handOverActivation pick no
    // successor. Without it, closing A of A, B and C could activate B just before B is destroyed
    // in turn.
    m_destroying = true;
    // GetChildren returns a list of its own and a kept child's deletion is deferred, so the
    // pointers hold while the windows go.
    for (CMDIChildWnd* child : GetChildren()) {
        if (child->GetSafeHwnd())
            child->DestroyWindow();
    }
    m_activeChild = nullptr;
    // The area outlives this object until the event loop deletes it, and the project windows it still holds
    // may be activated on their way out: that must no longer reach this frame.
    if (m_mdiArea)
        QObject::disconnect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea, nullptr);
    CFrameWnd::OnDestroy();
}

// The child is looked up from its handle at each call instead of being kept as a pointer. So
// m_activeChild can still be set while this returns null, once that window is gone;
// activateAfterChildGone and onSubWindowActivated allow for it.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximised) const
{
    auto* child = dynamic_cast<CMDIChildWnd*>(FromHandle(m_activeChild));
    if (maximised)
        *maximised = child && child->GetWidget() && child->GetWidget()->isMaximized();
    return child;
}

void CMDIFrameWnd::MDIActivate(CWnd* window)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(window);
    if (!child || child->m_pMDIFrame != this || !child->GetSubWindow() || !m_mdiArea)
        return;
    QMdiSubWindow* sub = child->GetSubWindow();
    if (sub->isHidden())
        sub->show();
    sub->raise();
    // When the area does change its activation, its signal runs onSubWindowActivated within this
    // call and m_activeChild already names the child afterwards, so nothing is sent a second time.
    m_mdiArea->setActiveSubWindow(sub);
    // Qt leaves the area's activation alone while the main window itself is not active.
    if (m_activeChild != child->GetSafeHwnd())
        sendActivation(child, MDIGetActive());
}

// A minimised child counts as shown; MDITile and MDIIconArrange rely on that to find the icons.
std::vector<CMDIChildWnd*> CMDIFrameWnd::shownChildren() const
{
    const std::vector<CMDIChildWnd*> children = GetChildren();
    std::vector<CMDIChildWnd*> shown;
    std::copy_if(children.begin(), children.end(), std::back_inserter(shown),
                 [](CMDIChildWnd* child) { return !child->GetWidget()->isHidden(); });
    return shown;
}

// Steps through the shown children in the order they were made and wraps: with A, B, C shown and C
// active, A is next. With no active child in the list the first is taken.
void CMDIFrameWnd::MDINext()
{
    const std::vector<CMDIChildWnd*> shown = shownChildren();
    if (shown.empty())
        return;
    const auto current = std::find(shown.begin(), shown.end(), MDIGetActive());
    const auto next = current == shown.end() || current + 1 == shown.end() ? shown.begin() : current + 1;
    MDIActivate(*next);
}

void CMDIFrameWnd::MDIPrev()
{
    const std::vector<CMDIChildWnd*> shown = shownChildren();
    if (shown.empty())
        return;
    const auto current = std::find(shown.begin(), shown.end(), MDIGetActive());
    const auto previous = current == shown.end() || current == shown.begin() ? shown.end() - 1 : current - 1;
    MDIActivate(*previous);
}

void CMDIFrameWnd::MDIMaximize(CWnd* window)
{
    if (auto* child = dynamic_cast<CMDIChildWnd*>(window); child && child->GetSubWindow())
        child->GetSubWindow()->showMaximized();
}

void CMDIFrameWnd::MDIRestore(CWnd* window)
{
    if (auto* child = dynamic_cast<CMDIChildWnd*>(window); child && child->GetSubWindow())
        child->GetSubWindow()->showNormal();
}

void CMDIFrameWnd::MDICascade()
{
    if (m_mdiArea)
        m_mdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile(int how)
{
    if (!m_mdiArea)
        return;
    std::vector<QMdiSubWindow*> tiled;
    int iconRowHeight = 0;
    for (CMDIChildWnd* child : shownChildren()) {
        QMdiSubWindow* sub = child->GetSubWindow();
        if (!sub)
            continue;
        if (sub->isMinimized())
            iconRowHeight = std::max(iconRowHeight, sub->height());
        else
            tiled.push_back(sub);
    }
    // Also keeps n, the divisor below, above zero.
    if (tiled.empty())
        return;
    const QRect client = m_mdiArea->viewport()->rect().adjusted(0, 0, 0, -iconRowHeight);
    const int n = int(tiled.size());
    for (int i = 0; i < n; ++i) {
        // Each share runs to where the next begins, so that rounding leaves no gap at the far edge.
        QRect place = client;
        // Three windows side by side in a client 1000 wide get 0 to 332, 333 to 665 and 666 to
        // 999; the - 1 is there because QRect counts its right and bottom edges as inside.
        if (how == MDITILE_HORIZONTAL) {
            place.setTop(client.top() + client.height() * i / n);
            place.setBottom(client.top() + client.height() * (i + 1) / n - 1);
        } else {
            place.setLeft(client.left() + client.width() * i / n);
            place.setRight(client.left() + client.width() * (i + 1) / n - 1);
        }
        if (tiled[i]->isMaximized())
            tiled[i]->showNormal();
        tiled[i]->setGeometry(place);
    }
}

void CMDIFrameWnd::MDIIconArrange()
{
    if (!m_mdiArea)
        return;
    const QRect client = m_mdiArea->viewport()->rect();
    QPoint at(client.left(), client.bottom() + 1);
    int rowHeight = 0;
    for (CMDIChildWnd* child : shownChildren()) {
        QMdiSubWindow* sub = child->GetSubWindow();
        if (!sub || !sub->isMinimized())
            continue;
        // In a client 500 by 400, icons of 200 by 30 go to x 0 and 200 at y 370; a third would end
        // at 600, so it starts a new row at x 0, y 340.
        const QSize size = sub->size();
        // A full row wraps upwards, as the icons stand on the client's bottom edge.
        if (at.x() > client.left() && at.x() + size.width() > client.right() + 1) {
            at = QPoint(client.left(), at.y() - rowHeight);
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        sub->move(at.x(), at.y() - size.height());
        at.rx() += size.width();
    }
}

bool CMDIFrameWnd::OpenNewWindow()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    // A null at the child, the document or the template ends in false before anything is made.
    auto* docTemplate = document ? dynamic_cast<CMDIDocTemplate*>(document->GetDocTemplate()) : nullptr;
    if (!docTemplate)
        return false;
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, active);
    if (!frame)
        return false;
    docTemplate->InitialUpdateFrame(frame, document, TRUE);
    return true;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_mdiArea)
        return children;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (CMDIChildWnd* child = childOfSubWindow(sub); child && child->m_pMDIFrame == this)
            children.push_back(child);
    }
    return children;
}

CMDIChildWnd* CMDIFrameWnd::AdoptChild(std::unique_ptr<CMDIChildWnd> child)
{
    if (!child)
        return nullptr;
    m_keptChildren.push_back(std::move(child));
    return m_keptChildren.back().get();
}

void CMDIFrameWnd::onChildGone(CMDIChildWnd& child)
{
    const auto found = std::find_if(m_keptChildren.begin(), m_keptChildren.end(),
                                    [&child](const std::unique_ptr<CMDIChildWnd>& kept) { return kept.get() == &child; });
    if (found == m_keptChildren.end())
        return;
    // Parented to the client too, so that a child still waiting when the event loop has ended goes with it.
    auto* holder = new DeferredChildDelete(std::move(*found), m_mdiArea.data());
    // The entry is empty by now, its child having moved to the holder, so erasing it does not
    // delete a child still inside its own destruction.
    m_keptChildren.erase(found);
    holder->deleteLater();
    activateAfterChildGone();
}

void CMDIFrameWnd::activateAfterChildGone()
{
    if (m_destroying || !GetSafeHwnd() || MDIGetActive())
        return;
    // The active child went without handing over: the one active before it takes its place.
    m_activeChild = nullptr;
    if (CMDIChildWnd* next = previouslyActive(nullptr))
        MDIActivate(next);
    else
        OnUpdateFrameTitle(TRUE);
}

CMDIChildWnd* CMDIFrameWnd::previouslyActive(const CMDIChildWnd* besides) const
{
    if (!m_mdiArea)
        return nullptr;
    // The latest activated comes last, hence the reverse walk: for history A, C, B with besides B
    // it returns C, or A when C is hidden.
    const QList<QMdiSubWindow*> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto sub = history.rbegin(); sub != history.rend(); ++sub) {
        CMDIChildWnd* child = childOfSubWindow(*sub);
        if (child && child != besides && child->m_pMDIFrame == this && !(*sub)->isHidden())
            return child;
    }
    return nullptr;
}

// Does nothing unless going is the active child. With no other shown child the activation passes
// to none, and going is still told.
void CMDIFrameWnd::handOverActivation(CMDIChildWnd& going)
{
    if (m_destroying || !GetSafeHwnd() || MDIGetActive() != &going)
        return;
    if (CMDIChildWnd* next = previouslyActive(&going))
        MDIActivate(next);
    else
        sendActivation(nullptr, &going);
}

void CMDIFrameWnd::onSubWindowActivated(QMdiSubWindow* sub)
{
    CMDIChildWnd* previous = MDIGetActive();
    if (!sub) {
        // The area forgets its active child when the main window loses activation; the child stays active
        // unless it is gone or hidden.
        if (previous && previous->GetWidget() && !previous->GetWidget()->isHidden())
            return;
        // previous is null with m_activeChild still set when that child's window is gone; the call
        // then just clears the handle and refreshes the title.
        if (previous || m_activeChild)
            sendActivation(nullptr, previous);
        return;
    }
    CMDIChildWnd* child = childOfSubWindow(sub);
    // child equals previous when the main window regains activation, because the loss was ignored
    // above; neither is announced.
    if (!child || child->m_pMDIFrame != this || child == previous)
        return;
    sendActivation(child, previous);
}

void CMDIFrameWnd::sendActivation(CMDIChildWnd* activated, CMDIChildWnd* deactivated)
{
    const HWND activatedHandle = activated ? activated->GetSafeHwnd() : nullptr;
    const HWND deactivatedHandle = deactivated ? deactivated->GetSafeHwnd() : nullptr;
    // Set before the messages, so that a handler calling MDIGetActive sees the new child.
    m_activeChild = activatedHandle;
    // Both children get the same pair, the loser in wParam and the gainer in lParam, and can
    // compare it with their own handle.
    const WPARAM wParam = reinterpret_cast<WPARAM>(deactivatedHandle);
    const LPARAM lParam = reinterpret_cast<LPARAM>(activatedHandle);
    if (deactivatedHandle)
        ::SendMessage(deactivatedHandle, WM_MDIACTIVATE, wParam, lParam);
    // The deactivated child's handler may have destroyed this one, so the handle is looked up
    // again before use.
    if (activatedHandle && FromHandle(activatedHandle))
        ::SendMessage(activatedHandle, WM_MDIACTIVATE, wParam, lParam);
    if (GetSafeHwnd())
        OnUpdateFrameTitle(TRUE);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    if (CMDIChildWnd* child = MDIGetActive())
        return child;
    return this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!GetSafeHwnd() || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    BOOL maximised = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximised);
    if (child && maximised) {
        // The MDI area shows the maximised document after the frame's own title.
        UpdateFrameTitleForDocument(QString());
        return;
    }
    // Falls back from the active child's document to the frame's own, then to an empty title; with
    // addToTitle false it is empty at once.
    CDocument* document = addToTitle && child ? child->GetActiveDocument() : nullptr;
    if (!document)
        document = addToTitle ? GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(document ? document->GetTitle() : QString());
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIFrameWnd::OnWindowCommand(UINT id)
{
    switch (id) {
    case ID_WINDOW_NEW:
        OpenNewWindow();
        break;
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    // Of the range in the message map, just the two tile ids are left here.
    default:
        MDITile(id == ID_WINDOW_TILE_HORZ ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
        break;
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui)
{
    CMDIChildWnd* active = MDIGetActive();
    if (ui->m_nID == ID_WINDOW_NEW) {
        CDocument* document = active ? active->GetActiveDocument() : nullptr;
        // The same test OpenNewWindow makes, so that the command is enabled only when there is a
        // template to ask for the window.
        ui->Enable(document && dynamic_cast<CMDIDocTemplate*>(document->GetDocTemplate()) != nullptr);
        return;
    }
    ui->Enable(active != nullptr);
}
