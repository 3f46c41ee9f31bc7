#pragma once
// One HTTP connection slot of the streaming queue: one request at a time, its answer kept in memory up to a bound.
// Lives on the user-interface thread, where its completion and error callbacks are called.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class OCAsyncHttpSocket {
public:
    // ok: the whole body arrived with a success status (with SetAcceptAnyStatus: with any HTTP status); body: what
    // arrived (empty on failure).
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

    // Request headers of the next requests (an empty value removes one).
    void SetRequestHeader(const QByteArray& name, const QByteArray& value);
    QByteArray GetRequestHeader(const QByteArray& name) const;
    // Whether an answer with a status outside 2xx (304, 404, 500...) still counts as arrived, with its body.
    void SetAcceptAnyStatus(bool accept) { m_acceptAnyStatus = accept; }

    // What the last finished request answered: its HTTP status (0 when no answer header arrived), a response
    // header (empty when absent) and the network error code (0: none).
    int GetStatusCode() const { return m_status; }
    bool HasResponseHeader() const { return m_status != 0; }
    QByteArray GetResponseHeader(const QByteArray& name) const;
    int GetErrorCode() const { return m_errorCode; }

private:
    void finish(bool ok);
    void keepAnswer();

    QNetworkAccessManager& m_network;
    qint64 m_maxBodySize;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_body;
    Completion m_done;
    QList<QPair<QByteArray, QByteArray>> m_requestHeaders;
    bool m_acceptAnyStatus = false;
    int m_status = 0;
    int m_errorCode = 0;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
};
