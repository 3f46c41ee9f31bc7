#pragma once
// The application object: start-up, the event loop with its idle work, and shutdown in the program's order.
#include "app/ApplicationCommandLineParser.h"
#include "app/IpcOperation.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/WinApp.h"

#include <QString>

#include <memory>

class AppRestartHost;
class CHistory;
class CMainFrame;
class CVNTemplate;
class InstanceRequests;
class IpcWindow;


class Application : public CWinApp {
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

    // Idle: count 0 is the base's update pass; every later call carries out one pending operation, and the
    // passes go on while operations remain.
    BOOL OnIdle(LONG count) override;
    // Timers and pointer moves never start the idle passes again.
    BOOL IsIdleMessage(MSG* msg) override;
    // Reports the exception and lets the program run on: a window being made is not made; a failed paint is
    // dropped without a message; any other message gets 1 for a command, else 0.
    LRESULT ProcessWndProcException(const std::exception* e, const MSG* msg) override;
    // Carries out another program's request; this application has no handling of its own for them.
    virtual void ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation);
    // Adds the project template and makes the main window (the product's, when the application is an IFactory)
    // from resource 1; it becomes the application's main window, not yet shown. False when the window could
    // not be made.
    virtual bool CreateDocTemplateAndMainFrame();

    // A web address (or document) the desktop opens once the program has shut down; empty for none.
    void SetPendingWebAddress(const QString& address) { m_pendingWebAddress = address; }
    const QString& GetPendingWebAddress() const { return m_pendingWebAddress; }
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
    // Null when the user keeps no recent files.
    CHistory* GetRecentFileList() const { return m_recentFiles.get(); }
    // The commands 57616 upwards: opens that entry of the list; a file that does not open is reported by the
    // open and leaves the list; an unused entry does nothing. False (not handled) without a list.
    bool OnOpenRecentFile(unsigned commandId);

private:
    // False when another instance runs; this start's request has then been handed to it.
    bool ClaimSingleInstance();
    void OpenCommandLineFile();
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
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CHistory> m_recentFiles;
    bool m_restartRecorded = false;
    bool m_handedOver = false;
    IpcOperationQueue m_pendingOperations;
    std::unique_ptr<InstanceRequests> m_instanceRequests;
    CPtr<IpcWindow> m_ipcWindow;
};

// The text `mivora --version` prints: the product name and its version.
QString GetVersionText();
