#pragma once
// CDockTabCt: the studio's commands in a drawing view: showing and hiding the whole studio and each studio tab,
// resetting, saving and loading workspaces, expanding and collapsing the current shed, help on the front pane of
// the current shed, the Options dialog at its Studio page, and the commands of that pane's own menu, which go on
// to the pane. Every command acts on the main window's dock farm.
#include "commandtargets/BaseCt.h"

class ApplicationDockFarm;
class ColourPane;
class CVantilView;
class VNDockPane;

class CDockTabCt : public CBaseCt {
public:
    // The pane a show/hide command stands for; -1 for another command.
    static int PaneOfShowHideCommand(UINT id);
    // Lets every drawing view have this target.
    static void Install();

    // Commands of the current shed's front pane's own menu go on to that pane.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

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
    void OnStudioHelp();
    void OnStudioOptions();
    void OnUpdateStudioOptions(CCmdUI* ui);
    void OnSelectInLayersTab();
    void OnResetBrushPreviews();
    void OnAutoAddToPalette();
    void OnUpdateAutoAddToPalette(CCmdUI* ui);
    // Add to Palette and Add to Palette (Linked): the Colour tab's current colour into the document's palette.
    BOOL OnAddToPalette(UINT id);
    void OnUpdateAddToPalette(CCmdUI* ui);
    BOOL OnStylesTabCommand(UINT id);
    void OnUpdateStylesSubcategory(CCmdUI* ui);

private:
    ApplicationDockFarm* farm() const;
    // The Colour tab, with a document to add its colour to; null otherwise.
    ColourPane* colourPane() const;
    // The shown front pane of the farm's current shed; null for none.
    VNDockPane* frontPane() const;
    // The view the Options dialog is opened for: the active drawing view, else this target's own.
    CVantilView* optionsView() const;

    DECLARE_MESSAGE_MAP()
};
