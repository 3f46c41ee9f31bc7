#pragma once
// The application object: start-up, the event loop with its idle work, and shutdown in the program's order.
#include "view/ui/TabletHandler.h"
#include "app/ApplicationCommandLineParser.h"
#include "app/IFactory.h"
#include "app/IdleTask.h"
#include "app/IpcOperation.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/WinApp.h"

#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <vector>

class AppRestartHost;
class CDocTemplate;
class CDocument;
class CHistory;
class CMainFrame;
class CVNTemplate;
class XtpRecentFileListControl;
class InstanceRequests;
class IpcWindow;
class KeyboardAccelerators;
class RegressionApp;
class StartupWizard;
namespace OrvexGDI {
class FilterManager;
}


class Application : public CWinApp, public IFactory, public TabletHandler {
    // Scripts make projects the way the New command does.
    friend class RegressionApp;

public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before start-up: reads the command line (the program's name first).
    void PrepareStart(const QStringList& arguments);
    const ApplicationCommandLineParser& GetCommandLine() const { return m_commandLine; }

    // Start-up: ends at once (false) when another instance of this user runs, after handing it this start's
    // request (HandedOver says whether it was carried out; the exit code is then 0, else 1); otherwise the
    // settings, the document template and the main window; asks the session manager to start the program again
    // after a session end, reopens the projects the last session end recorded and opens the command line's file.
    // False ends the program before the event loop.
    BOOL InitInstance() override;
    // Shutdown, once after every start, failed or not; gives the exit code. The steps that need a complete
    // start-up run only after one.
    int ExitInstance() override;

    // Idle: count 0 is the base's update pass; every later call carries out one pending operation and, once the
    // base has no more idle work, runs the idle tasks for up to about 100 ms. The passes go on while operations
    // or tasks remain.
    BOOL OnIdle(LONG count) override;
    // Queues a task for the idle time; false (and nothing queued) for null.
    bool AddIdleTask(std::unique_ptr<IdleTask> task);
    bool HasIdleTasks() const { return !m_idleTasks.empty(); }
    // Timers and pointer moves never start the idle passes again.
    BOOL IsIdleMessage(MSG* msg) override;
    // Reports the exception and lets the program run on: a window being made is not made; a failed paint is
    // dropped without a message; after any other message the active project loses its file name, so that a save
    // asks for a new one, and the message gets 1 for a command, else 0.
    LRESULT ProcessWndProcException(const std::exception* e, const MSG* msg) override;
    // Carries out another program's request; this application has no handling of its own for them.
    virtual void ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation);
    // ---- Application services ----
    // Whether the help pages can be opened: the entry page "<application name>.html" lies in the help folder.
    virtual bool CheckHelpAvailable() const;
    // Whether the asset panes list the project's own pack as their first category. Not in the bare engine.
    virtual bool HasDocumentPackCategory() const { return false; }
    // A new project of the kind of the default page model: an animation or key-frame animation model makes a
    // project converted to that kind, with the matching layout; any other makes it by NewProject.
    virtual void NewProjectByDefaultModel();
    // Makes a new project. True when one was made and the caller may go on: false while a web address waits to
    // be opened at shutdown, and when no project window is active afterwards.
    virtual bool NewProject();
    // The file types of the Open and Save dialogs, "name|*ext|" for each: those of the active project's template,
    // or with no project active those of every template. The flag of the Save string is for subclasses.
    virtual QString GetOpenFilterString() const;
    virtual QString GetSaveFilterString(bool flag = false) const;
    // Opens help in the help window: with HELP_CONTEXT the page of that context ("<data>.html" in the help
    // folder) when there is one, otherwise the entry page. When that page does not open, the entry page is
    // tried; when help cannot be opened, message 61703 is shown.
    virtual void WinHelp(DWORD data, UINT command);

