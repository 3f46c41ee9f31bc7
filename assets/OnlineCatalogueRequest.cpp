#include "assets/OnlineCatalogueRequest.h"

#include "assets/OnlineContentAccess.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/net/OCAsyncHttpSocket.h"
#include "platform/net/WebUrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QObject>

namespace Web {

std::optional<CatalogueTree> ReadCatalogue(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    CatalogueTree tree;
    tree.session = OCClassPropertySession::Create();
    auto* root = static_cast<OCClassPropertyNode*>(tree.session->GetFork(QStringLiteral("Catalogue"), true));
    OCXmlErrorInfo error;
    if (!root || OCPropertyXml::Read(bytes.constData(), bytes.size(), *root, nullptr, error) < 0)
        return std::nullopt;
    tree.session->SetPhase(2);
    tree.root = root;
    return tree;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size <= 0 || size > maxBytes)
        return std::nullopt;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        return std::nullopt;
    return bytes;
}

OnlineCatalogueRequest::OnlineCatalogueRequest(const OnlineContentAccess& access)
    : m_access(access), m_context(std::make_unique<QObject>())
{
}

OnlineCatalogueRequest::~OnlineCatalogueRequest()
{
    // The socket goes first: it must not call back into a half-destroyed service.
    m_socket.reset();
}

void OnlineCatalogueRequest::Post(std::function<void()> action)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(action), Qt::QueuedConnection);
}

void OnlineCatalogueRequest::retire()
{
    if (!m_socket)
        return;
    m_socket->Abort();
    // A socket may be the one whose callback is running: it is deleted once that has returned.
    std::shared_ptr<OCAsyncHttpSocket> retired(m_socket.release());
    Post([retired] {});
}

bool OnlineCatalogueRequest::Begin(const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers,
                                   Finished finished, const OCWebQuery& query)
{
    retire();
    if (!m_access.IsAllowed())
        return false;
    const OCWebQuery items = OCWebQuery{{QStringLiteral("locale"), m_access.GetLocale()}} + query;
    const QUrl url = BuildWebUrl(m_access.GetWebBase(), path, items);
    if (!url.isValid() || url.isEmpty())
        return false;
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        // A process-wide service outlives the application object: its network goes while Qt still runs.
        if (QCoreApplication* application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, m_context.get(), [this] {
                m_socket.reset();
                m_network.reset();
            });
        }
    }
    m_socket = std::make_unique<OCAsyncHttpSocket>(*m_network, kMaxAnswerBytes);
    m_socket->SetAcceptAnyStatus(true);
    for (const auto& [name, value] : headers)
        m_socket->SetRequestHeader(name, value);
    m_socket->SetRequestHeader(AccountHeaderName(), AccountHeaderValue(m_access.GetAccount()));
    OCAsyncHttpSocket* socket = m_socket.get();
    return socket->BeginRequest(QStringLiteral("GET"), url, -1,
                                [socket, finished = std::move(finished)](bool answered, const QByteArray& body) {
                                    finished(*socket, answered, body);
                                });
}

} // namespace Web
