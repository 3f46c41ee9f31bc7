#pragma once
// CMainFrame: the program's main window. Open projects show as tabbed project windows in its client; the
// Documents bar holds their tabs and shows as the "WorkspaceToolBarVisibility" preference says. The window opens
// where the last close left it (maximised the first time), and closing it asks about every modified project,
// closes them all and stores its place.
#include "controls/MainWindowBars.h"
#include "document/IProgressFrame.h"
#include "platform/ui/XTPCommandBarsFrameHook.h"
#include "platform/ui/XTPMDIFrameWnd.h"

// The MDI frame's inline client getter needs the area's whole type.

#include <memory>
#include <optional>
#include <vector>

class ApplicationDockFarm;
class CDrawingScale;
class CVantilStatusBar;
class CXTPControl;
class ToolbarManager;
class CXTPCommandBars;
class CXTPControlPopup;
class CXTPControlTabWorkspace;
class CXTPToolBar;
class MdiClientWindow;
class QToolBar;

// Posted to the main window with a download queued on another thread (lParam: the queue's ticket for it).
inline constexpr UINT kStreamingItemMessage = 33772;

class CMainFrame : public CXTPMDIFrameWnd,
                   public CXTPCommandBarsFrameHook,
                   public IProgressFrame,
                   public IMainWindowBars {
public:
    // The bar that holds the project tabs.
    static constexpr UINT kDocumentsBarId = 40003;

    CMainFrame();
    ~CMainFrame() override;

    // Before the window is made: the stored placement's normal rectangle becomes the window's, and its show
    // command the application's (maximised without one); the title's version macros are expanded.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // True from the moment the application's last close begins.
    bool IsClosing() const { return m_closing; }

    // The tabbed client; null before the window is made.
    MdiClientWindow* GetTabClient() const { return m_mdiClient.get(); }
    // The tab strip of the Documents bar; null before the window is made.
    CXTPControlTabWorkspace* GetTabWorkspace() const { return m_tabWorkspace.get(); }
    // The Documents bar; null before the window is made.
    QToolBar* GetDocumentsBar() const;
    // The window's command bars (Standard, Context and Documents); null before the window is made.
    CXTPCommandBars* GetCommandBars() const override { return m_commandBars.get(); }
    CXTPToolBar* GetContextToolBar() const override;
    // The description the bars are built from; null before the window is made.
    ToolbarManager* GetToolbarManager() const { return m_toolbarManager.get(); }
    // A new description of the bars, which the frame owns.
    virtual std::unique_ptr<ToolbarManager> CreateToolbarManager();
    // Whether tool bars show large icons: the choice (else the "IconSize" preference) 1 small, 2 large, 0 large
    // on a screen of 120 dots per inch or more.
    static bool UsesLargeToolbarIcons(std::optional<int> choice = std::nullopt);
    // Tool bars take 24-pixel icons when large, else 18; the Context toolbar 18-pixel icons in 27-pixel buttons
    // when large, else 16 in 22.
    void ApplyToolbarIconSize(std::optional<int> choice = std::nullopt);
    // The Context toolbar's length fields (rows of unit kind 5) show and take lengths in the drawing's world
    // unit. Called by the view when its document's drawing scale changes.
    void ApplyDrawingScaleToUnitEdits(const CDrawingScale& scale) override;
    // The developer menus at the end of the menu bar: "Regression" in regression mode, "Wizard" with the
    // switch "wizard". They are not kept with the bars' state; earlier ones are replaced. The overload reads
    // the application's command line.
    void AddDeveloperMenus(bool regression, bool wizard);
    void AddDeveloperMenus();
    // The control with id on the main window's tool bars; null when there is none.
    CXTPControl* FindToolbarControl(int id) const override;
    // Messages of the bars: a tool bar was added (10341), a bar was reset (10340).
    static constexpr UINT kBarAddedMessage = 10341;
    static constexpr UINT kBarResetMessage = 10340;
    static constexpr UINT kPopupSliderMessage = 10331;
    static constexpr UINT kToolBarNoticeMessage = 10426;
    // Where the bars' state is kept in the settings.
    static constexpr const char* kCommandBarsStateKey = "%=ProductName%2.1";
    // Web-site entries: the two placeholders and the commands of the links (at most ten).
    static constexpr UINT kWebSitesPlaceholder = 2774;
    static constexpr UINT kWebHelpPlaceholder = 2775;
    static constexpr UINT kFirstWebSiteEntry = 8069;
    // 8079 is Re-colour Picture, so the links stop before it.
    static constexpr UINT kLastWebSiteEntry = 8078;
    // Shows the Documents bar when the preference is 2, or 1 with more than one project open; hides it
    // otherwise (0: never shown).
    void UpdateDocumentsBarVisibility();

    // Whether the desktop session may end now: not while a dialog other than the start-up screen is open, which
    // the user is told then.
    BOOL OnQueryEndSession();

    // Lets the panes go of the document and view they show.
    void DetachPanesFromDocument();
    // The studio; null before the window is made.
    ApplicationDockFarm* GetDockFarm() const { return m_dockFarm.get(); }
    // The studio of a new window: the product's.
    virtual std::unique_ptr<ApplicationDockFarm> CreateDockFarm();
    // The project windows changed: after the last one closed, the studio hides.
    void OnProjectWindowsChanged();

    // The status bar; null before the window is made.
    CVantilStatusBar* GetStatusBar() const { return m_statusBar.get(); }

    // IProgressFrame: the status bar shows the progress in its prompt line; without one the relays do nothing.
    COLORREF GetCaptionColour() const override;
    bool IsThemed() const override { return true; }
    void ShowProgress(const ProgressHint& hint) override;
    void UpdateProgressPos(const ProgressHint& hint) override;
    void UpdateProgressRange(const ProgressHint& hint) override;
    void HideProgress() override;

protected:
    // Close All But This: every project window but the active one closes as its own close button would, so
    // that each modified project is asked about. Enabled with more than one project tab.
    void OnCloseAllButThis();
    void OnToggleStudioTabs();
    // The regression panes' show/hide commands (their panes exist in regression runs only).
    void OnToggleRegressionPane(UINT id);
    void OnUpdateRegressionPane(CCmdUI* ui);
    void OnShowRegressionPane();
    void OnAppExit();
    // Full Screen: the window covers its screen without its frame, and goes back as it was (maximised or not).
    void OnToggleFullScreen();
    void OnUpdateToggleFullScreen(CCmdUI* ui);
    void OnToggleBar(UINT id);
    void OnUpdateToggleBar(CCmdUI* cmdUI);
    CXTPToolBar* barOfToggle(UINT id) const;
    void OnUpdateCloseAllButThis(CCmdUI* ui);
    void OnUpdateToggleStudioTabs(CCmdUI* ui);

    // Commands the window keeps to itself: Delete Colour and 37101 do nothing (the first shows enabled, the
    // second disabled); the border wizard shows disabled without an active view.
    void OnDoNothing() {}
    void OnUpdateEnabled(CCmdUI* ui);
    void OnUpdateDisabled(CCmdUI* ui);
    void OnUpdateBorderWizard(CCmdUI* ui);
    // Find Item: the one modeless find window, shown again with what it held; enabled with a project open.
    void OnFindObject();
    void OnUpdateFindObject(CCmdUI* ui);
    LRESULT OnAnswerZero(WPARAM, LPARAM) { return 0; }

    // The create-control message of the bars: Undo and Redo get split buttons with their step lists on tool
    // bars; a command with a row gets the control its row describes (MainFrameControls.cpp).
    LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
    // The create-popup-bar message: a popup control of class CXTPControlPopup gets the commands of its popup
    // definition (a grid of buttons when its row gives columns), or the sub-menu its row names.
    LRESULT OnCreatePopupBar(WPARAM wParam, LPARAM lParam);
    // The created-control message: a popup that follows the entry last picked and has no icon of its own
    // starts as its first entry.
    LRESULT OnControlCreated(WPARAM wParam, LPARAM lParam);
    // A popup slider opened (10331, lParam the slider) and the bars' other notice (10426): for the current
    // mouse tool.
    LRESULT OnPopupSliderOpened(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolBarNotice(WPARAM wParam, LPARAM lParam);
    // A tool bar added by the user takes the icon size; a reset menu bar shows the active project's commands again.
    LRESULT OnBarAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarReset(WPARAM wParam, LPARAM lParam);

    // Message 32771: an event of the text engine.
    LRESULT OnTextEngineEvent(WPARAM wParam, LPARAM lParam);
    // The idle pass: the frame's own, then the tool bars' controls through the command routing.
    LRESULT OnIdleUpdateBars(WPARAM wParam, LPARAM lParam);

    // The web-site placeholders 2774 (sites) and 2775 (help) of the menus and bars: each is replaced, the first
    // time it is updated, by one entry per web-site link of its kind (MainFrameWebSites.cpp).
    void OnUpdateWebSitePlaceholder(CCmdUI* ui);

public:
    // The active project's kind: 1 a key-frame animation, 2 a frame animation, 0 otherwise or without one.
    int GetActiveDocumentKind();
    // Shows the menu commands that belong to the kind and hides those of other kinds
    // (MainFrameDocumentKind.cpp).
    void ShowMenuItemsForDocumentKind(int kind);
    // The prompt of a web-site entry is its link's hint; other commands take their string.
    void GetMessageString(UINT id, QString& message) const override;

protected:

    // The desktop changed its screens, colours, settings, fonts or theme: the windows inside are told, so that
    // controls drop what they drew with the old ones (33770) and take the new ones.
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnFontChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);

    int OnCreate(CREATESTRUCT* cs);
    // The main window's close: every modified project is asked about (Cancel keeps everything open), then the
    // projects close, the window's place is stored and the program ends.
    void OnClose();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

    // Makes this window the one that starts the streaming queue's downloads queued on other threads.
    void collectImageAdjustments();
    LRESULT OnImageAdjustmentFinished(WPARAM wParam, LPARAM lParam);
    void becomeStreamingWindow();

private:
    void adoptFirstEntry(CXTPControlPopup* popup) const;
    bool createDocumentsBar();
    // The Standard and Context toolbars, with the Documents bar joining them, then the user's saved state.
    void createCommandBars();
    // The Options dialog's Toolbars and Customize pages reach the bars through these.
    void installOptionsBarHooks();
    // The commands of the popup that a tool bar's button of the command opens (none: no such popup, or the
    // step lists of Undo and Redo).
    std::optional<std::vector<int>> popupEntries(int id) const;
    // A double click on the Format Painter button sends 33699.
    void watchFormatPainterDoubleClick();
    // The entries of the menu bar's menus take their commands' icons.
    void applyMenuIcons();
    // A screen added, removed or made the primary one is a display change.
    void watchScreens();
    // The close of the application's main window, after the document was asked; false when it stopped there.
    bool closeApplication(CDocument* activeDocument);

    std::unique_ptr<MdiClientWindow> m_mdiClient;
    std::unique_ptr<CXTPControlTabWorkspace> m_tabWorkspace;
    std::unique_ptr<CXTPCommandBars> m_commandBars;
    std::unique_ptr<ToolbarManager> m_toolbarManager;
    // The kind the menus were last shown for; -1 before the first time.
    int m_menuDocumentKind = -1;
    std::unique_ptr<CVantilStatusBar> m_statusBar;
    std::unique_ptr<ApplicationDockFarm> m_dockFarm;
    bool m_closing = false;
};
