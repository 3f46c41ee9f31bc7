#include "app/Application.h"

#include "app/AppRestartHost.h"
#include "app/BarExtensionStyle.h"
#include "app/DefaultSkin.h"
#include "app/HelpWindow.h"
#include "controls/DesktopOpen.h"
#include "controls/XtpRecentFileListControl.h"
#include "app/IFactory.h"
#include "app/InstanceRequests.h"
#include "app/IpcWindow.h"
#include "app/KeyboardAccelerators.h"
#include "app/MainFrame.h"
#include "app/ModelHooks.h"
#include "app/PackImport.h"
#include "app/RegressionApp.h"
#include "view/PressureProfileTable.h"
#include "view/ui/TextEngineEvents.h"
#include "app/TextEngineHooks.h"
#include "app/VNTemplate.h"
#include "assets/AssetPackManager.h"
#include "assets/RecentAssets.h"
#include "panes/ApplicationDockFarm.h"
#include "attributes/AppLineStyleTable.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/VersionCompatWarningDlg.h"
#include "document/ActiveVantilDoc.h"
#include "document/VantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/ImageManager.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/RestartRecovery.h"
#include "document/SavePrompts.h"
#include "document/StrokeBrushManager_App.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCSingleInstance.h"
#include "platform/common/OCVersionString.h"
#include "platform/fonts/FontManager.h"
#include "platform/fonts/PanoseMapper.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/CMYKMapper.h"
#include "exchange/FilterManager.h"
#include "exchange/PdfEmbeddedFonts.h"
#include "exchange/VantilDataSource.h"
#include "platform/gdi/FilterManager.h"
#include "document/CommandRouting.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "dialogs/StartupWizard.h"
#include "platform/ui/AccessibleButtonNames.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinHelp.h"
#include "platform/ui/Wnd.h"
#include "document/AutoCorrector.h"
#include "text/SpellChecker.h"
#include "text/ui/SpellingMenu.h"
#include "units/Units.h"
#include "view/History.h"

#include <QMimeData>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// A running instance may be busy (a long open, a question to the user) before it can answer.
constexpr int kHandOverTimeoutMs = 60000;

// Where and how the recent files are kept, and how long a name the menu shows.
const QLatin1String kRecentFileSection("Recent File List");
const QLatin1String kRecentFileEntry("File%d");
constexpr int kRecentFileDisplayLength = 30;

// The main window's resources (menu, title) and its style: an overlapped window whose caption names the active
// project.
constexpr UINT kMainFrameResource = 1;
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;

// Messages of the exception handler and of shutdown.
constexpr unsigned kIdsWindowException = 35205;
constexpr unsigned kIdsCreateWindowException = 35206;
constexpr unsigned kIdsPendingAddressFailed = 1965;

// Help: the folder of its pages in the user's settings, and the message when they cannot be opened.
const QLatin1String kHelpFolderSection("DIRECTORIES");
const QLatin1String kHelpFolderValue("Help");
constexpr unsigned kIdsHelpNotLaunched = 61703;
constexpr unsigned kIdsCommandLineHelp = 62601;

// The context menus of menu resource 166, in the order of its sub-menus.
constexpr UINT kPaneMenusResource = 166;
constexpr const char* kPaneMenuNames[] = {
    "PopupMenu_Workspace", "PopupMenu_Pane_General", "PopupMenu_Pane_Swatch", "PopupMenu_SwatchOptions",
    "PopupMenu_BrushGrid", "PopupMenu_BrushTree", "PopupMenu_LayerPane", "PopupMenu_ColourPane",
    "PopupMenu_ColourPicker", "PopupMenu_PressurePane", "PopupMenu_LayerUI_Layer", "PopupMenu_LayerUI_Object",
    "PopupMenu_LayerUI_Mix", "PopupMenu_Spelling", "PopupMenu_CanvasRotation", "PopupMenu_SprayBrushTexture",
    "PopupMenu_Rotate", "PopupMenu_CropClip", "PopupMenu_GraphicStylesPane", "PopupMenu_GraphicStyles",
};

// The program's New command, which the start-up's new-file request runs.
constexpr UINT kCmdFileNew = 57600;

// How long one idle pass runs idle tasks before input gets its turn again.
constexpr qint64 kIdleSliceMs = 100;

// The user's list of web-site links; each names its key of the installation's values under the same key.
const QLatin1String kWebSitesKey("WebSites");

// The commands that turn a new project into an animation of either kind.
constexpr UINT kCmdConvertToStopframeAnimation = 33395;
constexpr UINT kCmdConvertToAnimation = 33209;

