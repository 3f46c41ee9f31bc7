/*
 * Builds the program's main window and ties its parts together: the tab client, the Documents bar,
 * the command bars, the status bar and the studio's docks. OnCreate sets them up in an order the
 * later parts rely on; OnDestroy and the destructor take them down and withdraw the options hooks.
 * In between, the message map routes commands, state queries and system notices to small handlers,
 * and the idle pass refreshes menus, bars and panes. Closing runs through OnClose and
 * closeApplication, which can stop at a refusal before the window is destroyed.
 */
#include "app/MainFrame.h"

#include "app/Application.h"
#include "app/CommandBarRows.h"
#include "app/ControlTabWorkspace.h"
#include "app/FindObjectDialog.h"
#include "app/CommandBarTheme.h"
#include "app/CommandIconTable.h"
#include "app/CommandIcons.h"
#include "app/MainWindowPlacement.h"
#include "app/MdiClientWindow.h"
#include "app/MivoDockFarm.h"
#include "colour/AdjustImageThread.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/DockTabCt.h"
#include "view/ui/TextEngineEvents.h"
#include "app/ToolbarManager.h"
#include "app/VantilStatusBar.h"
#include "dialogs/OptionsBarHooks.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/StartupWizard.h"
#include "document/ImageManager.h"
#include "document/Preferences.h"
#include "document/ProgressHint.h"
#include "document/VantilDoc.h"
#include "document/VNProgress.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/net/OCStreamingQueue.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlTabWorkspace.h"
#include "platform/ui/XTPImageManager.h"
#include "platform/uicore/CmdUI.h"
#include "platform/uicore/Document.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace {

// How the project tabs look and behave; the tab client keeps them for whoever draws it.
constexpr int kFrameTabAppearance = 3;
constexpr int kFrameTabColour = 32;
constexpr DWORD kFrameTabClientFlags = 0x23;

constexpr UINT kFrameCloseAllButThis = 3009;
// The frame's own Show/Hide Studio Tabs, beside the View menu's (which the studio's command target handles).
constexpr UINT kFrameStudioTabs = 1996;
constexpr UINT kFrameFindObject = 2548;
constexpr UINT kFrameRegressionTab = 2623;
constexpr UINT kFrameRegressionRecordTab = 2672;
constexpr UINT kFrameShowRegressionTab = 2635;
constexpr UINT kFrameAppExit = 57665;
constexpr UINT kFrameFullScreen = 62600;
// The View menu's bar switches: the command is the bar's caption string.
constexpr UINT kFrameStandardBarToggle = 40001;
constexpr UINT kFrameContextBarToggle = 40004;
constexpr UINT kFrameDeleteColour = 1186;
constexpr UINT kFrameBorderWizard = 33289;
constexpr UINT kFrameInertCommand = 37101;
constexpr UINT kFrameInertMessage = 10425;

// Sent to every window inside the frame when the desktop's colours, screens or settings change.
constexpr UINT kFrameRefreshDrawingObjects = 33770;

// "... cannot close because a dialog is open ...": a session end refused.
constexpr UINT kFrameSessionEndRefused = 559;

// "WorkspaceToolBarVisibility": when the Documents bar shows (0: never).
constexpr int kDocumentsBarWithSeveral = 1;
constexpr int kDocumentsBarAlways = 2;

} // namespace

