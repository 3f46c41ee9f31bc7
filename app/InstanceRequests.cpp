#include "app/InstanceRequests.h"

#include "exchange/PreferencesAppAttributes.h"
#include "platform/common/OCSingleInstance.h"
#include "platform/ui/CommandLineInfo.h"

#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace {

const QLatin1String kOpenRequest("open");
const QLatin1String kPrintRequest("print");
const QLatin1String kImportPacksRequest("import");

bool IsPackFile(const QString& path)
{
    return path.endsWith(QLatin1String(".pack"), Qt::CaseInsensitive);
}

} // namespace

ShellRequest ShellRequestFromCommandLine(const CCommandLineInfo& commandLine)
{
    ShellRequest request;
    if (commandLine.m_strFileName.isEmpty())
        return request;
    const QFileInfo info(commandLine.m_strFileName);
    if (!info.isFile()) {
        qWarning("\"%s\" is not a file that exists; it is left out", qUtf8Printable(commandLine.m_strFileName));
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
        return transport.SendRequest({kOpenRequest, request.files, {}}, timeoutMs);
    case ShellRequest::Kind::Print:
        return transport.SendRequest({kPrintRequest, request.files, {}}, timeoutMs);
    case ShellRequest::Kind::ImportPacks:
        return transport.SendRequest({kImportPacksRequest, request.files, {}}, timeoutMs);
    }
    const bool shown = transport.ShowInstance(timeoutMs);
    return {shown, QString()};
}

InstanceRequests::InstanceRequests(OCSingleInstance& transport, Hooks hooks)
    : m_transport(transport), m_hooks(std::move(hooks)), m_context(std::make_unique<QObject>())
{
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
}

InstanceRequests::~InstanceRequests()
{
    m_transport.SetShowHandler({});
    m_transport.RemoveRequestHandler(kOpenRequest);
    m_transport.RemoveRequestHandler(kPrintRequest);
    m_transport.RemoveRequestHandler(kImportPacksRequest);
}

void InstanceRequests::HandleOneFile(const OCInstanceRequest& request, const OCInstanceResponder& responder,
                                     FileHook Hooks::*hook, const QString& unavailable)
{
    if (request.files.size() != 1) {
        responder.Answer(false, QStringLiteral("Exactly one file is expected."));
        return;
    }
    RaiseMainWindow();
    QTimer::singleShot(0, m_context.get(), [this, hook, unavailable, file = request.files[0], responder] {
        // A request may print: printing starts from the preferences as they are now.
        CPreferencesAppAttributes::Install();
        const FileHook& run = m_hooks.*hook;
        if (!run)
            responder.Answer(false, unavailable);
        else if (run(file))
            responder.Answer(true);
        else
            responder.Answer(false, QStringLiteral("\"%1\" could not be handled.").arg(file));
    });
}

void InstanceRequests::HandlePacks(const OCInstanceRequest& request, const OCInstanceResponder& responder)
{
    if (request.files.isEmpty() || !std::all_of(request.files.cbegin(), request.files.cend(), IsPackFile)) {
        responder.Answer(false, QStringLiteral("Only content packs can be imported."));
        return;
    }
    RaiseMainWindow();
    QTimer::singleShot(0, m_context.get(), [this, packs = request.files, responder] {
        if (!m_hooks.importPacks)
            responder.Answer(false, QStringLiteral("Importing content packs is not available."));
        else if (m_hooks.importPacks(packs))
            responder.Answer(true);
        else
            responder.Answer(false, QStringLiteral("The content packs could not be imported."));
    });
}

void InstanceRequests::RaiseMainWindow() const
{
    if (m_hooks.raiseMainWindow)
        m_hooks.raiseMainWindow();
}