// The program's icon for its windows and the desktop's window list: the icon theme's "mivora", as installed
// with the program at the desktop's sizes, else the drawing the program carries. The desktop entry's name lets a
// Wayland desktop match the windows to it.
void SetProgramIcon()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("mivora"));
    if (!QApplication::windowIcon().isNull())
        return;
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("mivora"), QIcon(QStringLiteral(":/mivora/desktop/mivora.svg"))));
}

} // namespace

Application::Application() = default;

Application::~Application()
{
    for (const std::unique_ptr<IdleTask>& task : m_idleTasks)
        task->CanRelease();
    m_idleTasks.clear();
    if (m_filterManager && FilterManager::GetInstance() == m_filterManager.get())
        FilterManager::SetInstance(nullptr);
    StopInstanceRequests();
    if (m_template)
        m_template->SetMDIFrame(nullptr);
    m_accelerators.reset();
    SetMainFrameRoute(nullptr);
    m_mainFrame.reset();
    m_restartHost.reset();
    m_template.reset();
    StrokeBrushManager_App::SetLoadedNotifier({});
    AssetPackManager::SetPacksAddedNotifier({});
    AssetPackManager::SetRefusalNotifier({});
}

void Application::PrepareStart(const QStringList& arguments)
{
    m_commandLine = ApplicationCommandLineParser();
    ParseCommandLine(arguments, m_commandLine);
}

BOOL Application::InitInstance()
{
    OCInUIThreadInit();
    SetProgramIcon();
    SetImportDefaults();
    CSplashWnd::EnableSplashScreen(m_commandLine.m_bShowSplash != FALSE);
    // A regression script makes what it needs itself.
    if (m_commandLine.m_bRegression && m_commandLine.m_nShellCommand == CCommandLineInfo::FileNew)
        m_commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;
    CheckInstallTarget();
    if (!ClaimSingleInstance()) {
        m_exitCode = m_handedOver ? 0 : 1;
        return FALSE;
    }
    // The start writes many defaults to the user's settings; each write alone would sync the file to disk (a
    // lock and a replaced file each), so they reach the disk together before the first project opens.
    auto settingsBatch =
        std::make_unique<OCRegistryBatch>(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings));
    OCInstallQtMessageResponder();
    if (!InitOle())
        return EndStartUp();
    if (m_commandLine.m_nShellCommand != CCommandLineInfo::AppUnregister) {
        OCResetUserRegistry();
        OCResetOldUserRegistry();
    }
    PrepareBackingStore();
    // The program's filter manager registers itself as the picture library's instance.
    if (!FilterManager::GetInstance())
        GetFilterManager();
    if (!OpenDefaultSkin())
        return EndStartUp();
    // Before the first window, so that no bar asks Qt's style for the extension chevron.
    InstallBarExtensionStyle();
    InstallAccessibleButtonNames();
    CPreferences::Instance()->LoadSettings();
    CSplashWnd::ShowSplashScreen(nullptr);
    InitColourMapping();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Documents measure lengths in 1/72000 inch; every displayed measurement is converted from that.
    SetUnitsPerInch(72000.0);
    LoadRecentFileList(CPreferences::Instance()->GetRecentFilesOnMenu());
    sweepRecentFolders();
    // The pressure profiles to pick from. The user's brush library loads (and mirrors the installed brushes) when
    // first asked for, so reading the brush files does not hold up the start; the projects open by then get their
    // default brushes when it has loaded, later ones when their defaults are made.
    PressureProfileTable::Instance().LoadDefaultConfiguration();
    StrokeBrushManager_App::SetLoadedNotifier([this] {
        if (!m_template)
            return;
        for (CVantilDoc* document : m_template->GetDocuments())
            for (int table = 0; document && table < 2; ++table)
                if (CObjectDefaults* defaults = document->GetObjectDefaultsTable(table))
                    defaults->AssignDefaultBrushes(true, true);
    });
    SetDefaultAutoCorrectLanguage();
    installSpellingHooks();
    RegisterPopupMenus();
    ReadWebSiteLinks();
    // The packs are scanned and opened on a thread of their own while the fonts and the main window are made, and
    // taken in on this thread once they are read.
    AssetPackManager::GetInstance().StartRefresh();
    InitFonts();
    // Before the main window, whose studio then gets the regression panes.
    if (m_commandLine.m_bRegression)
        m_regression = std::make_unique<RegressionApp>(*this);
    if (!CreateDocTemplateAndMainFrame() || !m_mainFrame)
        return EndStartUp();
    // Before the packs load: their refresh asks the web through a hook installed here.
    ModelHooks::Install();
    LoadContentPacks();
    m_accelerators.reset();
    m_accelerators = CreateKeyboardAccelerators();
    if (m_accelerators)
        m_accelerators->Init(kMainFrameResource);
    m_mainFrame->ShowWindow(m_nCmdShow);
    m_mainFrame->UpdateWindow();
    SendDocumentTextEventsTo(m_mainFrame->GetSafeHwnd());
    InstallTextEngineHooks();
    AttachTablet();
    StartInstanceRequests();
    // Files other starts hand over while this one goes on wait until it is done.
    m_instanceRequests->SetHeld(true);
    SavePrompts::SetVersionWarning([](bool older) {
        return CVersionCompatWarningDlg(older, QApplication::activeWindow()).DoModal();
    });
    // The packs are in before the script's first turn of the event loop is queued, so that a script starts on a
    // program that has started.
    WaitForContentPacks();
    // Before the first project, so that it is made knowing about the recorder.
    if (m_regression) {
        m_regression->Start(m_commandLine.m_regressionScript, m_commandLine.m_regressionOutput,
                            m_commandLine.m_regressionRecord);
    }
    // Dialogs ask for help through the platform's entry; the application's pages answer.
    OCSetHelpHandler([this](DWORD data, UINT command) { WinHelp(data, command); });
    CPreferences::Instance()->SetDisplayOptionsBroadcast(
        [this](const CDisplayOptions& options) { ApplyDisplayOptionsToAll(options); });

    RegisterForRestart(QCoreApplication::arguments());
    // The frame is the context: once it is gone, a session end finds nothing to record. While a dialog is open
    // the frame refuses the end, when the session lets the program ask its user.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_mainFrame->GetWidget(),
                     [this](QSessionManager& manager) {
                         if (manager.allowsInteraction() && !m_mainFrame->OnQueryEndSession()) {
                             manager.release();
                             manager.cancel();
                             return;
                         }
                         OnEndSession();
                     });
    settingsBatch.reset();
    if (!OpenFirstProject())
        return EndStartUp();
    // The bars show what applies from the first frame on, before the loop's first idle pass.
    CWinApp::OnIdle(0);
    m_instanceRequests->SetHeld(false);
    m_started = true;
    return TRUE;
}

