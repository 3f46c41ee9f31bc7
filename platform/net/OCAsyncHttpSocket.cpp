#include "platform/net/OCAsyncHttpSocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

OCAsyncHttpSocket::OCAsyncHttpSocket(QNetworkAccessManager& network, qint64 maxBodySize)
    : m_network(network), m_maxBodySize(maxBodySize)
{
}

OCAsyncHttpSocket::~OCAsyncHttpSocket()
{
    Abort();
}

bool OCAsyncHttpSocket::BeginRequest(const QString& method, const QUrl& url, int port, Completion done)
{
    if (m_reply)
        return false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    QUrl target = url;
    if (port > 0)
        target.setPort(port);
    QNetworkRequest request(target);
    for (const auto& [name, value] : m_requestHeaders)
        request.setRawHeader(name, value);
    // Redirects may move to a safer scheme, never from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_body.clear();
    m_status = 0;
    m_errorCode = 0;
    m_responseHeaders.clear();
    m_done = std::move(done);
    m_reply = m_network.sendCustomRequest(request, method.toLatin1());
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBodySize)
            finish(false);
    });
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] {
        m_body += m_reply->readAll();
        // A body that outgrows the bound is refused without reading the rest.
        if (m_body.size() > m_maxBodySize)
            finish(false);
    });
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] {
        m_body += m_reply->readAll();
        keepAnswer();
        const QNetworkReply::NetworkError error = m_reply->error();
        // Errors from 201 on are the server's answers (403, 404, 500...), not a broken connection.
        const bool answered = m_status != 0 && (error == QNetworkReply::NoError || error >= 201)
                              && error != QNetworkReply::ProtocolFailure && error != QNetworkReply::ProtocolUnknownError;
        const bool success = error == QNetworkReply::NoError && m_status >= 200 && m_status < 300;
        finish((m_acceptAnyStatus ? answered : success) && m_body.size() <= m_maxBodySize);
    });
    return true;
}

void OCAsyncHttpSocket::Abort()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_done = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

void OCAsyncHttpSocket::SetRequestHeader(const QByteArray& name, const QByteArray& value)
{
    m_requestHeaders.removeIf([&name](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (!value.isEmpty())
        m_requestHeaders.append({name, value});
}

QByteArray OCAsyncHttpSocket::GetRequestHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : m_requestHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

QByteArray OCAsyncHttpSocket::GetResponseHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : m_responseHeaders) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

void OCAsyncHttpSocket::keepAnswer()
{
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_errorCode = int(m_reply->error());
    m_responseHeaders = m_reply->rawHeaderPairs();
}

void OCAsyncHttpSocket::finish(bool ok)
{
    if (!m_reply)
        return;
    if (m_status == 0)
        keepAnswer();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect();
    if (!ok)
        reply->abort();
    reply->deleteLater();
    Completion done = std::move(m_done);
    m_done = nullptr;
    QByteArray body = ok ? std::move(m_body) : QByteArray();
    m_body.clear();
    if (done)
        done(ok, body);
}