    // Makes the process's CMYK colour mapper.
    virtual void InitColourMapping();
    // Adds the project template and makes the main frame through the factory, loaded from resource 1; it
    // becomes the application's main window, not yet shown. False when the frame cannot be made, which ends
    // start-up.
    virtual bool CreateDocTemplateAndMainFrame();
    // Asks for the online catalogue and reads when assets were last used; the installed packs' tags are asked for
    // once the packs the start reads are in.
    void LoadContentPacks();
    // Names the context menus of the panes, grids and dialogs for the menu manager (menu resource 166).
    virtual void RegisterPopupMenus();
    // Opens the PANOSE font mapper, adds the program's own fonts and watches the font folders.
    void InitFonts();
    // Starts object linking; false (after its message) ends start-up. There is none to start on this desktop.
    virtual bool InitOle();
    // Opens the settings stores and the user's copies of installed files, in the installation's target folder
    // (the installation's "Install"/"Target", else the install folder). False, after an internal check, when
    // that folder does not exist; start-up goes on.
    virtual bool CheckInstallTarget();
    // How far pictures are reduced as they load: the engine never reduces them.
    virtual void SetImportDefaults();

    // IFactory: the engine's own main frame and start-up screen.
    std::unique_ptr<CMainFrame> CreateMainFrame() override;
    std::unique_ptr<StartupWizard> CreateStartupWizard(QWidget* parent) override;
    // Starts the project the start-up screen chose (after it closed, or unshown with its default choice);
    // suppressPackDialog leaves out the pack manager that may follow. The engine knows only the default
    // choice: a project of the default page model.
    virtual void ProcessWizardResult(StartupWizard& wizard, bool suppressPackDialog);
    // The keyboard-accelerators object, made once the main frame exists (a new one replaces the old).
    virtual std::unique_ptr<KeyboardAccelerators> CreateKeyboardAccelerators();

    // A web address (or document) the desktop opens once the program has shut down; empty for none.
    void SetPendingWebAddress(const QString& address) { m_pendingWebAddress = address; }
    const QString& GetPendingWebAddress() const { return m_pendingWebAddress; }
    // The installation's web-site links that the user's "WebSites" list names, read at start-up in its order.
    struct WebSiteLink {
        QString hint;
        QString radioHint;
        QString url;
        QString keyName;
        bool isHelp = false;
    };
    const std::vector<WebSiteLink>& GetWebSiteLinks() const { return m_webSiteLinks; }
    // Whether start-up ran to its end.
    bool IsStarted() const { return m_started; }

    // The desktop session ends: the open projects are recorded for the next start and closed. When an earlier
    // end was cancelled after recording, its projects are taken back first, so the new record holds them too.
    void OnEndSession();

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CVNTemplate* GetDocTemplate() const { return m_template.get(); }
    // After a start that found another instance running: whether that instance carried out this start's request.
    bool HandedOver() const { return m_handedOver; }
    // Other starts' requests, from start-up to shutdown; null otherwise.
    InstanceRequests* GetInstanceRequests() const { return m_instanceRequests.get(); }

    // Pending operations: other programs' requests, carried out one at a time. Push refuses null.
    bool PushPendingOperation(std::shared_ptr<IpcOperation> operation);
    std::shared_ptr<IpcOperation> TakeNextPendingOperation();

