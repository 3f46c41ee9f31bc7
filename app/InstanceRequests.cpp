#include "app/InstanceRequests.h"

#include "exchange/PreferencesAppAttributes.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCSingleInstance.h"
#include "platform/ui/CommandLineInfo.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const QLatin1String kOpenRequest("open");
const QLatin1String kPrintRequest("print");
const QLatin1String kImportPacksRequest("import");
// A start that had nothing to hand over but something to tell (a file left out of its command line).
const QLatin1String kNoticeRequest("notice");
// The longest notice another start may put in front of the user.
constexpr int kLongestHandedNotice = 2048;

bool IsPackFile(const QString& path)
{
    return path.endsWith(QLatin1String(".pack"), Qt::CaseInsensitive);
}

// While a handed-over request runs, the notices it raises (message boxes with only an OK button) are kept instead
// of shown: the sender gets them as the answer at once, and the user sees them afterwards. Questions still go to
// the responder that was installed.
class HandOverNoticeCollector final : public OCMessageResponder {
public:
    static QStringList Run(const std::function<void()>& work)
    {
        auto collector = std::make_unique<HandOverNoticeCollector>();
        HandOverNoticeCollector* installed = collector.get();
        installed->m_previous = OCSetResponder(std::move(collector));
        work();
        std::unique_ptr<OCMessageResponder> mine = OCSetResponder(std::move(installed->m_previous));
        return installed->m_notices;
    }

    int Respond(const OCModalRequest& request) override
    {
        if (request.kind == QLatin1String("message") && (request.type & 0xF) == MB_OK) {
            m_notices.append(request.text);
            return IDOK;
        }
        return m_previous->Respond(request);
    }

private:
    std::unique_ptr<OCMessageResponder> m_previous;
    QStringList m_notices;
};

// One box tells at most this many notices; the rest are counted.
constexpr int kNoticesInOneBox = 8;
// "Open %1 projects?", and the same for a single one.
constexpr unsigned kIdsOpenManyProjects = 61990;
constexpr unsigned kIdsOpenOneMoreProject = 61991;

} // namespace

ShellRequest ShellRequestFromCommandLine(const CCommandLineInfo& commandLine)
{
    ShellRequest request;
    if (commandLine.m_strFileName.isEmpty())
        return request;
    const QFileInfo info(commandLine.m_strFileName);
    if (!info.isFile()) {
        const QString name = info.absoluteFilePath();
        request.leftOut = info.isDir() ? QStringLiteral("\"%1\" is a folder, not a file: it was not opened.").arg(name)
                                       : QStringLiteral("The file \"%1\" does not exist.").arg(name);
        qWarning("%s", qUtf8Printable(request.leftOut));
        return request;
    }
    const QString file = info.absoluteFilePath();
    request.files = QStringList {file};
    const bool print = commandLine.m_nShellCommand == CCommandLineInfo::FilePrint ||
                       commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    if (IsPackFile(file))
        request.kind = ShellRequest::Kind::ImportPacks;
    else
        request.kind = print ? ShellRequest::Kind::Print : ShellRequest::Kind::Open;
    return request;
}

OCInstanceReply HandOverToRunningInstance(const OCSingleInstance& transport, const ShellRequest& request,
                                          int timeoutMs)
{
    switch (request.kind) {
    case ShellRequest::Kind::New:
        break;
    case ShellRequest::Kind::Open:
        return transport.SendRequest({kOpenRequest, request.files, {}, {}}, timeoutMs);
    case ShellRequest::Kind::Print:
        return transport.SendRequest({kPrintRequest, request.files, {}, {}}, timeoutMs);
    case ShellRequest::Kind::ImportPacks:
        return transport.SendRequest({kImportPacksRequest, request.files, {}, {}}, timeoutMs);
    }
    // The running program tells its user what this start left out, in its own window.
    if (!request.leftOut.isEmpty())
        return transport.SendRequest({kNoticeRequest, {}, {}, request.leftOut}, timeoutMs);
    const bool shown = transport.ShowInstance(timeoutMs);
    return {shown, QString()};
}

