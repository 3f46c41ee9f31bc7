/*
 * Fits the tab bar's width to its tab count and opens the workspace's popup menu on a right click.
 */
#include "app/ControlTabWorkspace.h"

#include "app/MainFrame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinApp.h"

#include <QTabBar>

#include <algorithm>

int ControlTabWorkspace::WidthForTabs(int tabs)
{
    // Four tabs give 456, raised to 512; five give 542; eleven give 1058, cut to 1000.
    return std::clamp(86 * tabs + 112, 512, 1000);
}

void ControlTabWorkspace::OnCalcDynamicSize(DWORD)
{
    if (QTabBar* bar = GetTabBar())
        bar->setFixedWidth(WidthForTabs(GetItemCount()));
}

BOOL ControlTabWorkspace::OnRButtonUp(CPoint point)
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_Workspace"));
    auto* mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!menu || menu->GetMenuItemCount() == 0 || !mainFrame)
        return FALSE;
    // TrackPopupMenu takes screen coordinates, while the click comes in client ones.
    ClientToScreen(&point);
    menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, mainFrame);
    return TRUE;
}