BOOL Application::EndStartUp()
{
    m_exitCode = 1;
    return FALSE;
}

int Application::ExitInstance()
{
    CVantilDataSource::FlushClipboardOnExit();
    CSplashWnd::EnableSplashScreen(false);
    StopInstanceRequests();
    SavePrompts::SetVersionWarning({});
    // An ordinary exit leaves nothing to recover.
    if (m_started)
        OCAutoSave::DeleteAllAutoSaves();
    // Settings saved on exit are those of the project last worked on, when one is still open.
    bool savedOnExit = false;
    if (m_started && CPreferences::Instance()->GetSaveOnExit()) {
        CVantilDoc* document = GetActiveVantilDoc();
        if (document && !document->IsAuxiliary()) {
            document->SaveSettings(false);
            savedOnExit = true;
        }
    }
    if (m_template) {
        m_template->CloseAllDocuments();
        m_template->SetMDIFrame(nullptr);
    }
    m_accelerators.reset();
    // After the projects closed, so that a recording ends with their closing.
    m_regression.reset();
    SetMainFrameRoute(nullptr);
    m_mainFrame.reset();
    if (m_recentFiles)
        m_recentFiles->WriteList();
    if (m_started && CPreferences::Instance()->GetSaveOnExit() && !savedOnExit)
        CPreferences::Instance()->SaveSettings();
    m_webSiteLinks.clear();
    if (m_started) {
        OCPanoseMapper::Instance().Close();
        CAppLineStyleTable::Instance().SaveToRegistry();
    }
    // No pack folder reports anything once the windows are gone, nor does a read a failed start left.
    AssetPackManager::GetInstance().FinishReading();
    AssetPackManager::GetInstance().StopFileSystemWatchers();
    AssetPackManager::SetPacksAddedNotifier({});
    AssetPackManager::SetRefusalNotifier({});
    StrokeBrushManager_App::SetLoadedNotifier({});
    RecentAssets::GetInstance().Save();
    OpenPendingWebAddress();
    ModelHooks::Remove();
    OCSetHelpHandler({});
    ImageManager::Instance()->Close();
    CPreferences::Instance()->SetDisplayOptionsBroadcast({});
    m_started = false;
    return CWinApp::ExitInstance();
}

BOOL Application::OnIdle(LONG count)
{
    if (count == 0) {
        CWinApp::OnIdle(0);
        return TRUE;
    }
    // Copies of default menus that are no longer showing are freed once input has settled.
    OUIMenuMgr::Instance()->OnIdle(count);
    // A new-project command waiting for another program's request carries that request out itself.
    if (!m_waitingForRequest) {
        if (std::shared_ptr<IpcOperation> operation = TakeNextPendingOperation())
            ProcessPendingOperation(operation);
    }
    if (CWinApp::OnIdle(count))
        return TRUE;
    RunIdleTasks();
    // One operation per pass keeps input responsive; the passes go on until both queues are empty.
    return m_pendingOperations.IsEmpty() && m_idleTasks.empty() ? FALSE : TRUE;
}

