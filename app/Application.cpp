#include "app/Application.h"

#include "app/AppRestartHost.h"
#include "app/DefaultSkin.h"
#include "app/DesktopOpen.h"
#include "app/IFactory.h"
#include "app/InstanceRequests.h"
#include "app/IpcWindow.h"
#include "app/MainFrame.h"
#include "app/ModelHooks.h"
#include "app/VNTemplate.h"
#include "attributes/AppLineStyleTable.h"
#include "dialogs/VersionCompatWarningDlg.h"
#include "document/Preferences.h"
#include "document/RestartRecovery.h"
#include "document/SavePrompts.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCSingleInstance.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OUIMenuMgr.h"
#include "units/Units.h"
#include "view/History.h"

#include <QApplication>
#include <QSessionManager>

#include <algorithm>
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

} // namespace

Application::Application() = default;

Application::~Application()
{
    StopInstanceRequests();
    m_mainFrame.reset();
    m_restartHost.reset();
    m_template.reset();
}

void Application::PrepareStart(const QStringList& arguments)
{
    m_commandLine = ApplicationCommandLineParser();
    ParseCommandLine(arguments, m_commandLine);
}

BOOL Application::InitInstance()
{
    OCInUIThreadInit();
    if (!ClaimSingleInstance()) {
        m_exitCode = m_handedOver ? 0 : 1;
        return FALSE;
    }
    OCInstallQtMessageResponder();
    const QString company = OCVersionString(QStringLiteral("%=CompanyName%"));
    const QString product = OCVersionString(QStringLiteral("%=ProductName%"));
    const QString version = OCVersionString(QStringLiteral("%=ProductVersion%"));
    OCAppRegistry::Instance()->Init(company, QStringLiteral("Common"), product, version, QStringLiteral("Misc"));
    OCAppUserFile::Instance()->Init(QString(), company, product, version, 0);
    if (!OpenDefaultSkin()) {
        m_exitCode = 1;
        return FALSE;
    }
    // Documents measure lengths in 1/72000 inch; every displayed measurement is converted from that.
    SetUnitsPerInch(72000.0);
    CPreferences::Instance()->LoadSettings();
    LoadRecentFileList(CPreferences::Instance()->GetRecentFilesOnMenu());
    if (!CreateDocTemplateAndMainFrame()) {
        m_exitCode = 1;
        return FALSE;
    }
    m_restartHost = std::make_unique<AppRestartHost>(*m_template);
    m_restartHost->SetMainWindow(m_mainFrame->GetWidget());
    m_mainFrame->ShowWindow(m_nCmdShow);
    m_mainFrame->UpdateWindow();
    StartInstanceRequests();
    SavePrompts::SetVersionWarning([](bool older) {
        return CVersionCompatWarningDlg(older, QApplication::activeWindow()).DoModal();
    });
    ModelHooks::Install();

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
    RestoreRestartData(*m_restartHost);
    OpenCommandLineFile();
    m_started = true;
    return TRUE;
}

int Application::ExitInstance()
{
    StopInstanceRequests();
    SavePrompts::SetVersionWarning({});
    if (m_template)
        m_template->CloseAllDocuments();
    m_mainFrame.reset();
    if (m_recentFiles)
        m_recentFiles->WriteList();
    if (m_started && CPreferences::Instance()->GetSaveOnExit())
        CPreferences::Instance()->SaveSettings();
    if (m_started)
        CAppLineStyleTable::Instance().SaveToRegistry();
    OpenPendingWebAddress();
    ModelHooks::Remove();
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
    if (std::shared_ptr<IpcOperation> operation = TakeNextPendingOperation())
        ProcessPendingOperation(operation);
    if (CWinApp::OnIdle(count))
        return TRUE;
    // One operation per pass keeps input responsive; the passes go on until the queue is empty.
    return m_pendingOperations.IsEmpty() ? FALSE : TRUE;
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
    return message == WM_COMMAND ? 1 : 0;
}

bool Application::CreateDocTemplateAndMainFrame()
{
    if (!m_template) {
        m_template = std::make_unique<CVNTemplate>();
        AddDocTemplate(m_template.get());
    }
    m_template->SetRecentFileList(m_recentFiles.get());
    auto* factory = dynamic_cast<IFactory*>(this);
    std::unique_ptr<CMainFrame> frame = factory ? factory->CreateMainFrame() : std::make_unique<CMainFrame>();
    if (!frame || !frame->LoadFrame(kMainFrameResource, kMainFrameStyle, nullptr, nullptr))
        return false;
    m_mainFrame = std::move(frame);
    m_pMainWnd = m_mainFrame.get();
    return true;
}

void Application::ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation)
{
    qWarning("A request of kind %d from another program is not handled by this application",
             operation ? static_cast<int>(operation->kind) : -1);
}

void Application::OpenCommandLineFile()
{
    const ShellRequest request = ShellRequestFromCommandLine(m_commandLine);
    switch (request.kind) {
    case ShellRequest::Kind::New:
        return;
    case ShellRequest::Kind::Open:
        if (m_template && !m_template->FindOpenDocument(request.files[0]))
            m_template->OpenDocumentFile(request.files[0]);
        return;
    case ShellRequest::Kind::Print:
    case ShellRequest::Kind::ImportPacks:
        qWarning("\"%s\" is left alone: printing and importing content packs from the command line are not "
                 "available yet", qUtf8Printable(request.files[0]));
        return;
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
    if (m_template)
        m_template->SetRecentFileList(m_recentFiles.get());
    // The File menu shows the list it was made with: it is made again with the new one.
    if (m_mainFrame && m_mainFrame->GetSafeHwnd())
        OUIMenuBar::Install(*m_mainFrame, kMainFrameResource, m_recentFiles.get());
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
    m_recentFiles->OpenEntry(index, [this](const QString& path) {
        // A project that is open already is not opened a second time.
        return m_template->FindOpenDocument(path) || m_template->OpenDocumentFile(path);
    });
    return true;
}

void Application::OnEndSession()
{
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
    const ShellRequest request = ShellRequestFromCommandLine(m_commandLine);
    const OCInstanceReply reply = HandOverToRunningInstance(*instance, request, kHandOverTimeoutMs);
    m_handedOver = reply.ok;
    if (!reply.ok)
        qWarning("The running instance did not carry out this start's request: %s", qUtf8Printable(reply.message));
    return false;
}

void Application::StartInstanceRequests()
{
    InstanceRequests::Hooks hooks;
    hooks.raiseMainWindow = [this] { RaiseMainWindow(); };
    // The project opens as a document (its window comes with the child frames); one open already is not opened
    // a second time.
    hooks.openFile = [this](const QString& path) {
        return m_template && (m_template->FindOpenDocument(path) || m_template->OpenDocumentFile(path));
    };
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
