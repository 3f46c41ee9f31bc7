/*
 * Finds the main window's bars by casting the application's main window, then follows them to a
 * command's icon. The first null link in that chain makes the result a null image.
 */
#include "controls/MainWindowBars.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageManager.h"
#include "platform/ui/Wnd.h"

IMainWindowBars* GetMainWindowBars()
{
    // Null too when the main window does not implement the interface.
    return dynamic_cast<IMainWindowBars*>(AfxGetMainWnd());
}

QImage MainWindowCommandIcon(int command, int pixels)
{
    const IMainWindowBars* frame = GetMainWindowBars();
    const CXTPCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    const CXTPImageManager* images = bars ? bars->GetImageManager() : nullptr;
    const CXTPImageManagerIconSet* set = images ? images->GetIconSet(UINT(command)) : nullptr;
    const CXTPImageManagerIcon* icon = set ? set->GetIcon(pixels) : nullptr;
    return icon ? icon->GetImage() : QImage();
}
