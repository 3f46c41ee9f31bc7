#pragma once
// CXTPTabClientWnd: the tabbed client of an MDI frame. Attach adopts the frame's MDI area; from then on any
// change of the children (made, shown, hidden, closed, activated) or of their titles calls UpdateContents,
// which brings the items, and the tab workspace given to it, up to date. The items are the children that are
// not hidden, in the order they were made.
#include "platform/ui/Wnd.h"
#include "platform/ui/XTPTabPaintManager.h"

#include <QString>

#include <memory>
#include <vector>

class CMDIChildWnd;
class CMDIFrameWnd;
class CXTPControlTabWorkspace;
class OUIMdiWatcher;

class CXTPTabClientWnd : public CWnd {
public:
    CXTPTabClientWnd();
    ~CXTPTabClientWnd() override;

    // Adopts frame's MDI area (the frame must have made its window). autoUpdate is kept; the items follow
    // every change either way. FALSE without a frame or area, or when already attached.
    BOOL Attach(CMDIFrameWnd* frame, BOOL autoUpdate = FALSE);
    // Lets the area go again; the items empty.
    void Detach();
    CMDIFrameWnd* GetMDIFrame() const { return m_frame; }
    BOOL IsAutoUpdate() const { return m_autoUpdate; }

    // Rebuilds the items from the frame's children and brings the workspace in step.
    virtual void UpdateContents();

    // Items: the children shown as tabs.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The child of item index, or null out of range.
    CMDIChildWnd* GetItemChild(int index) const;
    QString GetItemCaption(int index) const;

    // The workspace control that shows the tabs (not owned; null: none). It is brought in step at once.
    void SetTabWorkspace(CXTPControlTabWorkspace* workspace);
    CXTPControlTabWorkspace* GetTabWorkspace() const { return m_workspace; }

    // Look and behaviour flags, kept for the callers that set them.
    CXTPTabPaintManager* GetPaintManager() { return &m_paintManager; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    DWORD GetFlags() const { return m_flags; }

private:
    CMDIFrameWnd* m_frame = nullptr;
    BOOL m_autoUpdate = FALSE;
    std::unique_ptr<OUIMdiWatcher> m_watcher;
    std::vector<HWND> m_items;
    CXTPControlTabWorkspace* m_workspace = nullptr;
    CXTPTabPaintManager m_paintManager;
    DWORD m_flags = 0;
};
