#pragma once
// LayersPane: the studio pane "Layers": the layers and objects of the current spread in the layers control, and
// the buttons that add a layer or a mask layer, delete, move and merge layers, and switch auto-select, edit all
// layers and view all layers. The control builds most edits; the pane builds the layer insertion.
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CLayersCtrl;
class CMenu;
class CSpread;
class DockPaneButton;
namespace OrvexUiGdi {
class CGridCategoryCell;
}

class LayersPane : public VNDockPane {
public:
    static constexpr int kPaneId = 3;
    enum ButtonId {
        kAddLayer = 33368,
        kAddMaskLayer = 1193,
        kDeleteLayer = 33369,
        kMoveUp = 33370,
        kMoveDown = 33371,
        kMerge = 2039,
        kAutoSelect = 33328,
        kEditAll = 33372,
        kViewAll = 33373,
    };

    LayersPane();
    ~LayersPane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    bool CatchesUpLater(int code) const override;
    int GetHelpContext() const override { return 26; }
    int GetShowHideCommand() const override { return 1908; }

    // Adds a layer (a mask layer with mask) one above the current one, as one undoable step.
    void AddLayer(bool mask);
    // "Layer n" for the spread's layer count n, counting up past names the spread already has in any case.
    static QString NextLayerName(const CSpread& spread);
    // The current layer index of the view's spread; -1 without one.
    int GetCurrentLayerIndex() const;
    void UpdateButtons();
    // The tree selects the rows of the document's selected objects (objectRows) or of their layers.
    void SelectInLayersTab(bool objectRows);
    // The tree selects the row of the current spread's current layer.
    void ShowCurrentLayer();

    // A click on a tree row: the row's layer becomes the one edited (the web and design layers through the
    // spread's flags) and the document selection follows the chosen object rows.
    void OnTreeClick(OrvexUiGdi::CGridCategoryCell* cell);
    // The context menu of the tree's selection, with its items enabled, checked or left out as the selection
    // allows; null without a view or a selection. The pane answers the menu's update pass.
    CMenu* PrepareContextMenu();
    // Carries out a command chosen in the context menu (0: none).
    void RunContextCommand(UINT id);
    void OnTreeContextMenu(const QPoint& clientPoint);
    CLayersCtrl* GetLayersCtrl() const { return m_layers; }
    DockPaneButton* GetButton(int id) const;

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnAddLayer();
    void OnAddMaskLayer();
    void OnDeleteLayer();
    void OnMoveUp();
    void OnMoveDown();
    void OnMerge();
    void OnAutoSelect();
    void OnEditAll();
    void OnViewAll();
    void OnApplyPaperTexture();
    void OnUpdateContextCommand(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

protected:
    void OnGatheredNotices(const std::vector<int>& codes) override;

private:
    struct MenuItemState {
        bool enabled = true;
        bool checked = false;
    };
    CPtr<CSpread> currentSpread() const;
    void prepareLayerMenu(CMenu& menu, const CSpread& spread);
    void prepareObjectMenu(CMenu& menu);
    void broadcastCurrentLayer();

    CLayersCtrl* m_layers = nullptr;
    std::array<DockPaneButton*, 9> m_buttons{};
    // Set around the pane's own broadcasts, which it need not hear back.
    bool m_suspended = false;
    // What the open context menu shows for each of its commands.
    std::map<UINT, MenuItemState> m_menuState;
};
