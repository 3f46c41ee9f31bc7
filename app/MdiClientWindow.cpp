/*
 * Lets the tab client refresh itself first, then tells the main frame that its project windows
 * changed.
 */
#include "app/MdiClientWindow.h"

#include "app/MainFrame.h"
#include "platform/kernel/Verify.h"

void MdiClientWindow::UpdateContents()
{
    CXTPTabClientWnd::UpdateContents();
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!OC_VERIFY(frame))
        return;
    if (auto* mainFrame = dynamic_cast<CMainFrame*>(frame))
        mainFrame->OnProjectWindowsChanged();
}
