/*
 * Keeps a list of the visible children of an MDI frame and passes each change on to a tab
 * workspace. Attach subclasses the frame's area and sets a watcher that calls UpdateContents,
 * which refills the list and then has the workspace update its tabs. Detach undoes this, and the
 * destructor runs it too.
 */
#include "platform/ui/XTPTabClientWnd.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MdiWatcher.h"
#include "platform/ui/XTPControlTabWorkspace.h"

#include <QMdiArea>
#include <QMdiSubWindow>

CXTPTabClientWnd::CXTPTabClientWnd() = default;

CXTPTabClientWnd::~CXTPTabClientWnd()
{
    Detach();
}

BOOL CXTPTabClientWnd::Attach(CMDIFrameWnd* frame, BOOL autoUpdate)
{
    if (!OC_VERIFY(frame) || !OC_VERIFY(frame->GetMDIClient()) || !OC_VERIFY(!m_frame))
        return FALSE;
    QMdiArea* area = frame->GetMDIClient();
    if (!SubclassWindow(area))
        return FALSE;
    m_frame = frame;
    m_autoUpdate = autoUpdate;
    // The frame pointer is set before the watcher exists, because the callback reads it to walk
    // the children.
    m_watcher = std::make_unique<OUIMdiWatcher>(*area, [this] { UpdateContents(); });
    UpdateContents();
    return TRUE;
}

void CXTPTabClientWnd::Detach()
{
    // The watcher goes first, so no callback runs while the window and the frame pointer are being
    // dropped.
    m_watcher.reset();
    if (GetSafeHwnd())
        DestroyWindow();   // an adopted widget stays: only the window of ours goes
    m_frame = nullptr;
    m_items.clear();
}

void CXTPTabClientWnd::UpdateContents()
{
    m_items.clear();
    if (m_frame) {
        for (CMDIChildWnd* child : m_frame->GetChildren()) {
            if (child->GetWidget() && !child->GetWidget()->isHidden())
                m_items.push_back(child->GetSafeHwnd());
        }
    }
    if (m_workspace)
        m_workspace->UpdateTabs();
}

CMDIChildWnd* CXTPTabClientWnd::GetItemChild(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return dynamic_cast<CMDIChildWnd*>(FromHandle(m_items[static_cast<size_t>(index)]));
}

QString CXTPTabClientWnd::GetItemCaption(int index) const
{
    const CMDIChildWnd* child = GetItemChild(index);
    return child ? child->GetWindowText() : QString();
}

void CXTPTabClientWnd::SetTabWorkspace(CXTPControlTabWorkspace* workspace)
{
    m_workspace = workspace;
    if (m_workspace && m_workspace->GetMDIFrame() != m_frame)
        m_workspace->Attach(m_frame);
    else if (m_workspace)
        m_workspace->UpdateTabs();
}