bool Application::AddIdleTask(std::unique_ptr<IdleTask> task)
{
    if (!task)
        return false;
    m_idleTasks.push_back(std::move(task));
    return true;
}

void Application::RunIdleTasks()
{
    const qint64 start = IdleTickCount();
    while (!m_idleTasks.empty()) {
        std::unique_ptr<IdleTask> task = std::move(m_idleTasks.front());
        m_idleTasks.pop_front();
        task->Run();
        if (!task->CanRelease())
            m_idleTasks.push_back(std::move(task));
        if (IdleTickCount() - start >= kIdleSliceMs)
            break;
    }
}

qint64 Application::IdleTickCount() const
{
    // A steady clock: a change of the system time must not end or stretch a slice.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

BOOL Application::IsIdleMessage(MSG* msg)
{
    if (msg && (msg->message == WM_TIMER || msg->message == WM_MOUSEMOVE))
        return FALSE;
    return CWinApp::IsIdleMessage(msg);
}

LRESULT Application::ProcessWndProcException(const std::exception* e, const MSG* msg)
{
    const UINT message = msg ? msg->message : 0;
    qWarning("An exception escaped the handler of message %u: %s", message, e ? e->what() : "of unknown type");
    if (message == WM_CREATE) {
        OCMessageBox(LoadResString(kIdsCreateWindowException), MB_OK | MB_ICONERROR);
        return -1;
    }
    // A failed paint would fail again at once; it is dropped without a message.
    if (message == WM_PAINT)
        return 0;
    OCMessageBox(LoadResString(kIdsWindowException), MB_OK | MB_ICONERROR);
    // The project may be damaged: saving it must ask for a new name rather than overwrite its file.
    if (CVantilDoc* project = GetActiveVantilDoc()) {
        project->ResetToUntitled();
        if (CVantilCmdStack* stack = project->GetCmdStack())
            stack->OnExternalEdit();
    }
    return message == WM_COMMAND ? 1 : 0;
}

void Application::LoadContentPacks()
{
    // Packs added while no project is open reach the panes directly.
    AssetPackManager::SetPacksAddedNotifier([this] {
        if (m_mainFrame && m_mainFrame->GetDockFarm())
            m_mainFrame->GetDockFarm()->UpdatePanes(Broadcast::PacksChanged, nullptr);
    });
    // A refused pack is told once the current event is done: packs are read under the list's lock.
    AssetPackManager::SetRefusalNotifier([](const QString& text) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [text] { OCMessageBox(text, MB_OK | MB_ICONWARNING); });
    });
    // The start began the read of the folders; the packs come in when it is done.
    AssetPackManager& packs = AssetPackManager::GetInstance();
    packs.RequestOnlineCatalogue();
    RecentAssets::GetInstance().Load();
    // The wizard's short start leaves the tags for a full one.
    if (!m_commandLine.m_bWizard)
        packs.WhenRead([] { AssetPackManager::GetInstance().LoadPackTags(); });
}

void Application::WaitForContentPacks()
{
    AssetPackManager& packs = AssetPackManager::GetInstance();
    if (!packs.IsReading())
        return;
    // The window is up and painted meanwhile; it takes no commands until there are packs to make projects from.
    const QPointer<QWidget> window(m_mainFrame ? m_mainFrame->GetWidget() : nullptr);
    if (window)
        window->setEnabled(false);
    QEventLoop loop;
    const QPointer<QEventLoop> waiting(&loop);
    const auto readIn = std::make_shared<bool>(false);
    packs.WhenRead([waiting, readIn] {
        *readIn = true;
        if (waiting)
            waiting->quit();
    });
    const bool waited = packs.IsReading();
    const int code = waited ? loop.exec() : 0;
    // A loop ended early (the program is asked to quit) still leaves the first project its packs; the exit, which
    // ended only the loops running then, is asked again of the program's own loop.
    packs.FinishReading();
    if (waited && !*readIn)
        QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
    if (window)
        window->setEnabled(true);
}

