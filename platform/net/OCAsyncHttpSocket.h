#pragma once
// One HTTP connection slot of the streaming queue: one request at a time, its answer kept in memory up to a bound.
// Lives on the user-interface thread, where its completion and error callbacks are called.
// A request fails once its server has sent nothing for the timeout, and as soon as its body outgrows the bound
// (Qt buffers at most kReadBufferBytes ahead of us). Redirects are followed by hand, at most kMaxRedirects of
// them, each only to an address the program talks to (IsAllowedWebAddress) and never from https to http; the
// account header goes only to the scheme, host and port the request was first made for.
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

    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    static constexpr int kMaxRedirects = 5;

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
    // How long the next requests wait for their server to send anything before they fail.
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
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
    void send(const QUrl& url);
    void onFinished();
    // Starts the request again at the answer's redirect target; false when there is none to follow.
    bool followRedirect();
    void finish(bool ok);
    void keepAnswer();

    QNetworkAccessManager& m_network;
    qint64 m_maxBodySize;
    int m_timeoutMs = kDefaultTimeoutMs;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_method;
    QUrl m_firstUrl;
    int m_redirects = 0;
    QByteArray m_body;
    Completion m_done;
    QList<QPair<QByteArray, QByteArray>> m_requestHeaders;
    bool m_acceptAnyStatus = false;
    int m_status = 0;
    int m_errorCode = 0;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
};