    // Recent files. LoadRecentFileList makes the list with count entries (none below 1) and reads it from the
    // settings; ApplyRecentFileCount follows a changed "Recent Files On Menu": a count below 1 drops the list
    // without writing it (the stored entries stay for a later rise), any other writes it, makes it anew with
    // the new count and reads it back, so that only the most recent entries remain.
    void LoadRecentFileList(int count);
    void ApplyRecentFileCount();
    // Takes the file off the recent files, when it is there.
    void RemoveRecentFile(const QString& path);
    // Null when the user keeps no recent files.
    CHistory* GetRecentFileList() const { return m_recentFiles.get(); }
    // The clean-up, begun at start-up, of the temporaries that killed saves left beside the recent projects;
    // its value is how many went.
    const std::shared_future<int>& GetTemporarySweep() const { return m_temporarySweep; }
    // Every open project reopens its user dictionaries and checks its spelling again.
    void RefreshSpelling();
    // The commands 57616 upwards: opens that entry of the list; a file that does not open is reported by the
    // open and leaves the list; an unused entry does nothing. False (not handled) without a list.
    bool OnOpenRecentFile(unsigned commandId);

protected:
    // The folder of the help pages: the user's "DIRECTORIES"/"Help" setting, or else the installation's "Help"
    // folder.
    static QString GetHelpFolder();
    // The page of a help request: for HELP_CONTEXT the context's page "<data>.html" when the folder holds it,
    // else the entry page "<entryName>.html"; empty without a help folder.
    // A context without a page of its own (a dialog's DialogHelpContext among them) opens the page of the task
    // it belongs to when the folder's topics file names one.
    static QString GetHelpPage(const QString& entryName, DWORD data, UINT command);
    // The help folder's map of contexts to task pages: lines "<context> <page>" or "dialog <template id> <page>",
    // "#" starting a remark.
    static constexpr const char* kHelpTopicsFile = "topics.txt";
    // The page that file names for the context; empty when it names none.
    static QString HelpTopicPage(const QString& topicsFile, DWORD data);
    // Shows a page of the help folder in the help window; a failure shows message 61703 once the fallback to the
    // entry page (when given) failed too.
    static void OpenHelpPage(const QString& page, const QString& entryPage);
    // Makes a new untitled project through the document template; null when that failed.
    CDocument* CreateNewDocument();
    // "name|*ext|" for each template whose file types the file dialogs offer.
    QString GetTemplateFilterString() const;
    // The templates whose file types the file dialogs offer.
    std::vector<const CDocTemplate*> GetFilterTemplates() const;
    // The clock of the idle tasks' slices, in milliseconds.
    virtual qint64 IdleTickCount() const;
    // Ends start-up early: false, with exit code 1.
    BOOL EndStartUp();
    // ---- Commands that need no project (ApplicationCommands.cpp) ----
public:
    // Opens path as a project through the template (a project open already is taken as it is) and finishes the
    // open: a legacy project becomes untitled; when exactly one other project is untitled, empty and
    // unmodified, it is closed; listeners hear that the document was opened. Null when the file did not open
    // (the open told the user why).
    virtual class CDocument* OpenDocumentFile(const QString& path);
    // The Open dialog of Open and of the start-up wizard: any number of files, the filter of preferredExtension
    // ("pdf", no dot; empty: none) selected and titled title (empty: "Open"), the folder and filter of the last
    // use restored. Each chosen project opens unmodified; a content pack is refused with a message. False when
    // the user cancelled.
    bool OpenFiles(const QString& preferredExtension = QString(), const QString& title = QString());
    // The maker's web address after "https://" (secure) or "http://": the user's "Misc"/"WebsiteAddress", or the
    // built-in one when that is empty or not a plain host name with an optional path.
    virtual QString GetWebsiteUrl(bool secure) const;
    // Hands a change of display options to every open project, the last opened first.
    void ApplyDisplayOptionsToAll(const struct CDisplayOptions& options) const;
    // Whether the installation's "Misc"/"ThriftyUserData" is 1.
    bool IsThriftyUserData() const;
    // How long (ms) the first new-project command of a start with "ipc" waits for the other program's request.
    void SetRequestWaitLimit(int milliseconds) { m_requestWaitLimitMs = milliseconds; }

protected:
    // New (57600): the start-up screen when "Startup Wizard" is on, else the project its default choice makes.
    // The first one after a start with "ipc" waits for the request of the program that started this one and
    // carries it out instead.
    void OnNewProjectCommand();
    // New from Wizard (1978): the start-up screen whatever the preference says.
    void OnNewProjectWithWizard();
    void RunNewProjectCommand(bool withWizard);
    // The start-up screen's way to open a recent project: one that does not open leaves the recent files.
    bool OpenRecentFromWizard(StartupWizard& wizard, const QString& path);
    // New Drawing (1980).
    void OnNewBlankProject();
    // Open (57601).
    void OnOpenCommand();
    // Import PDF: the open dialog with PDF files preselected.
    void OnImportPdfCommand();
    void OnImportPacksCommand();
    // Help Contents and Help Topics (57670, 57666): the help pages' entry.
    void OnHelpContents();
    // Help Index (57667): the entry, when the help pages are there.
    void OnHelpIndex();
    // Tutorials (1551): the tutorials the settings name, or a message that they are missing.
    void OnTutorials();
    void OnAppAbout();
    // Recent files (57616 upwards): enabled for a used entry inside the list.
    void OnUpdateRecentFile(CCmdUI* cmdUI);
    // Web-site links (8069 upwards): the link's web address goes to the browser; any other kind of address is
    // refused with a message, as is an address the desktop cannot open.
    void OnWebSiteLink(UINT id);
    void OnUpdateRegressionIndicator(CCmdUI* ui);

private:
    // True when the request came and was carried out; the wait happens once per run.
    bool WaitForFirstRequest();