bool Application::CreateDocTemplateAndMainFrame()
{
    if (!m_template) {
        m_template = std::make_unique<CVNTemplate>();
        AddDocTemplate(m_template.get());
    }
    m_template->SetRecentFileList(m_recentFiles.get());
    m_restartHost = std::make_unique<AppRestartHost>(*m_template);
    std::unique_ptr<CMainFrame> frame = CreateMainFrame();
    if (!frame || !frame->LoadFrame(kMainFrameResource, kMainFrameStyle, nullptr, nullptr))
        return false;
    // The menu bar came after the frame's creation: it is a reset one, so the frame shows its commands by
    // project kind and adds its own menus (the developer menus of regression runs and the wizard switch).
    frame->SendMessage(CMainFrame::kBarResetMessage, 0, 0);
    m_mainFrame = std::move(frame);
    m_pMainWnd = m_mainFrame.get();
    // Tools and command targets send their follow-up commands (Delete's clear, the tool to return to) here.
    SetMainFrameRoute(m_mainFrame.get());
    // Project windows open in this frame, whichever window is the main one at the time.
    m_template->SetMDIFrame(m_mainFrame.get());
    m_restartHost->SetMainWindow(m_mainFrame->GetWidget());
    return true;
}

void Application::ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation)
{
    qWarning("A request of kind %d from another program is not handled by this application",
             operation ? static_cast<int>(operation->kind) : -1);
}

bool Application::CheckHelpAvailable() const
{
    const QString entryPage = GetHelpPage(OCVersionString(QStringLiteral("%=ApplicationName%")), 0, HELP_FINDER);
    return !entryPage.isEmpty() && QFileInfo(entryPage).isFile();
}

void Application::NewProjectByDefaultModel()
{
    CVnDocModel model;
    model.LoadDefaultConfiguration();
    UINT convert = 0;
    switch (model.GetDocumentType()) {
    case CVnDocModel::TypeAnimation:
        convert = kCmdConvertToStopframeAnimation;
        break;
    case CVnDocModel::TypeKeyframeAnimation:
        convert = kCmdConvertToAnimation;
        break;
    default:
        NewProject();
        return;
    }
    CreateNewDocument();
    if (CWnd* mainWindow = AfxGetMainWnd())
        mainWindow->SendMessage(WM_COMMAND, convert);
    if (CVantilDoc* project = GetActiveVantilDoc()) {
        // The conversion is part of making the project, not an edit of the user's.
        project->SetModifiedFlag(false);
        project->BroadcastHint(Broadcast::DocumentOpened);
        project->UpdateModifiedFlag();
    }
}

std::unique_ptr<StartupWizard> Application::CreateStartupWizard(QWidget* parent)
{
    return std::make_unique<StartupWizard>(parent);
}

void Application::ProcessWizardResult(StartupWizard& wizard, bool /*suppressPackDialog*/)
{
    if (wizard.resultCode == StartupWizard::kResultDefault)
        NewProjectByDefaultModel();
}

bool Application::NewProject()
{
    CreateNewDocument();
    if (CVantilDoc* project = GetActiveVantilDoc()) {
        project->SetModifiedFlag(false);
        project->BroadcastHint(Broadcast::DocumentOpened);
    }
    // A waiting web address means the program is about to end for an update: the new project gets no more.
    return m_pendingWebAddress.isEmpty() && GetActiveVantilDoc() != nullptr;
}

QString Application::GetOpenFilterString() const
{
    return GetTemplateFilterString();
}

QString Application::GetSaveFilterString(bool /*flag*/) const
{
    return GetTemplateFilterString();
}

QString Application::GetTemplateFilterString() const
{
    QString filter;
    for (const CDocTemplate* docTemplate : GetFilterTemplates()) {
        QString name;
        QString extension;
        if (docTemplate->GetDocString(extension, CDocTemplate::filterExt) &&
            docTemplate->GetDocString(name, CDocTemplate::filterName))
            filter += name + QLatin1String("|*") + extension + QLatin1Char('|');
    }
    return filter;
}

std::vector<const CDocTemplate*> Application::GetFilterTemplates() const
{
    if (const CVantilDoc* project = GetActiveVantilDoc()) {
        if (const CDocTemplate* own = project->GetDocTemplate())
            return {own};
        return {};
    }
    if (!m_template)
        return {};
    return {m_template.get()};
}

void Application::WinHelp(DWORD data, UINT command)
{
    const QString name = OCVersionString(QStringLiteral("%=ApplicationName%"));
    OpenHelpPage(GetHelpPage(name, data, command), GetHelpPage(name, 0, HELP_FINDER));
}

QString Application::GetHelpFolder()
{
    QString folder;
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Get(kHelpFolderSection, kHelpFolderValue, folder);
    // A fresh installation has no setting: its own pages stand in.
    if (folder.isEmpty())
        folder = OCAppRegistry::Instance()->GetInstallFolder() + QLatin1String("/Help");
    return folder;
}