InstanceRequests::InstanceRequests(OCSingleInstance& transport, Hooks hooks)
    : m_transport(transport), m_hooks(std::move(hooks)), m_context(std::make_unique<QObject>())
{
    m_fileTurn = new QTimer(m_context.get());
    m_fileTurn->setSingleShot(true);
    m_fileTurn->setInterval(0);
    QObject::connect(m_fileTurn, &QTimer::timeout, m_context.get(), [this] { CarryOutNextFile(); });
    m_transport.SetShowHandler([this] { RaiseMainWindow(); });
    m_transport.SetRequestHandler(kOpenRequest, [this](const OCInstanceRequest& request,
                                                       const OCInstanceResponder& responder) {
        HandleOneFile(request, responder, &Hooks::openFile, QStringLiteral("Opening files is not available."));
    });
    m_transport.SetRequestHandler(kPrintRequest, [this](const OCInstanceRequest& request,
                                                        const OCInstanceResponder& responder) {
        HandleOneFile(request, responder, &Hooks::printFile, QStringLiteral("Printing is not available."));
    });
    m_transport.SetRequestHandler(kImportPacksRequest, [this](const OCInstanceRequest& request,
                                                              const OCInstanceResponder& responder) {
        HandlePacks(request, responder);
    });
    m_transport.SetRequestHandler(kNoticeRequest, [this](const OCInstanceRequest& request,
                                                         const OCInstanceResponder& responder) {
        HandleNotice(request, responder);
    });
}

InstanceRequests::~InstanceRequests()
{
    m_transport.SetShowHandler({});
    m_transport.RemoveRequestHandler(kOpenRequest);
    m_transport.RemoveRequestHandler(kPrintRequest);
    m_transport.RemoveRequestHandler(kImportPacksRequest);
    m_transport.RemoveRequestHandler(kNoticeRequest);
}

void InstanceRequests::HandleOneFile(const OCInstanceRequest& request, const OCInstanceResponder& responder,
                                     FileHook Hooks::*hook, const QString& unavailable)
{
    if (request.files.size() != 1) {
        responder.Answer(false, QStringLiteral("Exactly one file is expected."));
        return;
    }
    RaiseMainWindow();
    if (m_waitingFiles.size() >= static_cast<size_t>(kMostWaitingFiles)) {
        responder.Answer(false, QStringLiteral("Too many files wait to be opened."));
        return;
    }
    m_waitingFiles.push_back({hook, unavailable, request.files[0], responder});
    ++m_runLength;
    ArmFileTurn();
}

void InstanceRequests::SetHeld(bool held)
{
    m_held = held;
    ArmFileTurn();
}

void InstanceRequests::ArmFileTurn()
{
    // A zero timer fires once the events that wait have been handled: one file a turn of the loop. A run without
    // files waiting still takes a turn, which ends it.
    if (!m_held && m_runLength > 0 && !m_fileTurn->isActive())
        m_fileTurn->start();
}

void InstanceRequests::CarryOutNextFile()
{
    // The file in hand arms the next turn when it is done.
    if (m_held || m_carryingOut)
        return;
    if (m_waitingFiles.empty()) {
        m_runLength = 0;
        m_runAnswer = RunAnswer::NotAsked;
        return;
    }
    const QPointer<QObject> alive(m_context.get());
    if (m_runAnswer == RunAnswer::NotAsked && m_runLength > kOpensWithoutAsking) {
        // Files that come while the question is open join the run it asks about.
        m_carryingOut = true;
        const qulonglong waiting = m_waitingFiles.size();
        const QString question =
            waiting == 1 ? LoadResString(kIdsOpenOneMoreProject) : LoadResString(kIdsOpenManyProjects).arg(waiting);
        const bool open = OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (!alive)
            return;
        m_carryingOut = false;
        m_runAnswer = open ? RunAnswer::Open : RunAnswer::Refuse;
    }
    if (m_runAnswer == RunAnswer::Refuse) {
        RefuseWaitingFiles();
        return;
    }
    const WaitingFile next = std::move(m_waitingFiles.front());
    m_waitingFiles.pop_front();
    // A request may print: printing starts from the preferences as they are now.
    CPreferencesAppAttributes::Install();
    const FileHook& run = m_hooks.*next.hook;
    bool done = false;
    QStringList notices;
    if (run) {
        m_carryingOut = true;
        notices = HandOverNoticeCollector::Run([&] { done = run(next.file); });
        if (!alive)
            return;
        m_carryingOut = false;
    }
    if (!run)
        next.responder.Answer(false, next.unavailable);
    else if (done)
        next.responder.Answer(true);
    else if (notices.isEmpty())
        next.responder.Answer(false, QStringLiteral("\"%1\" could not be handled.").arg(next.file));
    else
        next.responder.Answer(false, notices.join(QStringLiteral("\n\n")));
    // Armed before the box: files that come while it is up are carried out and answered meanwhile.
    ArmFileTurn();
    ShowNotices(notices);
}

