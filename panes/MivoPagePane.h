#pragma once
// MivoPagePane: the studio pane "Pages": the project's spreads as a strip of thumbnails under a row of page
// buttons. A press goes to a spread, the add-page item adds a page, dragging reorders spreads, the name under a
// thumbnail renames its spread and a right press offers inserting and deleting pages. Every change is one
// command on the document's stack. In key-frame animations Insert and Delete insert and delete key frames, and
// two more buttons stand beside them: Auto-run (the project's automatic carrying of new and edited objects over
// the frames, with its mode on the arrow's menu) and Preview (the movie previewed, the way chosen on its arrow),
// with the storyboard's Split, Break, Compact and Scale and the selection extended onto the previous or next
// frame. In frame animations Previous and Next step through the frames and Onion Skin shows their neighbours.
#include "panes/VNDockPane.h"

#include <functional>
#include <vector>

class CCmdUI;
class DockPaneButton;
class MivoSpreadViewControl;
struct OUIStripNotify;

class MivoPagePane : public VNDockPane {
public:
    static constexpr int kPaneId = 13;
    static constexpr int kHelpTopic = 142;
    // The buttons, left to right.
    static constexpr UINT kInsertPageButton = 33426;
    static constexpr UINT kDeletePageButton = 33429;
    static constexpr UINT kCopyPageButton = 33362;
    static constexpr UINT kMovePreviousButton = 33363;
    static constexpr UINT kMoveNextButton = 33364;
    static constexpr UINT kAddAsLayoutButton = 3014;
    static constexpr UINT kAutoRunButton = 33430;
    static constexpr UINT kPreviewButton = 33440;
    static constexpr UINT kSplitKeyframeButton = 33417;
    static constexpr UINT kBreakStoryboardButton = 33428;
    static constexpr UINT kCompactStoryboardButton = 33420;
    static constexpr UINT kScaleStoryboardButton = 33421;
    static constexpr UINT kExtendToPreviousButton = 33411;
    static constexpr UINT kExtendToNextButton = 33410;
    static constexpr UINT kPreviousFrameButton = 33359;
    static constexpr UINT kNextFrameButton = 33360;
    static constexpr UINT kOnionSkinButton = 33374;
    // The auto-run menu's items, for modes 0 to 3, and the preview menu's.
    static constexpr UINT kAutoRunModeItems[4] = {2587, 2585, 2586, 2582};
    static constexpr UINT kPreviewInBrowserItem = 2592;
    static constexpr UINT kPreviewInPlayerItem = 2593;
    // The spread menu's commands.
    static constexpr UINT kMenuInsert = 2321;
    static constexpr UINT kMenuDelete = 2320;

    // Runs the add-new-page flow for the document and view; the program installs it.
    using AddNewPageFlow = std::function<bool(CVantilDoc& document, CVantilView& view, QWidget* parent)>;
    static void SetAddNewPageFlow(AddNewPageFlow flow);

    MivoPagePane();
    ~MivoPagePane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    bool CatchesUpLater(int code) const override;
    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    // The strip lets go of a closing document's spreads.
    void OnDocumentClosing(CVantilDoc* document) override;
    int GetHelpContext() const override;
    int GetShowHideCommand() const override { return 2323; }
    // The buttons follow the project's page rules rather than the main window's handlers.
    void OnUpdateCmdUI() override;

    MivoSpreadViewControl* GetStrip() const { return m_strip; }
    DockPaneButton* GetButton(UINT command) const;
    bool IsBusy() const { return m_busy; }
    int GetArmedPage() const { return m_armedPage; }

    // A notification of the strip; the answer goes back to it.
    int OnStripNotify(const OUIStripNotify& notification);
    // Carries out a choice of the spread menu (0: dismissed).
    void RunSpreadMenuCommand(UINT command);
    void Layout();
    void UpdateButtons();

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnInsertPage();
    void OnDeletePage();
    void OnCopyPage();
    void OnMovePrevious();
    void OnMoveNext();
    // "Add as Bravane Layout": the page in view, alone on its spread, becomes a layout of the project's own
    // pack (not undoable, as every addition to the pack); false when nothing was added.
    bool OnAddAsLayout();
    // A click on Auto-run switches it; on its arrow, the menu sets the mode. Preview posts its command to the
    // main window; its arrow's menu chooses that command first.
    void OnAutoRun();
    void OnPreview();
    // The storyboard's commands, carried out by the view's command targets with their dialogs.
    void OnSplitKeyframe();
    void OnBreakStoryboard();
    void OnCompactStoryboard();
    void OnScaleStoryboard();
    // The selected objects run one frame on (or back), as one step.
    void OnExtendToPrevious();
    void OnExtendToNext();
    // Frame animations: the view steps to the neighbouring frame, round from the last to the first.
    void OnPreviousFrame();
    void OnNextFrame();
    // Switches onion skinning and redraws the views.
    void OnOnionSkin();
    // What the auto-run menu's choice does (0: dismissed).
    void RunAutoRunMenuCommand(UINT command);
    // The two menus' items: the auto-run modes, the current one checked, and the preview's ways.
    void OnUpdateAutoRunMode(CCmdUI* ui);
    void OnUpdatePreviewItem(CCmdUI* ui);
    // The command a click on Preview posts.
    UINT GetPreviewCommand() const { return m_previewCommand; }
    void OnUpdateMenuInsert(CCmdUI* ui);
    void OnUpdateMenuDelete(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    void addButtons();
    void onStripClick(const OUIStripNotify& notification);
    void onStripContextMenu(const OUIStripNotify& notification);
    void onStripItemMoved(const OUIStripNotify& notification);
    int onStripDragStart(const OUIStripNotify& notification);
    void onPagesEdited(OCObject* hintObject);
    void selectCurrentSpread();
    // The page command of the view that a button stands for.
    void sendToView(UINT command);
    void extendSelection(int step);
    void stepFrame(int step);

    bool m_busy = false;
    MivoSpreadViewControl* m_strip = nullptr;   // a child of the pane's window
    std::vector<DockPaneButton*> m_buttons;     // children of the pane's window, separators included
    int m_armedPage = -1;
    UINT m_previewCommand = 1309;   // Preview in Browser
    int m_laidOutKind = -1;         // the animation kind the buttons were laid out for
};
