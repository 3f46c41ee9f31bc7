#pragma once
// One HTTP connection slot of the streaming queue: one request at a time, its answer kept in memory up to a bound.
// Lives on the user-interface thread, where its completion and error callbacks are called.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class OCAsyncHttpSocket {
public:
    // ok: the whole body arrived with a success status; body: what arrived (empty on failure).
    using Completion = std::function<void(bool ok, const QByteArray& body)>;

    OCAsyncHttpSocket(QNetworkAccessManager& network, qint64 maxBodySize);
    ~OCAsyncHttpSocket();
    OCAsyncHttpSocket(const OCAsyncHttpSocket&) = delete;
    OCAsyncHttpSocket& operator=(const OCAsyncHttpSocket&) = delete;

    // Starts method on url (port -1: the scheme's own); done is called once, later, on this thread. False when
    // busy or the address is not http(s).
    bool BeginRequest(const QString& method, const QUrl& url, int port, Completion done);
    bool IsBusy() const { return m_reply != nullptr; }
    // The bound on the next request's body; a longer one fails.
    void SetMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }
    // Drops the request under way without calling its completion.
    void Abort();

private:
    void finish(bool ok);

    QNetworkAccessManager& m_network;
    qint64 m_maxBodySize;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_body;
    Completion m_done;
};
