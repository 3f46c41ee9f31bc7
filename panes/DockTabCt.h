#pragma once
// CDockTabCt: the studio's commands in a drawing view: showing and hiding the whole studio and each studio tab,
// resetting, saving and loading workspaces, expanding and collapsing the current shed. Every command acts on the main window's dock farm.
#include "commandtargets/BaseCt.h"

class ApplicationDockFarm;

class CDockTabCt : public CBaseCt {
public:
    // The pane a show/hide command stands for; -1 for another command.
    static int PaneOfShowHideCommand(UINT id);
    // Lets every drawing view have this target.
    static void Install();

protected:
    BOOL OnShowHideTab(UINT id);
    void OnUpdateShowHideTab(CCmdUI* ui);
    void OnToggleStudio();
    void OnUpdateToggleStudio(CCmdUI* ui);
    void OnResetWorkspace();
    void OnSaveWorkspace();
    void OnLoadWorkspace();
    void OnExpandShed();
    void OnCollapseShed();
    void OnUpdateEnabled(CCmdUI* ui);

private:
    ApplicationDockFarm* farm() const;

    DECLARE_MESSAGE_MAP()
};