// A command and the query for its state are separate entries. The bar switches and the regression
// pane commands are mapped as ranges of a single id because a range handler receives the id, which
// lets one handler serve several commands.
BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_COMMAND(kFrameDeleteColour, &CMainFrame::OnDoNothing)
    ON_UPDATE_COMMAND_UI(kFrameDeleteColour, &CMainFrame::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(kFrameBorderWizard, &CMainFrame::OnUpdateBorderWizard)
    ON_COMMAND(kFrameFindObject, &CMainFrame::OnFindObject)
    ON_UPDATE_COMMAND_UI(kFrameFindObject, &CMainFrame::OnUpdateFindObject)
    ON_MESSAGE(kFrameInertMessage, &CMainFrame::OnAnswerZero)
    ON_COMMAND(kFrameInertCommand, &CMainFrame::OnDoNothing)
    ON_UPDATE_COMMAND_UI(kFrameInertCommand, &CMainFrame::OnUpdateDisabled)
    ON_COMMAND(kFrameCloseAllButThis, &CMainFrame::OnCloseAllButThis)
    ON_COMMAND(kFrameStudioTabs, &CMainFrame::OnToggleStudioTabs)
    ON_UPDATE_COMMAND_UI(kFrameStudioTabs, &CMainFrame::OnUpdateToggleStudioTabs)
    ON_COMMAND_RANGE(kFrameRegressionTab, kFrameRegressionTab, &CMainFrame::OnToggleRegressionPane)
    ON_COMMAND_RANGE(kFrameRegressionRecordTab, kFrameRegressionRecordTab, &CMainFrame::OnToggleRegressionPane)
    ON_UPDATE_COMMAND_UI(kFrameRegressionTab, &CMainFrame::OnUpdateRegressionPane)
    ON_UPDATE_COMMAND_UI(kFrameRegressionRecordTab, &CMainFrame::OnUpdateRegressionPane)
    ON_COMMAND(kFrameShowRegressionTab, &CMainFrame::OnShowRegressionPane)
    ON_COMMAND(kFrameAppExit, &CMainFrame::OnAppExit)
    ON_COMMAND(kFrameFullScreen, &CMainFrame::OnToggleFullScreen)
    ON_UPDATE_COMMAND_UI(kFrameFullScreen, &CMainFrame::OnUpdateToggleFullScreen)
    ON_COMMAND_RANGE(kFrameStandardBarToggle, kFrameStandardBarToggle, &CMainFrame::OnToggleBar)
    ON_COMMAND_RANGE(kFrameContextBarToggle, kFrameContextBarToggle, &CMainFrame::OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(kFrameStandardBarToggle, kFrameStandardBarToggle, &CMainFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(kFrameContextBarToggle, kFrameContextBarToggle, &CMainFrame::OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(kFrameCloseAllButThis, &CMainFrame::OnUpdateCloseAllButThis)
    ON_MESSAGE(TextEngineEvents::kTextEngineMessage, &CMainFrame::OnTextEngineEvent)
    ON_MESSAGE(AdjustImageThreadManager::kJobFinishedMessage, &CMainFrame::OnImageAdjustmentFinished)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainFrame::OnIdleUpdateBars)
    ON_UPDATE_COMMAND_UI(CMainFrame::kWebSitesPlaceholder, &CMainFrame::OnUpdateWebSitePlaceholder)
    ON_UPDATE_COMMAND_UI(CMainFrame::kWebHelpPlaceholder, &CMainFrame::OnUpdateWebSitePlaceholder)
    ON_MESSAGE(WM_DISPLAYCHANGE, &CMainFrame::OnDisplayChange)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CMainFrame::OnSysColorChange)
    ON_MESSAGE(WM_SETTINGCHANGE, &CMainFrame::OnSettingChange)
    ON_MESSAGE(WM_FONTCHANGE, &CMainFrame::OnFontChange)
    ON_MESSAGE(WM_THEMECHANGED, &CMainFrame::OnThemeChanged)
    ON_MESSAGE(XTPWM_CREATECONTROL, &CMainFrame::OnCreateControl)
    ON_MESSAGE(XTPWM_CREATEPOPUPBAR, &CMainFrame::OnCreatePopupBar)
    ON_MESSAGE(XTPWM_CONTROLCREATED, &CMainFrame::OnControlCreated)
    ON_MESSAGE(CMainFrame::kPopupSliderMessage, &CMainFrame::OnPopupSliderOpened)
    ON_MESSAGE(CMainFrame::kToolBarNoticeMessage, &CMainFrame::OnToolBarNotice)
    ON_MESSAGE(CMainFrame::kBarAddedMessage, &CMainFrame::OnBarAdded)
    ON_MESSAGE(CMainFrame::kBarResetMessage, &CMainFrame::OnBarReset)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The hooks hold lambdas that capture this frame, so they are emptied before the things they
    // reach are torn down.
    OptionsManager::SetFrameHooks({});
    SetOptionsBarHooks({});
    // Here, while this class's handlers still answer the messages of the window's end.
    if (GetSafeHwnd())
        DestroyWindow();
    // These go after the window: the handlers that run during its destruction may still ask for
    // the tabs or the client.
    m_tabWorkspace.reset();
    m_mdiClient.reset();
}

// Runs before the window exists and puts the stored place into the creation data. OnCreate reads
// the same stored placement again for what can be set only on a live window.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CXTPMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    const MainWindowPlacement stored = ReadMainWindowPlacement();
    CWinApp* app = AfxGetApp();
    if (stored.stored) {
        // The stored rectangle holds edges while the creation data wants a size: left 100 and
        // right 1100 give a width of 1000.
        const RECT& normal = stored.placement.rcNormalPosition;
        cs.x = normal.left;
        cs.y = normal.top;
        cs.cx = normal.right - normal.left;
        cs.cy = normal.bottom - normal.top;
    }
    // With nothing stored, the first show is maximised and the position is left as the base class
    // set it.
    if (app)
        app->m_nCmdShow = stored.stored ? static_cast<int>(stored.placement.showCmd) : SW_SHOWMAXIMIZED;
    m_strTitle = OCVersionString::Expand(m_strTitle);
    return TRUE;
}

