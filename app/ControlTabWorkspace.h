#pragma once
// ControlTabWorkspace: the project tabs on the Documents bar, 86 pixels a tab and 112 more, held between 512
// and 1000 pixels; a right click shows the "PopupMenu_Workspace" menu when the skin has one with commands.
#include "platform/ui/XTPControlTabWorkspace.h"

class ControlTabWorkspace : public CXTPControlTabWorkspaceEx {
public:
    static int WidthForTabs(int tabs);
    void OnCalcDynamicSize(DWORD stretch) override;
    BOOL OnRButtonUp(CPoint point) override;
};
