#include "app/Application.h"

#include "app/AppRestartHost.h"
#include "app/DefaultSkin.h"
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
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCSingleInstance.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "units/Units.h"
#include "view/History.h"

#include <QApplication>
#include <QSessionManager>

#include <algorithm>

namespace {

// A running instance may be busy (a long open, a question to the user) before it can answer.
constexpr int kHandOverTimeoutMs = 60000;

// Where and how the recent files are kept, and how long a name the menu shows.
const QLatin1String kRecentFileSection("Recent File List");
const QLatin1String kRecentFileEntry("File%d");
constexpr int kRecentFileDisplayLength = 30;

} // namespace

Application::Application() = default;

Application::~Application()
{
    StopInstanceRequests();
    m_mainFrame.reset();
    m_restartHost.reset();
    m_template.reset();
}

bool Application::InitInstance()
{
    OCInUIThreadInit();
    if (!ClaimSingleInstance())
        return false;
    OCInstallQtMessageResponder();
    const QString company = OCVersionString(QStringLiteral("%=CompanyName%"));
    const QString product = OCVersionString(QStringLiteral("%=ProductName%"));
    const QString version = OCVersionString(QStringLiteral("%=ProductVersion%"));
    OCAppRegistry::Instance()->Init(company, QStringLiteral("Common"), product, version, QStringLiteral("Misc"));
    OCAppUserFile::Instance()->Init(QString(), company, product, version, 0);
    if (!OpenDefaultSkin())
        return false;
    // Documents measure lengths in 1/72000 inch; every displayed measurement is converted from that.
    SetUnitsPerInch(72000.0);
    CPreferences::Instance()->LoadSettings();
    m_template = std::make_unique<CVNTemplate>();
    LoadRecentFileList(CPreferences::Instance()->GetRecentFilesOnMenu());
    m_restartHost = std::make_unique<AppRestartHost>(*m_template);
    m_mainFrame = std::make_unique<CMainFrame>();
    m_restartHost->SetMainWindow(m_mainFrame.get());
    m_mainFrame->show();
    StartInstanceRequests();
    SavePrompts::SetVersionWarning([](bool older) {
        return CVersionCompatWarningDlg(older, QApplication::activeWindow()).DoModal();
    });
    ModelHooks::Install();

    RegisterForRestart(QCoreApplication::arguments());
    // The frame is the context: once it is gone, a session end finds nothing to record.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_mainFrame.get(),
                     [this](QSessionManager&) { OnEndSession(); });
    RestoreRestartData(*m_restartHost);
    return true;
}

int Application::Run()
{
    return QApplication::exec();
}

int Application::ExitInstance(int loopResult)
{
    StopInstanceRequests();
    m_mainFrame.reset();
    SavePrompts::SetVersionWarning({});
    if (m_template)
        m_template->CloseAllDocuments();
    if (m_recentFiles)
        m_recentFiles->WriteList();
    CAppLineStyleTable::Instance().SaveToRegistry();
    ModelHooks::Remove();
    return loopResult;
}

void Application::LoadRecentFileList(int count)
{
    m_recentFiles.reset();
    if (count >= 1) {
        // A count from the settings may be anything; the menu has commands for so many files only.
        m_recentFiles = std::make_unique<CHistory>(0, kRecentFileSection, kRecentFileEntry,
                                                   std::min(count, CRecentFileList::kMaxSize),
                                                   kRecentFileDisplayLength);
        m_recentFiles->ReadList();
    }
    if (m_template)
        m_template->SetRecentFileList(m_recentFiles.get());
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
    const ShellRequest request = ShellRequestFromArguments(QCoreApplication::arguments());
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
    if (!m_mainFrame)
        return;
    if (m_mainFrame->isMinimized())
        m_mainFrame->showNormal();
    m_mainFrame->show();
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
}

QString GetVersionText()
{
    return OCModuleVersion::GetFullProductName();
}