    int m_requestWaitLimitMs = 10000;
    bool m_requestWaitDone = false;
    // Set while the new-project command waits for a request, so that idle time leaves the request to it.
    bool m_waitingForRequest = false;

    DECLARE_MESSAGE_MAP()
    // ---- End of commands that need no project ----

private:
    // The spelling popup and what a change of the user dictionary sets off.
    void installSpellingHooks();
    // False when another instance runs; this start's request has then been handed to it.
    bool ClaimSingleInstance();
    // Until the packs the start reads are in, the shown window takes no commands and the loop runs.
    void WaitForContentPacks();
    // The first project: the projects of the last session's end, or the command line's request. False when
    // neither gave one, which ends start-up.
    bool OpenFirstProject();
    // Carries out the command line's request: opens its file, or makes a new project through the New command.
    bool ProcessShellCommand();
    // The instance's private folder holds the backing store; an internal check when it cannot be made.
    void PrepareBackingStore();
    // Starts the clean-up of stale save temporaries in the recent projects' folders.
    void sweepRecentFolders();
    void ReadWebSiteLinks();
    // Runs queued idle tasks, in order, until the queue is empty or the slice is used up.
    void RunIdleTasks();
    void OpenPendingWebAddress();
    void StartInstanceRequests();
    void StopInstanceRequests();
    // Brings the main window forward, restored when it was minimised.
    void RaiseMainWindow();

    ApplicationCommandLineParser m_commandLine;
    bool m_started = false;
    QString m_pendingWebAddress;
    std::unique_ptr<CVNTemplate> m_template;
    std::unique_ptr<AppRestartHost> m_restartHost;
    // The File menu's recent projects; before the frame, whose menus ask it.
    std::unique_ptr<XtpRecentFileListControl> m_recentFileMenu;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<KeyboardAccelerators> m_accelerators;   // after the frame: its keys go to it
    std::unique_ptr<CHistory> m_recentFiles;
    std::shared_future<int> m_temporarySweep;
    bool m_restartRecorded = false;
    bool m_handedOver = false;
    IpcOperationQueue m_pendingOperations;
    std::vector<WebSiteLink> m_webSiteLinks;
    std::deque<std::unique_ptr<IdleTask>> m_idleTasks;
    std::unique_ptr<OrvexGDI::FilterManager> m_filterManager;
    std::unique_ptr<InstanceRequests> m_instanceRequests;
    CPtr<IpcWindow> m_ipcWindow;
    // Regression mode only: the harness and what scripts ask of the application.
    std::unique_ptr<RegressionApp> m_regression;
};

// The text `mivora --version` prints: the product name and its version.
QString GetVersionText();
// What `mivora --help` prints: how the program is started and every switch it reads.
QString GetHelpText();