QString Application::GetHelpPage(const QString& entryName, DWORD data, UINT command)
{
    const QString folder = GetHelpFolder();
    if (folder.isEmpty())
        return {};
    const QDir pages(folder);
    if (command == HELP_CONTEXT) {
        const QString contextPage = pages.filePath(QString::number(data) + QLatin1String(".html"));
        if (QFileInfo(contextPage).isFile())
            return contextPage;
        const QString taskPage = HelpTopicPage(pages.filePath(QLatin1String(kHelpTopicsFile)), data);
        if (!taskPage.isEmpty() && QFileInfo(pages.filePath(taskPage)).isFile())
            return pages.filePath(taskPage);
    }
    return pages.filePath(entryName + QLatin1String(".html"));
}

QString Application::HelpTopicPage(const QString& topicsFile, DWORD data)
{
    QFile file(topicsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(QLatin1Char('#'), 0, 0).simplified();
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        DWORD base = 0;
        if (!words.isEmpty() && words.front() == QLatin1String("dialog")) {
            base = kDialogHelpContextBase;
            words.removeFirst();
        }
        bool number = false;
        const uint context = words.size() == 2 ? words[0].toUInt(&number) : 0;
        // Only a plain page name of the folder itself: the map never leads out of it.
        const QString& page = words.size() == 2 ? words[1] : QString();
        if (number && base + context == data && !page.contains(QLatin1Char('/')) &&
            page.endsWith(QLatin1String(".html")))
            return page;
    }
    return {};
}

void Application::OpenHelpPage(const QString& page, const QString& entryPage)
{
    const bool opened = !page.isEmpty() && (CHelpWindow::ShowPage(page) ||
                                            (!entryPage.isEmpty() && entryPage != page && CHelpWindow::ShowPage(entryPage)));
    if (!opened)
        OCMessageBox(LoadResString(kIdsHelpNotLaunched), MB_OK | MB_ICONWARNING);
}

void Application::InitColourMapping()
{
    // Made now so that every later colour conversion finds the process's mapper; it stays until the process ends.
    CCMYK_Mapper::Instance();
}

bool Application::InitOle()
{
    // There is no object linking to start on this desktop.
    return true;
}

bool Application::CheckInstallTarget()
{
    const QString company = OCVersionString(QStringLiteral("%=CompanyName%"));
    const QString product = OCVersionString(QStringLiteral("%=ProductName%"));
    const QString version = OCVersionString(QStringLiteral("%=ProductVersion%"));
    OCAppRegistry* registry = OCAppRegistry::Instance();
    registry->Init(company, QStringLiteral("Common"), product, version, QStringLiteral("Misc"));
    // The installation's "Install"/"Target" may move the installed files; a relative folder is taken from the
    // install folder, and without the value the install folder is the target.
    const QString installFolder = registry->GetInstallFolder();
    QString target;
    const OCRegistry* install = registry->GetRegistry(OCAppRegistry::kInstallValues);
    if (install && install->Get(QStringLiteral("Install"), QStringLiteral("Target"), target) && !target.isEmpty())
        target = QDir::cleanPath(QDir(installFolder).absoluteFilePath(QDir::fromNativeSeparators(target)));
    else
        target = installFolder;
    if (!QFileInfo(target).isDir()) {
        const QByteArray text = QStringLiteral("Could not find directory specified in registry key\r\n%1/install.ini "
                                               "[Install] Target\r\n\r\n%2")
                                    .arg(installFolder, target)
                                    .toUtf8();
        OCAssertFailed(__FILE__, __LINE__, text.constData());
        return false;
    }
    OCAppUserFile::Instance()->Init(target, company, product, version, 0);
    return true;
}

void Application::SetImportDefaults()
{
    // The bare engine never reduces pictures as they load.
    BitmapResourceResolutionManager::SetMaxLevel(0);
    BitmapResourceResolutionManager::SetLevel(0);
}

void Application::InitFonts()
{
    OCPanoseMapper::Instance().Open();
    // The fonts the program brings, for this process only; then font lists follow fonts installed meanwhile.
    OCFontManager& fonts = OCFontManager::instance();
    fonts.LoadPrivateFonts(OCFontManager::GetProgramFontsFolder());
    // The faces kept from imported PDF files, each read when a text first asks for it, so that their text draws
    // as before.
    CPdfEmbeddedFonts::LoadWhenAskedFor();
    fonts.WatchFontFolders(QCoreApplication::instance());
}

void Application::RegisterPopupMenus()
{
    int position = 0;
    for (const char* name : kPaneMenuNames)
        OUIMenuMgr::Instance()->RegisterDefaultMenu(QString::fromLatin1(name), kPaneMenusResource, position++);
}

std::unique_ptr<CMainFrame> Application::CreateMainFrame()
{
    return std::make_unique<CMainFrame>();
}

