#pragma once
// One catalogue request of an online service at a time: builds the address from the service's path and the
// locale, sends the account in its header, runs the request on the thread that made it and calls back once with
// the socket that holds the answer. Nothing is requested while online content is not allowed or no web address
// is known. A finished socket is deleted later, never inside its own callback.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/Ptr.h"
#include "platform/net/WebUrl.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class IClassProperty;
class OCAsyncHttpSocket;
class OnlineContentAccess;
class QNetworkAccessManager;
class QObject;

namespace Web {

// A catalogue read into a property tree; root belongs to session.
struct CatalogueTree {
    CPtr<OCClassPropertySession> session;
    IClassProperty* root = nullptr;
};

// The property tree of an XML catalogue, or none when it does not read.
std::optional<CatalogueTree> ReadCatalogue(const QByteArray& bytes);
// The whole of a file of at most maxBytes, or none when it is missing, empty, larger or unreadable.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes);

class OnlineCatalogueRequest {
public:
    // Answers larger than this fail.
    static constexpr qint64 kMaxAnswerBytes = qint64(8) * 1024 * 1024;

    // answered: an answer with a status arrived (its status and headers are the socket's); body: what it held.
    using Finished = std::function<void(const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body)>;

    explicit OnlineCatalogueRequest(const OnlineContentAccess& access);
    ~OnlineCatalogueRequest();
    OnlineCatalogueRequest(const OnlineCatalogueRequest&) = delete;
    OnlineCatalogueRequest& operator=(const OnlineCatalogueRequest&) = delete;

    // Drops the request in flight and starts GET of path with "locale", the query's items after it, and headers;
    // finished is called once, later, unless the request is dropped. False (nothing requested) when not allowed
    // or no address can be made.
    bool Begin(const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers, Finished finished,
               const OCWebQuery& query = {});
    // Lets the finished request's socket go (deleted later).
    void Release() { retire(); }
    // Runs action later on this thread, unless this object is gone by then.
    void Post(std::function<void()> action);
    const OnlineContentAccess& GetAccess() const { return m_access; }

private:
    void retire();

    const OnlineContentAccess& m_access;
    std::unique_ptr<QObject> m_context;   // the target of posted actions; dies with this object
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<OCAsyncHttpSocket> m_socket;
};

} // namespace Web