void InstanceRequests::RefuseWaitingFiles()
{
    for (const WaitingFile& refused : std::exchange(m_waitingFiles, {}))
        refused.responder.Answer(false, QStringLiteral("\"%1\" was not opened: the user chose not to open so many.")
                                            .arg(refused.file));
    // The run ends at the next turn that finds nothing waiting; what comes before it is refused with the run.
    ArmFileTurn();
}

void InstanceRequests::HandleNotice(const OCInstanceRequest& request, const OCInstanceResponder& responder)
{
    if (request.message.isEmpty() || !request.files.isEmpty()) {
        responder.Answer(false, QStringLiteral("A notice is a text alone."));
        return;
    }
    RaiseMainWindow();
    // Told: the sender ends at once, and the box waits for the current event as any request does.
    responder.Answer(true);
    QTimer::singleShot(0, m_context.get(), [this, notice = request.message.left(kLongestHandedNotice)] {
        ShowNotices({notice});
    });
}

void InstanceRequests::ShowNotices(const QStringList& notices)
{
    m_notices += notices;
    // Requests that arrive while the box is up are carried out and answered; what they tell waits for the next
    // box, so that boxes never pile up one inside another.
    if (m_showingNotices)
        return;
    const QPointer<QObject> alive(m_context.get());
    m_showingNotices = true;
    while (alive && !m_notices.isEmpty()) {
        const QStringList run = std::exchange(m_notices, QStringList());
        QStringList shown = run.mid(0, kNoticesInOneBox);
        if (run.size() > kNoticesInOneBox)
            shown.append(QStringLiteral("... and %1 more.").arg(run.size() - kNoticesInOneBox));
        OCMessageBox(shown.join(QStringLiteral("\n\n")), MB_OK | MB_ICONWARNING);
    }
    if (alive)
        m_showingNotices = false;
}

void InstanceRequests::HandlePacks(const OCInstanceRequest& request, const OCInstanceResponder& responder)
{
    if (request.files.isEmpty() || !std::all_of(request.files.cbegin(), request.files.cend(), IsPackFile)) {
        responder.Answer(false, QStringLiteral("Only content packs can be imported."));
        return;
    }
    if (!m_hooks.importPacks) {
        responder.Answer(false, QStringLiteral("Importing content packs is not available."));
        return;
    }
    RaiseMainWindow();
    // The import asks the user a question that may stay open a long time: the sender is told at once that its
    // packs were taken, and they wait in line.
    responder.Answer(true);
    for (const QString& pack : request.files) {
        if (!m_waitingPacks.contains(pack))
            m_waitingPacks.append(pack);
    }
    if (m_importingPacks)
        return;
    QTimer::singleShot(0, m_context.get(), [this] { ImportWaitingPacks(); });
}

void InstanceRequests::ImportWaitingPacks()
{
    if (m_importingPacks)
        return;
    const QPointer<QObject> alive(m_context.get());
    m_importingPacks = true;
    // Packs handed over while a question is open join the next run: one question for all that waited.
    while (alive && !m_waitingPacks.isEmpty() && m_hooks.importPacks)
        m_hooks.importPacks(std::exchange(m_waitingPacks, QStringList()));
    if (alive)
        m_importingPacks = false;
}

void InstanceRequests::RaiseMainWindow() const
{
    if (m_hooks.raiseMainWindow)
        m_hooks.raiseMainWindow();
}