std::unique_ptr<KeyboardAccelerators> Application::CreateKeyboardAccelerators()
{
    return std::make_unique<MivoKeyboardAccelerators>(m_mainFrame.get());
}

CDocument* Application::CreateNewDocument()
{
    return m_template ? m_template->OpenDocumentFile(QString()) : nullptr;
}

bool Application::OpenFirstProject()
{
    // The work of an instance that died, then the projects of the last session's end, come back in place of the
    // command line's request.
    if (m_restartHost && RestoreAutoSaveBackups(*m_restartHost))
        return true;
    if (m_restartHost && RestoreRestartData(*m_restartHost))
        return true;
    return ProcessShellCommand();
}

bool Application::ProcessShellCommand()
{
    if (m_commandLine.m_nShellCommand == CCommandLineInfo::FileNothing)
        return true;
    const ShellRequest request = ShellRequestFromCommandLine(m_commandLine);
    if (!request.leftOut.isEmpty())
        OCMessageBox(request.leftOut, MB_OK | MB_ICONWARNING);
    switch (request.kind) {
    case ShellRequest::Kind::Open:
        return OpenDocumentFile(request.files[0]) != nullptr;
    case ShellRequest::Kind::Print:
        qWarning("\"%s\" is left alone: printing from the command line is not available yet",
                 qUtf8Printable(request.files[0]));
        return true;
    case ShellRequest::Kind::ImportPacks:
        ImportContentPacks(request.files);
        break;
    case ShellRequest::Kind::New:
        break;
    }
    // The program's New command makes the project; without one, an untitled project of the template.
    if (!OnCmdMsg(kCmdFileNew, CN_COMMAND, nullptr, nullptr))
        CreateNewDocument();
    return m_mainFrame != nullptr;
}

void Application::PrepareBackingStore()
{
    // The backing store is this instance's private folder, so no other instance's files are ever touched.
    const QString folder = OCFileName::GetTempPathName();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QByteArray text = QStringLiteral("Could not create temporary backstore \"%1\"!").arg(folder).toUtf8();
        OCAssertFailed(__FILE__, __LINE__, text.constData());
    }
}

void Application::ReadWebSiteLinks()
{
    m_webSiteLinks.clear();
    const OCAppRegistry* registry = OCAppRegistry::Instance();
    const OCRegistry* settings = registry->GetRegistry(OCAppRegistry::kUserSettings);
    const OCRegistry* install = registry->GetRegistry(OCAppRegistry::kInstallValues);
    QStringList names;
    if (!settings || !install || !settings->GetKeyList(kWebSitesKey, names))
        return;
    for (const QString& name : names) {
        const QString key = kWebSitesKey + QLatin1Char('\\') + name;
        WebSiteLink link;
        install->Get(key, QStringLiteral("Hint"), link.hint);
        install->Get(key, QStringLiteral("RadioHint"), link.radioHint);
        install->Get(key, QStringLiteral("URL"), link.url);
        link.isHelp = install->GetInt(key, QStringLiteral("IsHelp"), 0) != 0;
        link.keyName = name;
        m_webSiteLinks.push_back(std::move(link));
    }
}

void Application::OpenPendingWebAddress()
{
    const QString address = std::exchange(m_pendingWebAddress, QString());
    if (address.isEmpty() || OpenOnDesktop(address))
        return;
    OCMessageBox(LoadResString(kIdsPendingAddressFailed).replace(QLatin1String("%s"), address),
                 MB_OK | MB_SETFOREGROUND);
}

void Application::installSpellingHooks()
{
    InstallSpellingMenu();
    // A changed user dictionary counts in every open project at once.
    CSpellChecker::SetRespellAllHook([this] { RefreshSpelling(); });
}

void Application::RefreshSpelling()
{
    if (!m_template)
        return;
    for (CVantilDoc* document : m_template->GetDocuments()) {
        if (CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr) {
            checker->ReopenUserDictionary();
            checker->RecheckAll(document);
        }
    }
}

void Application::LoadRecentFileList(int count)
{
    m_pRecentFileList = nullptr;
    m_recentFiles.reset();
    if (count >= 1) {
        // A count from the settings may be anything; the menu has commands for so many files only.
        m_recentFiles = std::make_unique<CHistory>(0, kRecentFileSection, kRecentFileEntry,
                                                   std::min(count, CRecentFileList::kMaxSize),
                                                   kRecentFileDisplayLength);
        m_recentFiles->ReadList();
    }
    m_pRecentFileList = m_recentFiles.get();
    if (!m_recentFileMenu)
        m_recentFileMenu = std::make_unique<XtpRecentFileListControl>();
    m_pRecentFileMenu = m_recentFileMenu.get();
    if (m_template)
        m_template->SetRecentFileList(m_recentFiles.get());
    // The File menu shows the list it was made with: it is made again with the new one.
    if (m_mainFrame && m_mainFrame->GetSafeHwnd()) {
        OUIMenuBar::Install(*m_mainFrame, kMainFrameResource, m_recentFiles.get());
        // A new menu bar is a reset one: the frame shows its commands by project kind and adds its own menus.
        m_mainFrame->SendMessage(CMainFrame::kBarResetMessage, 0, 0);
    }
}