// Returning -1 makes the creation of the window fail. The client comes first because
// createDocumentsBar hands it the tab workspace, and the Documents bar precedes the command bars
// because createCommandBars registers it among them.
int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CXTPMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    m_mdiClient = std::make_unique<MdiClientWindow>();
    if (!m_mdiClient->Attach(this, FALSE))
        return -1;
    const MainWindowPlacement stored = ReadMainWindowPlacement();
    // A maximised window opens maximised through the application's show command; any other is put back at
    // its place, restored.
    if (stored.stored && stored.placement.showCmd != SW_SHOWMAXIMIZED) {
        // Works on a copy whose show command and flags are replaced, so that this call applies the
        // stored rectangle but not, say, a stored minimised state.
        WINDOWPLACEMENT placement = stored.placement;
        placement.showCmd = SW_RESTORE;
        placement.flags = 0;
        SetWindowPlacement(&placement);
    }
    m_mdiClient->GetPaintManager()->SetAppearance(kFrameTabAppearance);
    m_mdiClient->GetPaintManager()->SetColor(kFrameTabColour);
    if (!createDocumentsBar())
        return -1;
    createCommandBars();
    // The frame can do without a status bar: on failure the pointer is emptied, and the progress
    // methods test it and do nothing.
    m_statusBar = std::make_unique<CVantilStatusBar>(this);
    if (!m_statusBar->CreateBar(this))
        m_statusBar.reset();
    // The studio comes after the bars, so that its docks stand inside them.
    m_dockFarm = CreateDockFarm();
    CDockTabCt::Install();
    if (m_dockFarm) {
        // The document and view code reach the studio through the plain pointers registered here.
        // The frame keeps the ownership, and OnDestroy withdraws the document's pointer before it
        // deletes the studio.
        m_dockFarm->OnFrameCreated();
        CVantilDoc::SetDockFarm(m_dockFarm.get());
        SetDocPaneHost(m_dockFarm.get());
        SetViewPaneHost(m_dockFarm.get());
    }
    RecalcLayout(TRUE);
    VNProgress::SetMainFrame(this);
    becomeStreamingWindow();
    collectImageAdjustments();
    watchScreens();
    return 0;
}

// Both lambdas capture the window handle instead of this frame, so a call that comes after the
// frame has gone tests a dead handle and not a dangling pointer. The first reports whether the
// ticket was posted, the second whether the window no longer exists.
void CMainFrame::becomeStreamingWindow()
{
    const HWND frame = GetSafeHwnd();
    OCStreamingQueue::GetInstance().SetNotificationWindow(
        [frame](quintptr ticket) { return ::PostMessage(frame, kStreamingItemMessage, 0, LPARAM(ticket)) != 0; },
        [frame] { return CWnd::FromHandle(frame) == nullptr; });
}

// A finished worker is announced by a posted message, so the poster does not wait for the frame,
// and the result is collected later in OnImageAdjustmentFinished, when the frame handles its
// messages. The return value tells the manager whether the notice was posted. OnDestroy takes the
// poster away again.
void CMainFrame::collectImageAdjustments()
{
    const HWND frame = GetSafeHwnd();
    AdjustImageThreadManager::Instance().SetPoster([frame](AdjustImageThread* worker) {
        return ::PostMessage(frame, AdjustImageThreadManager::kJobFinishedMessage, WPARAM(worker), 0) != 0;
    });
}

