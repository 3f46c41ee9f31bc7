#pragma once
// CXTPControlTabWorkspace: a strip of tabs, one per shown child of an MDI frame, in the order they were made,
// the active child's tab current. A click on a tab activates its child, a tab's close button closes the child
// as its system menu would (WM_SYSCOMMAND SC_CLOSE, so the document is asked), a right click calls
// OnRButtonUp. Its widget is a QTabBar that a bar can hold.
#include "platform/ui/Wnd.h"

#include <QString>

#include <memory>

class CMDIChildWnd;
class CMDIFrameWnd;
class OUIMdiWatcher;
class QTabBar;

class CXTPControlTabWorkspace : public CWnd {
public:
    CXTPControlTabWorkspace();
    ~CXTPControlTabWorkspace() override;

    // Makes the tab strip as parent's child (top level without one). FALSE when it could not be made.
    BOOL Create(CWnd* parent, UINT id = 0);
    using CWnd::Create;
    QTabBar* GetTabBar() const;

    // Follows frame's children from now on (null: none, and the strip empties).
    void Attach(CMDIFrameWnd* frame);
    CMDIFrameWnd* GetMDIFrame() const { return m_frame; }
    // Rebuilds the tabs from the children now.
    void UpdateTabs();

    int GetItemCount() const;
    CMDIChildWnd* GetItemChild(int index) const;
    QString GetItemCaption(int index) const;
    // The tab of the active child; -1 when none.
    int GetCurrentItem() const;

    // A right click on the strip, at point (the strip's client points). TRUE when handled; nothing here.
    virtual BOOL OnRButtonUp(CPoint point);
    // The tabs changed: the control may size itself (stretch flags kept for callers); nothing here.
    virtual void OnCalcDynamicSize(DWORD stretch) {}

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    class TabEvents;
    void activateTab(int index);
    void closeTab(int index);

    CMDIFrameWnd* m_frame = nullptr;
    std::unique_ptr<OUIMdiWatcher> m_watcher;
    std::unique_ptr<TabEvents> m_events;
    bool m_updating = false;
};

// The same control where callers name its extended form.
using CXTPControlTabWorkspaceEx = CXTPControlTabWorkspace;
