// The commands the application handles itself, so that they work with no project open: new, open, recent files,
// help and tutorials; and the services around opening files that the rest of the program asks of it.
#include "app/Application.h"

#include "dialogs/StartupWizard.h"
#include "app/RegressionApp.h"

#include "app/PackImport.h"
#include "controls/DesktopOpen.h"
#include "app/VNTemplate.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/OpenDlg.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/DocumentRecorder.h"
#include "document/DisplayOptions.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/WinHelp.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdUI.h"
#include "view/History.h"
#include "view/ui/VantilView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

// Command ids of the application's own table.
constexpr UINT kCmdNewProject = 57600;
constexpr UINT kCmdNewBlankProject = 1980;
constexpr UINT kCmdNewProjectWithWizard = 1978;
constexpr UINT kCmdOpen = 57601;
constexpr UINT kCmdImportPdf = 32808;
constexpr UINT kCmdImportPacks = 3059;
constexpr unsigned kIdsPackFilter = 2797;
constexpr UINT kCmdHelpContents = 57670;
constexpr UINT kCmdHelpTopics = 57666;
constexpr UINT kCmdHelpIndex = 57667;
constexpr UINT kCmdTutorials = 1551;
constexpr UINT kCmdAbout = 57664;
constexpr UINT kCmdLastRecentFile = CRecentFileList::kFirstCommandId + CRecentFileList::kMaxSize - 1;
constexpr UINT kCmdFirstWebSiteLink = 8069;
// 8079 is Re-colour Picture: the links stop before it.
constexpr UINT kCmdLastWebSiteLink = 8078;

// Messages.
constexpr unsigned kIdsRequestWaitExceeded = 3021;
constexpr unsigned kIdsTutorialsMissing = 8011;
constexpr unsigned kIdsPackNotOpened = 12331;
constexpr unsigned kIdsDefaultWebsite = 1191;
constexpr unsigned kIdsWebSiteLinkFailed = 930;

// The errors message 930 reports, in the numbers the program has always shown: the address was refused, or the
// desktop found nothing to open it with.
constexpr int kWebSiteLinkRefused = 5;
constexpr int kWebSiteLinkNotOpened = 2;

// Open dialog: several files, ask before replacing (unused when opening), no read-only box.
constexpr quint32 kOpenFilesDialogFlags = OFN_ALLOWMULTISELECT | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
const QLatin1String kOpenDialogStateSection("Preferences");
const QLatin1String kOpenDialogStateKey("OpenDialog");

// The extension of a project of the legacy product family: it opens as an untitled project.
const QLatin1String kLegacyFamilyExtension("tvp");
// The extension of a content pack.
const QLatin1String kContentPackExtension("pack");

// While waiting for another program's request, the user-interface thread sleeps this long between looks.
constexpr int kRequestPollMs = 200;

QWidget* MainWindowWidget()
{
    const CWnd* mainWindow = AfxGetMainWnd();
    return mainWindow ? mainWindow->GetWidget() : nullptr;
}

bool HasExtension(const QString& path, QLatin1String extension)
{
    return QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0;
}

