#include "controls/MainWindowBars.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMainWindowBars* GetMainWindowBars()
{
    return dynamic_cast<IMainWindowBars*>(AfxGetMainWnd());
}