LRESULT CMainFrame::OnImageAdjustmentFinished(WPARAM wParam, LPARAM)
{
    // The manager looks the worker up before it touches it, so a notice of a job already gone does nothing.
    AdjustImageThreadManager::Instance().CollectResult(reinterpret_cast<AdjustImageThread*>(wParam));
    return 0;
}

// Turns Qt's screen signals into the WM_DISPLAYCHANGE message that OnDisplayChange handles. The
// widget is the context object of the connections, so they end with it and the captured frame is
// not called afterwards.
void CMainFrame::watchScreens()
{
    QWidget* widget = GetWidget();
    const auto displayChanged = [this] { SendMessage(WM_DISPLAYCHANGE); };
    auto* app = qGuiApp;
    QObject::connect(app, &QGuiApplication::screenAdded, widget, displayChanged);
    QObject::connect(app, &QGuiApplication::screenRemoved, widget, displayChanged);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, widget, displayChanged);
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    SendMessageToDescendants(kFrameRefreshDrawingObjects, 0, 0, TRUE, TRUE);
    return 0;
}

LRESULT CMainFrame::OnSysColorChange(WPARAM, LPARAM)
{
    // As a frame does by default, the windows inside hear of it too (the drawing view's rulers take the colours).
    SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    SendMessageToDescendants(kFrameRefreshDrawingObjects, 0, 0, TRUE, TRUE);
    return 0;
}

LRESULT CMainFrame::OnSettingChange(WPARAM, LPARAM)
{
    // The windows inside receive the setting change with zero parameters, so they cannot tell from
    // it which setting changed; OnFontChange, by contrast, passes its parameters on.
    SendMessageToDescendants(kFrameRefreshDrawingObjects, 0, 0, TRUE, TRUE);
    SendMessageToDescendants(WM_SETTINGCHANGE, 0, 0, TRUE, TRUE);
    return 0;
}

LRESULT CMainFrame::OnFontChange(WPARAM wParam, LPARAM lParam)
{
    SendMessageToDescendants(WM_FONTCHANGE, wParam, lParam, TRUE, TRUE);
    return 0;
}

// Also reached from the Appearance options, whose hook sends this message after a colour scheme
// change. The bars and the studio take the new theme before the frame is repainted.
LRESULT CMainFrame::OnThemeChanged(WPARAM, LPARAM)
{
    ApplyCommandBarTheme(GetMainWindow());
    if (m_dockFarm)
        m_dockFarm->OnThemeChanged();
    // Invalidate merely marks the window as needing paint; UpdateWindow has it painted now instead
    // of at some later paint message.
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

bool CMainFrame::createDocumentsBar()
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return false;
    // The bar belongs to the main window as its Qt parent. The frame keeps no pointer to it and
    // finds it again through the control id in GetDocumentsBar.
    auto* bar = new QToolBar(QCoreApplication::translate("CMainFrame", "Documents"), window);
    bar->setObjectName(QStringLiteral("Documents"));
    ::SetDlgCtrlID(bar, static_cast<int>(kDocumentsBarId));
    window->addToolBar(Qt::TopToolBarArea, bar);
    m_tabWorkspace = std::make_unique<ControlTabWorkspace>();
    // The workspace has to be created before its widget is put on the bar, and attached to the
    // frame before the client is told to use it.
    if (!m_tabWorkspace->Create(nullptr))
        return false;
    bar->addWidget(m_tabWorkspace->GetWidget());
    m_tabWorkspace->Attach(this);
    m_mdiClient->SetTabWorkspace(m_tabWorkspace.get());
    m_mdiClient->SetFlags(kFrameTabClientFlags);
    UpdateDocumentsBarVisibility();
    return true;
}

// The menus are rearranged when the active document's kind differs from the remembered one, not on
// every idle pass. The base class handles the message first, then the command bars and the studio
// follow.
LRESULT CMainFrame::OnIdleUpdateBars(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    if (const int kind = GetActiveDocumentKind(); kind != m_menuDocumentKind)
        ShowMenuItemsForDocumentKind(kind);
    if (m_commandBars)
        m_commandBars->UpdateCommandBars(this);
    // The studio's panes refresh their controls' states in the same pass.
    if (m_dockFarm)
        m_dockFarm->OnIdle();
    return 0;
}