// The 1-based index of the first filter offering "*.<extension>", or 0.
int FindFilterForExtension(const OCFileDialog& dialog, const QString& extension)
{
    const QString pattern = QStringLiteral("*.") + extension;
    const auto& filters = dialog.GetFilters();
    for (size_t i = 0; i < filters.size(); ++i) {
        if (filters[i].patterns.contains(pattern, Qt::CaseInsensitive))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// A stored web address must be a host name, optionally followed by a path: no scheme of its own, no user name,
// nothing the scheme before it could be made to mean something else by.
bool IsPlainWebAddress(const QString& address)
{
    if (address.isEmpty() || address.contains(QLatin1String("://")) || address.contains(QLatin1Char('@')) ||
        address.contains(QLatin1Char('\\')) || address.startsWith(QLatin1Char('/')))
        return false;
    const QUrl url(QStringLiteral("https://") + address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty();
}

bool IsWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString UserSetting(const QString& section, const QString& key)
{
    QString value;
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Get(section, key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(Application, CWinApp)
    ON_COMMAND(kCmdNewProject, &Application::OnNewProjectCommand)
    ON_COMMAND(kCmdNewBlankProject, &Application::OnNewBlankProject)
    ON_COMMAND(kCmdNewProjectWithWizard, &Application::OnNewProjectWithWizard)
    ON_COMMAND(kCmdOpen, &Application::OnOpenCommand)
    ON_COMMAND(kCmdImportPdf, &Application::OnImportPdfCommand)
    ON_COMMAND(kCmdImportPacks, &Application::OnImportPacksCommand)
    ON_COMMAND(kCmdHelpContents, &Application::OnHelpContents)
    ON_COMMAND(kCmdHelpTopics, &Application::OnHelpContents)
    ON_COMMAND(kCmdHelpIndex, &Application::OnHelpIndex)
    ON_COMMAND(kCmdTutorials, &Application::OnTutorials)
    ON_COMMAND(kCmdAbout, &Application::OnAppAbout)
    ON_COMMAND_EX_RANGE(CRecentFileList::kFirstCommandId, kCmdLastRecentFile, &Application::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI_RANGE(CRecentFileList::kFirstCommandId, kCmdLastRecentFile,
                               &Application::OnUpdateRecentFile)
    ON_COMMAND_RANGE(kCmdFirstWebSiteLink, kCmdLastWebSiteLink, &Application::OnWebSiteLink)
    ON_UPDATE_COMMAND_UI_RANGE(RegressionApp::kFirstIndicator, RegressionApp::kLastIndicator,
                               &Application::OnUpdateRegressionIndicator)
END_MESSAGE_MAP()

// ---- Handlers ----

void Application::OnUpdateRegressionIndicator(CCmdUI* ui)
{
    if (m_regression)
        m_regression->UpdateIndicator(*ui);
    else
        ui->Enable(FALSE);
}

void Application::OnNewProjectCommand()
{
    RunNewProjectCommand(false);
}

void Application::OnNewProjectWithWizard()
{
    RunNewProjectCommand(true);
}

void Application::RunNewProjectCommand(bool withWizard)
{
    if (WaitForFirstRequest())
        return;
    const std::unique_ptr<StartupWizard> wizard = CreateStartupWizard(nullptr);
    if (!wizard)
        return;
    if (!withWizard && !CPreferences::Instance()->GetShowStartupWizard()) {
        ProcessWizardResult(*wizard, true);
        return;
    }
    wizard->SetFileHandlers(
        [this](StartupWizard& shown, const QString& path) { return OpenRecentFromWizard(shown, path); },
        [this](StartupWizard&) { return OpenFiles(); });
    const int result = wizard->DoModal();
    if (result == IDOK) {
        ProcessWizardResult(*wizard, false);
        return;
    }
    // The session is ending: nothing more is made.
    if (result == StartupWizard::kClosedForSessionEnd)
        return;
    if (!GetActiveVantilDoc())
        ProcessWizardResult(*wizard, true);
}

bool Application::OpenRecentFromWizard(StartupWizard& wizard, const QString& path)
{
    if (OpenDocumentFile(path))
        return true;
    RemoveRecentFile(path);
    wizard.RefreshRecentList();
    return false;
}

void Application::RemoveRecentFile(const QString& path)
{
    if (!m_recentFiles)
        return;
    for (int i = 0; i < m_recentFiles->GetSize(); ++i) {
        if ((*m_recentFiles)[i] == path) {
            m_recentFiles->Remove(i);
            return;
        }
    }
}

void Application::OnNewBlankProject()
{
    NewProjectByDefaultModel();
}

void Application::OnOpenCommand()
{
    OpenFiles();
}

void Application::OnImportPdfCommand()
{
    // The same chooser as Open, titled by what it is for.
    OpenFiles(QStringLiteral("pdf"), LoadResString(kCmdImportPdf).section(QLatin1Char('\n'), -1));
}

void Application::OnImportPacksCommand()
{
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("pack"), QString(), 516, LoadResString(kIdsPackFilter),
                        MainWindowWidget());
    dialog.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("ImportPacks"));
    QStringList paths;
    if (dialog.DoModal() != IDOK || !dialog.GetResults(paths, SIGDN_FILESYSPATH))
        return;
    dialog.SaveUserState(QStringLiteral("Preferences"), QStringLiteral("ImportPacks"));
    ImportContentPacks(paths);
}

void Application::OnHelpContents()
{
    WinHelp(0, HELP_FINDER);
}

void Application::OnHelpIndex()
{
    if (CheckHelpAvailable())
        WinHelp(0, HELP_FINDER);
}

void Application::OnTutorials()
{
    QString tutorials = UserSetting(QStringLiteral("DIRECTORIES"), QStringLiteral("TutorialsRes"));
    if (tutorials.isEmpty())
        tutorials = UserSetting(QStringLiteral("DIRECTORIES"), QStringLiteral("Tutorials"));
    // Only a web address or a document: whatever the settings say, nothing is run.
    if (!tutorials.isEmpty() && OpenOnDesktop(tutorials))
        return;
    OCMessageBox(LoadResString(kIdsTutorialsMissing), MB_OK | MB_ICONWARNING);
}

void Application::OnAppAbout()
{
    CAboutDlg about(MainWindowWidget());
    about.DoModal();
}

void Application::OnUpdateRecentFile(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
    if (!m_recentFiles)
        return;
    const int index = static_cast<int>(cmdUI->m_nID) - static_cast<int>(CRecentFileList::kFirstCommandId);
    if (!OC_VERIFY(index >= 0 && index < m_recentFiles->GetSize()))
        return;
    cmdUI->Enable(!(*m_recentFiles)[index].isEmpty());
}

void Application::OnWebSiteLink(UINT id)
{
    const std::vector<WebSiteLink>& links = GetWebSiteLinks();
    const size_t index = id - kCmdFirstWebSiteLink;
    if (index >= links.size())
        return;
    // A web-site link is a web site: a file or any other kind of address in the installation's values is not
    // opened, so that nothing there can make the program run something.
    const QString& address = links[index].url;
    const int error = !IsWebAddress(address)   ? kWebSiteLinkRefused
                      : OpenOnDesktop(address) ? 0
                                               : kWebSiteLinkNotOpened;
    if (error)
        OCMessageBox(LoadResString(kIdsWebSiteLinkFailed).replace(QLatin1String("%d"), QString::number(error)),
                     MB_OK | MB_ICONWARNING);
}

// ---- Services ----

bool Application::WaitForFirstRequest()
{
    if (!m_commandLine.m_bIpc || m_requestWaitDone)
        return false;
    m_requestWaitDone = true;
    {
        // The user starts nothing else while the other program is expected to say what to start.
        CWnd* mainWindow = AfxGetMainWnd();
        if (mainWindow)
            mainWindow->EnableWindow(FALSE);
        m_waitingForRequest = true;
        const QDeadlineTimer deadline(m_requestWaitLimitMs);
        while (m_pendingOperations.IsEmpty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (m_pendingOperations.IsEmpty())
                QThread::msleep(static_cast<unsigned long>(
                    std::clamp<qint64>(deadline.remainingTime(), 0, kRequestPollMs)));
        }
        m_waitingForRequest = false;
        if (mainWindow)
            mainWindow->EnableWindow(TRUE);
    }
    if (std::shared_ptr<IpcOperation> operation = TakeNextPendingOperation()) {
        ProcessPendingOperation(operation);
        return true;
    }
    OCMessageBox(LoadResString(kIdsRequestWaitExceeded).replace(QLatin1String("%d"),
                                                                QString::number(m_requestWaitLimitMs / 1000)),
                 MB_OK | MB_ICONWARNING);
    return false;
}

CDocument* Application::OpenDocumentFile(const QString& path)
{
    if (!m_template)
        return nullptr;
    CVantilDoc* document = m_template->FindOpenDocument(path);
    if (!document)
        document = m_template->OpenDocumentFile(path);
    if (!document)
        return nullptr;
    if (HasExtension(path, kLegacyFamilyExtension)) {
        // A project of another product of the family is not saved back over its file.
        document->ClearPathName();
        document->GetSummaryInfo();
    }
    // A new, untouched project the user never used gives way to the file opened; with two or more it is not
    // clear which one was meant, so all stay.
    std::vector<CVantilDoc*> unused;
    for (CVantilDoc* other : m_template->GetDocuments()) {
        if (other != document && other->GetPathName().isEmpty() && other->IsEmptyAndUnmodified())
            unused.push_back(other);
    }
    // A regression script holds the projects it made; none of them gives way.
    if (unused.size() == 1 && !m_commandLine.m_bRegression)
        unused.front()->OnCloseDocument();
    document->BroadcastHint(Broadcast::DocumentOpened);
    if (IDocumentRecorder* recorder = GetDocumentRecorder(); recorder && document->GetScriptState())
        recorder->OnOpened(*document);
    return document;
}

bool Application::OpenFiles(const QString& preferredExtension, const QString& title)
{
    COpenDlg dialog(MainWindowWidget(), kOpenFilesDialogFlags, GetOpenFilterString());
    if (!title.isEmpty())
        dialog.SetTitle(title);
    dialog.RestoreUserState(kOpenDialogStateSection, kOpenDialogStateKey);
    const int rememberedType = dialog.GetSelectedFilter();
    if (!preferredExtension.isEmpty()) {
        if (const int index = FindFilterForExtension(dialog, preferredExtension)) {
            dialog.SetSelectedFilter(index);
            dialog.SetRemembersType(false);
        }
    }
    QStringList paths;
    if (dialog.DoModal() != IDOK || !dialog.GetResults(paths, SIGDN_FILESYSPATH))
        return false;

    CPreferences::Instance()->SetViewAllLayers(true);
    for (const QString& path : paths) {
        if (HasExtension(path, kContentPackExtension)) {
            // A content pack is an archive too, but never a project.
            OCMessageBox(LoadResString(kIdsPackNotOpened).replace(QLatin1String("%s"), path),
                         MB_OK | MB_ICONWARNING);
            continue;
        }
        auto* document = dynamic_cast<CVantilDoc*>(OpenDocumentFile(path));
        if (!document)
            continue;
        if (dialog.GetOpenAsUntitled())
            document->ResetToUntitled();
        document->SetModifiedFlag(false);
        document->BroadcastHint(Broadcast::DocumentOpened);
    }
    // The type Import PDF picked was not the person's choice: the next Open offers the type they chose there,
    // rather than hiding their projects behind the PDF type.
    if (!dialog.RemembersType())
        dialog.SetSelectedFilter(rememberedType);
    dialog.SaveUserState(kOpenDialogStateSection, kOpenDialogStateKey);
    return true;
}

QString Application::GetWebsiteUrl(bool secure) const
{
    QString address = UserSetting(QStringLiteral("Misc"), QStringLiteral("WebsiteAddress")).trimmed();
    if (!IsPlainWebAddress(address))
        address = LoadResString(kIdsDefaultWebsite);
    return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + address;
}

void Application::ApplyDisplayOptionsToAll(const CDisplayOptions& options) const
{
    if (!m_template)
        return;
    std::vector<CVantilDoc*> documents = m_template->GetDocuments();
    std::reverse(documents.begin(), documents.end());
    for (CVantilDoc* document : documents) {
        document->ApplyDisplayOptions(options);
        for (CView* view : document->GetViews()) {
            if (auto* drawing = dynamic_cast<CVantilView*>(view))
                drawing->ApplyDisplayOptions(options);
        }
    }
}

bool Application::IsThriftyUserData() const
{
    const OCRegistry* install = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues);
    return install && install->GetInt(QStringLiteral("Misc"), QStringLiteral("ThriftyUserData"), 0) == 1;
}
