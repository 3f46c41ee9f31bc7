/*
 * Keeps a strip of tabs in step with the visible child windows of an MDI frame. A watcher on the
 * frame's client area calls UpdateTabs, which rewrites the tabs by position and stores each
 * child's window handle in its tab. In the other direction, TabEvents turns clicks, close buttons
 * and context-menu requests into calls that look the child up again through that handle. The
 * m_updating flag separates the two directions, so that refilling the strip activates no child.
 */
#include "platform/ui/XTPControlTabWorkspace.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MdiWatcher.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTabBar>

namespace {

// The child a tab stands for is kept in its data, as its handle.
HWND tabChildHandle(const QTabBar& bar, int index)
{
    return reinterpret_cast<HWND>(bar.tabData(index).value<quintptr>());
}

} // namespace

// Clicks, close buttons and right clicks of the strip.
class CXTPControlTabWorkspace::TabEvents final : public QObject {
public:
    TabEvents(CXTPControlTabWorkspace& workspace, QTabBar& bar) : m_workspace(workspace)
    {
        // Fires for a click on the current tab too, where currentChanged stays silent. A click
        // beside the tabs gives -1, which GetItemChild turns into null.
        QObject::connect(&bar, &QTabBar::tabBarClicked, this, [this](int index) { m_workspace.activateTab(index); });
        // Covers selection without a click, such as by keyboard, but also fires when UpdateTabs
        // adds, removes or selects tabs, hence the guard.
        QObject::connect(&bar, &QTabBar::currentChanged, this, [this](int index) {
            if (!m_workspace.m_updating)
                m_workspace.activateTab(index);
        });
        QObject::connect(&bar, &QTabBar::tabCloseRequested, this, [this](int index) { m_workspace.closeTab(index); });
        bar.installEventFilter(this);
    }

    // The strip's own context-menu request, however the desktop raises it (on X at the press, before any
    // release). Taken here, it never reaches the main window, whose menu of bars and docks would open instead.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        const QPoint point = static_cast<QContextMenuEvent*>(event)->pos();
        // The position is in the strip's own coordinates. The result is dropped: the request
        // counts as handled even when OnRButtonUp returns FALSE.
        m_workspace.OnRButtonUp(CPoint(point.x(), point.y()));
        return true;
    }

private:
    CXTPControlTabWorkspace& m_workspace;
};

CXTPControlTabWorkspace::CXTPControlTabWorkspace() = default;

CXTPControlTabWorkspace::~CXTPControlTabWorkspace()
{
    // The watcher goes first, as its callback runs UpdateTabs on the strip that DestroyWindow is
    // about to take down.
    m_watcher.reset();
    m_events.reset();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CXTPControlTabWorkspace::Create(CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 24}, parent, id))
        return FALSE;
    m_events = std::make_unique<TabEvents>(*this, *GetTabBar());
    // Fills the strip when Attach came before Create; in that case Attach's own UpdateTabs found
    // no bar and returned.
    UpdateTabs();
    return TRUE;
}

QWidget* CXTPControlTabWorkspace::CreateWidget(QWidget* parent)
{
    auto* bar = new QTabBar(parent);
    bar->setTabsClosable(true);
    // A dragged tab would not keep its place, since UpdateTabs refills the tabs in the frame's
    // child order.
    bar->setMovable(false);
    bar->setExpanding(false);
    bar->setDocumentMode(true);
    bar->setElideMode(Qt::ElideRight);
    return bar;
}

QTabBar* CXTPControlTabWorkspace::GetTabBar() const
{
    return qobject_cast<QTabBar*>(GetWidget());
}

void CXTPControlTabWorkspace::Attach(CMDIFrameWnd* frame)
{
    m_watcher.reset();
    m_frame = frame;
    if (m_frame && m_frame->GetMDIClient())
        m_watcher = std::make_unique<OUIMdiWatcher>(*m_frame->GetMDIClient(), [this] { UpdateTabs(); });
    UpdateTabs();
}

void CXTPControlTabWorkspace::UpdateTabs()
{
    QTabBar* bar = GetTabBar();
    if (!bar)
        return;
    // Must stay set through the removals, additions and selection below, each of which can emit
    // currentChanged.
    m_updating = true;
    std::vector<CMDIChildWnd*> shown;
    if (m_frame) {
        for (CMDIChildWnd* child : m_frame->GetChildren()) {
            if (child->GetWidget() && !child->GetWidget()->isHidden())
                shown.push_back(child);
        }
    }
    // Tabs are reused, not rebuilt: with five tabs and three children, tabs 4 and 3 go and the
    // rest are relabelled.
    while (bar->count() > int(shown.size()))
        bar->removeTab(bar->count() - 1);
    while (bar->count() < int(shown.size()))
        bar->addTab(QString());
    const CMDIChildWnd* active = m_frame ? m_frame->MDIGetActive() : nullptr;
    int current = -1;
    for (int index = 0; index < int(shown.size()); ++index) {
        CMDIChildWnd* child = shown[size_t(index)];
        bar->setTabText(index, child->GetWindowText());
        bar->setTabToolTip(index, child->GetWindowText());
        bar->setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(child->GetSafeHwnd())));
        if (child == active)
            current = index;
    }
    // With no active child, or a hidden one, the strip keeps whatever selection it has.
    if (current >= 0)
        bar->setCurrentIndex(current);
    m_updating = false;
    OnCalcDynamicSize(0);
}

int CXTPControlTabWorkspace::GetItemCount() const
{
    const QTabBar* bar = GetTabBar();
    return bar ? bar->count() : 0;
}

CMDIChildWnd* CXTPControlTabWorkspace::GetItemChild(int index) const
{
    const QTabBar* bar = GetTabBar();
    if (!bar || index < 0 || index >= bar->count())
        return nullptr;
    return dynamic_cast<CMDIChildWnd*>(FromHandle(tabChildHandle(*bar, index)));
}

QString CXTPControlTabWorkspace::GetItemCaption(int index) const
{
    const QTabBar* bar = GetTabBar();
    return bar && index >= 0 && index < bar->count() ? bar->tabText(index) : QString();
}

// Goes by the frame's active child, not the strip's selection, so it can return -1 while a tab
// still looks selected.
int CXTPControlTabWorkspace::GetCurrentItem() const
{
    const QTabBar* bar = GetTabBar();
    const CMDIChildWnd* active = m_frame ? m_frame->MDIGetActive() : nullptr;
    if (!bar || !active)
        return -1;
    for (int index = 0; index < bar->count(); ++index) {
        if (tabChildHandle(*bar, index) == active->GetSafeHwnd())
            return index;
    }
    return -1;
}

BOOL CXTPControlTabWorkspace::OnRButtonUp(CPoint)
{
    return FALSE;
}

void CXTPControlTabWorkspace::activateTab(int index)
{
    if (CMDIChildWnd* child = GetItemChild(index); child && m_frame)
        m_frame->MDIActivate(child);
}

void CXTPControlTabWorkspace::closeTab(int index)
{
    // Only asks the child to close; its tab stays until an UpdateTabs no longer finds the child
    // shown.
    if (CMDIChildWnd* child = GetItemChild(index))
        child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}