std::unique_ptr<ToolbarManager> CMainFrame::CreateToolbarManager()
{
    return std::make_unique<MivoToolbarManager>();
}

// Builds the bars as defined, lays the user's stored arrangement over them, and then applies what
// depends on the result: icons, developer menus, icon size and theme. Loading the arrangement
// earlier would leave it without the bars it refers to.
void CMainFrame::createCommandBars()
{
    m_toolbarManager = CreateToolbarManager();
    m_commandBars = std::make_unique<CXTPCommandBars>(GetMainWindow(), this);
    // Without an open skin no icons are loaded here, and the bars are built all the same.
    if (ImageManager* store = ImageManager::Instance(); store->IsSkinOpen())
        LoadCommandIcons(*store, GetCommandIconTable(), GetCommandIconCount(), *m_commandBars->GetImageManager());
    for (const auto& def : m_toolbarManager->GetToolbarDefs()) {
        // The tools' controls come and go with the selection: on a row of their own they get the whole width,
        // where beside the Standard bar their texts were cut off.
        if (def->barId == CommandBarRows::kContextBarId && GetMainWindow())
            GetMainWindow()->addToolBarBreak(Qt::TopToolBarArea);
        CXTPToolBar* bar = m_commandBars->Add(def->caption, def->barId);
        if (!bar)
            continue;
        bar->EnableCustomization(def->customisable);
        bar->SetVisible(def->visible);
        // A zero in the button list is a separator: it adds no button but makes the next one begin
        // a group. The list {10, 0, 11} gives two buttons with a divider before 11; a second zero
        // in a row or one at the end changes nothing.
        bool beginGroup = false;
        for (int i = 0; i < def->buttonCount; ++i) {
            if (def->buttons[i] == 0) {
                beginGroup = true;
                continue;
            }
            bar->GetControls()->Add(xtpControlButton, def->buttons[i])->SetBeginGroup(beginGroup);
            beginGroup = false;
        }
        // A reset gives the user's bar back as defined.
        bar->SetResetControls();
    }
    // Unlike the bars above, this one is not made here: the tool bar from createDocumentsBar is
    // registered under its id, so that it takes part in the handling of the command bars.
    CXTPToolBar* documents = m_commandBars->Add(LoadResString(CommandBarRows::kDocumentsCaption),
                                                kDocumentsBarId, GetDocumentsBar());
    documents->EnableCustomization(false);
    // The preference decides when the Documents bar shows.
    documents->SetShownInCustomize(false);
    documents->SetCloseable(false);
    // Damaged or older state is ignored: the bars stay as defined. The preference has the last word on the
    // Documents bar.
    m_commandBars->LoadCommandBars(QString::fromLatin1(kCommandBarsStateKey));
    // Icons go on after the stored arrangement is in, so they are applied to the bars as the user
    // left them.
    m_commandBars->ApplyIcons();
    AddDeveloperMenus();
    watchFormatPainterDoubleClick();
    ApplyToolbarIconSize();
    ApplyCommandBarTheme(GetMainWindow());
    // The Appearance options try icon sizes and change the colour scheme of the frame at once.
    OptionsManager::SetFrameHooks({[this](std::optional<int> size) { ApplyToolbarIconSize(size); },
                                   [this] { SendMessage(WM_THEMECHANGED); },
                                   [this]() -> OUI::Dock::Farm* { return GetDockFarm(); },
                                   [] {
                                       // An application object of another class is left alone; the
                                       // same holds for the spelling hook below.
                                       if (auto* app = dynamic_cast<Application*>(AfxGetApp()))
                                           app->ApplyRecentFileCount();
                                   },
                                   [] {
                                       if (auto* app = dynamic_cast<Application*>(AfxGetApp()))
                                           app->RefreshSpelling();
                                   }});
    installOptionsBarHooks();
    applyMenuIcons();
    UpdateDocumentsBarVisibility();
}