void Application::sweepRecentFolders()
{
    // A save killed before its rename leaves its temporary beside the project; those whose process has ended
    // go now, not at the next save into that folder.
    QStringList projects;
    for (int i = 0; m_recentFiles && i < m_recentFiles->GetSize(); ++i) {
        if (!(*m_recentFiles)[i].isEmpty())
            projects << (*m_recentFiles)[i];
    }
    m_temporarySweep = OCReplaceFile::RemoveStaleTemporariesInBackground(projects);
}

void Application::ApplyRecentFileCount()
{
    const int count = CPreferences::Instance()->GetRecentFilesOnMenu();
    if (m_recentFiles && count >= 1)
        m_recentFiles->WriteList();
    LoadRecentFileList(count);
}

bool Application::OnOpenRecentFile(unsigned commandId)
{
    if (!m_recentFiles || !m_template)
        return false;
    const int index = static_cast<int>(commandId) - static_cast<int>(CRecentFileList::kFirstCommandId);
    m_recentFiles->OpenEntry(index, [this](const QString& path) { return OpenDocumentFile(path) != nullptr; });
    return true;
}

void Application::OnEndSession()
{
    // A start-up screen still up goes first; it starts nothing.
    CloseStartupWizard();
    if (!m_restartHost)
        return;
    // A cancelled session end leaves the program running without the projects it recorded; recording again
    // without them would orphan their copies.
    if (m_restartRecorded)
        RestoreRestartData(*m_restartHost);
    SaveRestartData(*m_restartHost);
    m_restartRecorded = true;
}

bool Application::PushPendingOperation(std::shared_ptr<IpcOperation> operation)
{
    return m_pendingOperations.Push(std::move(operation));
}

std::shared_ptr<IpcOperation> Application::TakeNextPendingOperation()
{
    return m_pendingOperations.TakeNext();
}

bool Application::ClaimSingleInstance()
{
    OCSingleInstance* instance = OCSingleInstance::Instance();
    if (instance->Create())
        return true;
    // A regression run handed to the running program would end as if it had passed.
    if (m_commandLine.m_bRegression) {
        std::fprintf(stderr, "regression: the program already runs for this user; a regression run needs its own "
                             "settings and runtime folders (XDG_RUNTIME_DIR)\n");
        m_handedOver = false;
        return false;
    }
    const ShellRequest request = ShellRequestFromCommandLine(m_commandLine);
    const OCInstanceReply reply = HandOverToRunningInstance(*instance, request, kHandOverTimeoutMs);
    m_handedOver = reply.ok;
    if (!reply.ok)
        qWarning("The running instance did not carry out this start's request: %s", qUtf8Printable(reply.message));
    // Nobody took what this start left out of its command line: it tells its user itself.
    if (!reply.ok && !request.leftOut.isEmpty()) {
        OCInstallQtMessageResponder();
        OCMessageBox(request.leftOut, MB_OK | MB_ICONWARNING);
    }
    return false;
}

void Application::StartInstanceRequests()
{
    InstanceRequests::Hooks hooks;
    hooks.raiseMainWindow = [this] { RaiseMainWindow(); };
    // The project opens as a document (its window comes with the child frames); one open already is not opened
    // a second time.
    hooks.openFile = [this](const QString& path) { return OpenDocumentFile(path) != nullptr; };
    hooks.importPacks = [](const QStringList& packs) { return ImportContentPacks(packs); };
    m_instanceRequests = std::make_unique<InstanceRequests>(*OCSingleInstance::Instance(), std::move(hooks));
    m_ipcWindow = MakePtr<IpcWindow>(m_pendingOperations, [this] { RaiseMainWindow(); });
}

void Application::StopInstanceRequests()
{
    m_ipcWindow = nullptr;
    m_instanceRequests.reset();
    OCSingleInstance::Instance()->Release();
}

void Application::RaiseMainWindow()
{
    QWidget* window = m_mainFrame ? m_mainFrame->GetWidget() : nullptr;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

QString GetVersionText()
{
    return OCModuleVersion::GetFullProductName();
}

QString GetHelpText()
{
    return LoadResString(kIdsCommandLineHelp);
}