// Gives the options pages access to the bars without a pointer to the frame. The lambdas look
// members up at the time of the call, so they see the current state; the destructor empties them
// before the frame goes.
void CMainFrame::installOptionsBarHooks()
{
    OptionsBarHooks hooks;
    hooks.commandBars = [this] { return m_commandBars.get(); };
    hooks.documentsBarChanged = [this] { UpdateDocumentsBarVisibility(); };
    const MenuBarDef* menuBar = m_toolbarManager->GetMenuBarDef();
    // Zero stands for a toolbar manager that defines no menu bar.
    hooks.mainMenu = menuBar ? menuBar->menuResource : 0;
    hooks.toolbarCommands = [this] {
        std::vector<std::pair<QString, std::vector<int>>> bars;
        // Reports the buttons from the definitions, not from the bars on screen, so the user's
        // changes do not show here. The separators' zeros are copied along with the command ids.
        for (const auto& def : m_toolbarManager->GetToolbarDefs())
            bars.emplace_back(def->caption, std::vector<int>(def->buttons, def->buttons + def->buttonCount));
        return bars;
    };
    hooks.popupEntries = [this](int id) { return popupEntries(id); };
    SetOptionsBarHooks(std::move(hooks));
}

// Expects m_commandBars to exist, which holds in createCommandBars, where it is called last but
// one.
void CMainFrame::applyMenuIcons()
{
    QMainWindow* window = GetMainWindow();
    if (!window || !window->menuBar())
        return;
    const CXTPImageManager& icons = *m_commandBars->GetImageManager();
    // Every entry of the menus, however deep, shows its command's icon.
    std::vector<QMenu*> menus;
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu())
            menus.push_back(action->menu());
    }
    // Walks the menus with an explicit stack instead of recursion. An entry that opens a submenu
    // is pushed and gets no icon itself; a command without an icon in the manager keeps whatever
    // it shows.
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            else if (const QIcon icon = icons.GetIcon(CMenu::CommandIdOf(action)); !icon.isNull())
                action->setIcon(icon);
        }
    }
}

// Null when no child has the id or the child is not a tool bar; callers such as
// UpdateDocumentsBarVisibility test for it.
QToolBar* CMainFrame::GetDocumentsBar() const
{
    return qobject_cast<QToolBar*>(GetDlgItem(static_cast<int>(kDocumentsBarId)));
}

// Called whenever the preference or the number of project windows may have changed. With the
// preference at 1, one tab keeps the bar hidden and a second one shows it; at 2 it shows even
// without tabs; at 0 it stays hidden.
void CMainFrame::UpdateDocumentsBarVisibility()
{
    QToolBar* bar = GetDocumentsBar();
    if (!bar || !m_tabWorkspace)
        return;
    const int visibility = CPreferences::Instance()->GetWorkspaceToolBarVisibility();
    const bool show = visibility == kDocumentsBarAlways
                      || (visibility == kDocumentsBarWithSeveral && m_tabWorkspace->GetItemCount() > 1);
    bar->setVisible(show);
}

// Translates a View menu switch into its bar. A null answer makes OnToggleBar do nothing and
// OnUpdateToggleBar disable the entry.
CXTPToolBar* CMainFrame::barOfToggle(UINT id) const
{
    if (!m_commandBars)
        return nullptr;
    if (id == kFrameStandardBarToggle)
        return m_commandBars->GetToolBar(CommandBarRows::kStandardBarId);
    if (id == kFrameContextBarToggle)
        return m_commandBars->GetToolBar(CommandBarRows::kContextBarId);
    return nullptr;
}

void CMainFrame::OnToggleBar(UINT id)
{
    if (CXTPToolBar* bar = barOfToggle(id))
        bar->SetVisible(!bar->IsVisible());
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* cmdUI)
{
    const CXTPToolBar* bar = barOfToggle(cmdUI->m_nID);
    cmdUI->Enable(bar != nullptr);
    cmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnAppExit()
{
    // Quit closes the main window, which asks about unsaved projects first.
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnToggleFullScreen()
{
    // Full screen is a state of the top-level window, which need not be the frame's own widget.
    QWidget* window = GetWidget() ? GetWidget()->window() : nullptr;
    if (!window)
        return;
    // Only the full-screen state flips: a maximised window comes back maximised.
    window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
}

void CMainFrame::OnUpdateToggleFullScreen(CCmdUI* ui)
{
    const QWidget* window = GetWidget() ? GetWidget()->window() : nullptr;
    ui->Enable(window != nullptr);
    ui->SetCheck(window && window->isFullScreen() ? 1 : 0);
}

std::unique_ptr<ApplicationDockFarm> CMainFrame::CreateDockFarm()
{
    return std::make_unique<MivoDockFarm>(this, 0, 0);
}

// Lets the studio's panes go of the document and view they show. It has to happen before those are
// destroyed, or the panes would be left pointing at them.
void CMainFrame::DetachPanesFromDocument()
{
    if (m_dockFarm)
        m_dockFarm->SetDocumentView(nullptr, nullptr);
}

// When the last project window has gone, the panes are detached and the studio is hidden; as long
// as one is active, only the Documents bar is brought up to date.
void CMainFrame::OnProjectWindowsChanged()
{
    UpdateDocumentsBarVisibility();
    if (!m_dockFarm || MDIGetActive())
        return;
    DetachPanesFromDocument();
    if (m_dockFarm->AnyPaneVisible())
        m_dockFarm->SetPanesVisible(false);
}

// Closes in stages: the active document may refuse, then, for the main window, closeApplication
// may refuse or finish the job itself, and after that the window is destroyed. Each refusal
// returns before DestroyWindow.
void CMainFrame::OnClose()
{
    // The arrangement is kept before the projects close and hide the studio.
    if (m_dockFarm)
        m_dockFarm->SaveLayout();
    DetachPanesFromDocument();
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    // Taken now and kept in a local, so that nothing of this object has to be read after
    // DestroyWindow below.
    CWinApp* app = AfxGetApp();
    const bool mainWindow = app && app->m_pMainWnd == this;
    if (mainWindow && !closeApplication(document))
        return;
    // Closing the projects may have closed this frame's own document: look again.
    document = GetActiveDocument();
    if (document && document->m_bAutoDelete) {
        const std::vector<CView*> views = document->GetViews();
        // Also true for a document without views, since all_of holds for an empty list.
        const bool onlyHere = std::all_of(views.begin(), views.end(),
                                          [this](CView* view) { return view->GetParentFrame() == this; });
        if (onlyHere) {
            // Closing a document closes the frames that show it, this one included, so the method
            // returns without destroying the window itself.
            document->OnCloseDocument();
            return;
        }
        // The document is still shown in another frame and lives on; it is just told that this
        // frame is leaving.
        document->PreCloseFrame(this);
    }
    DestroyWindow();
    if (mainWindow)
        QCoreApplication::quit();
}

// Closes the projects and keeps the window's placement. True means that the caller should go on
// and destroy the window; false means either that the user refused or that the window has already
// gone and the program is quitting.
bool CMainFrame::closeApplication(CDocument* activeDocument)
{
    CWinApp* app = AfxGetApp();
    // Without an active document the question about modified projects is put here. With one,
    // OnClose has already asked through CanCloseFrame.
    if (!activeDocument && !app->SaveAllModified())
        return false;
    // Set past the point where the user can refuse, so a cancelled close leaves it unchanged.
    m_closing = true;
    WINDOWPLACEMENT placement;
    // Read before HideApplication, because hiding changes the show state that is to be kept. It is
    // stored only if it could be read.
    const bool placed = GetWindowPlacement(&placement);
    app->HideApplication();
    app->CloseAllDocuments(FALSE);
    if (placed)
        StoreMainWindowPlacement(placement);

    // Closing the projects can take the main window with it. The event loop is then ended here,
    // and false keeps OnClose from working on a window that no longer exists.
    if (!app->m_pMainWnd) {
        QCoreApplication::quit();
        return false;
    }
    return true;
}

void CMainFrame::OnUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CMainFrame::OnUpdateDisabled(CCmdUI* ui)
{
    ui->Enable(FALSE);
}

void CMainFrame::OnFindObject()
{
    CFindObjectDialog::Show();
}

void CMainFrame::OnUpdateFindObject(CCmdUI* ui)
{
    CFrameWnd* active = GetActiveFrame();
    ui->Enable(active && active->GetActiveView() ? TRUE : FALSE);
}

void CMainFrame::OnUpdateBorderWizard(CCmdUI* ui)
{
    // This handler can disable the command but does not enable it: with an active view, the state
    // is left as it came.
    CFrameWnd* active = GetActiveFrame();
    if (!active || !active->GetActiveView())
        ui->Enable(FALSE);
}

void CMainFrame::OnCloseAllButThis()
{
    const CMDIChildWnd* active = MDIGetActive();
    if (!active)
        return;
    // The handles are gathered first because closing a window changes the list of children being
    // walked. With A, B and C open and B active, A and C are sent the close command, as if closed
    // from their own system menus.
    std::vector<HWND> others;
    for (const CMDIChildWnd* child : GetChildren()) {
        if (child != active)
            others.push_back(child->GetSafeHwnd());
    }
    // A window may be gone by the time its turn comes (its project closed with another window).
    for (HWND other : others)
        ::SendMessage(other, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CMainFrame::OnUpdateCloseAllButThis(CCmdUI* ui)
{
    // With a single tab there is nothing else to close.
    ui->Enable(m_mdiClient && m_mdiClient->GetItemCount() > 1);
}

void CMainFrame::OnToggleStudioTabs()
{
    if (m_dockFarm)
        m_dockFarm->ToggleStudio();
}

void CMainFrame::OnUpdateToggleStudioTabs(CCmdUI* ui)
{
    // The command stays enabled even without a studio, where toggling does nothing and the check
    // mark stays off.
    ui->Enable(TRUE);
    ui->SetCheck(m_dockFarm && !m_dockFarm->IsStudioHidden() ? 1 : 0);
}

// Answers whether the session may end: TRUE agrees, FALSE refuses.
BOOL CMainFrame::OnQueryEndSession()
{
    // The start-up screen holds nothing to lose: the session end closes it.
    if (CurrentStartupWizard() || !QApplication::activeModalWidget())
        return TRUE;
    // Any other modal dialog keeps the user's attention (and its unfinished edits) until it is closed.
    OCMessageBox(LoadResString(kFrameSessionEndRefused), MB_OK);
    return FALSE;
}

LRESULT CMainFrame::OnTextEngineEvent(WPARAM wParam, LPARAM lParam)
{
    return HandleTextEngineEvent(wParam, lParam);
}

// Undoes what OnCreate set up while the window still exists, and calls the base class last for
// that reason.
void CMainFrame::OnDestroy()
{
    // Jobs that end from now on are collected without the window.
    AdjustImageThreadManager::Instance().SetPoster(nullptr);
    CFindObjectDialog::Destroy();
    // Saved while the bars are still there, under the key that createCommandBars loads from at the
    // next start.
    if (m_commandBars)
        m_commandBars->SaveCommandBars(QString::fromLatin1(kCommandBarsStateKey));
    // Withdrawn only if the registration is still this frame's, so that another frame's is not
    // cleared by mistake. The document's studio pointer below is treated the same way.
    if (VNProgress::GetMainFrame() == this)
        VNProgress::SetMainFrame(nullptr);
    // The studio's docks go while the window they stand in is still there.
    if (m_dockFarm) {
        if (GetDocPaneHost() == m_dockFarm.get())
            CVantilDoc::SetDockFarm(nullptr);
        m_dockFarm.reset();
    }
    CXTPMDIFrameWnd::OnDestroy();
}

// Takes the palette's active highlight colour as the caption colour; without a widget, a default
// palette supplies it.
COLORREF CMainFrame::GetCaptionColour() const
{
    const QWidget* widget = GetWidget();
    const QColor colour = (widget ? widget->palette() : QPalette()).color(QPalette::Active, QPalette::Highlight);
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}

// Progress reaches the frame through VNProgress, where OnCreate registered it. This and the three
// methods below hand the hint's values to the status bar and do nothing when there is none.
void CMainFrame::ShowProgress(const ProgressHint& hint)
{
    if (!m_statusBar)
        return;
    m_statusBar->ShowProgress(&hint.GetCaption(), hint.GetMin(), hint.GetMax(), hint.GetPosition(), hint.GetStep(),
                              hint.GetOptions(), hint.GetTextColour(), hint.GetBarColour1(), hint.GetBarColour2(),
                              false);
}

void CMainFrame::UpdateProgressPos(const ProgressHint& hint)
{
    if (m_statusBar)
        m_statusBar->SetProgressPos(hint.GetPosition());
}

void CMainFrame::UpdateProgressRange(const ProgressHint& hint)
{
    // The position goes along with the new limits, so the bar is redrawn from one consistent set
    // of values.
    if (m_statusBar)
        m_statusBar->SetProgressRange(hint.GetMin(), hint.GetMax(), hint.GetPosition());
}

void CMainFrame::HideProgress()
{
    if (m_statusBar)
        m_statusBar->HideProgress();
}
