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
    // Redirects may move to a safer scheme, never from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_body.clear();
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
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = m_reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
                        && m_body.size() <= m_maxBodySize;
        finish(ok);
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

void OCAsyncHttpSocket::finish(bool ok)
{
    if (!m_reply)
        return;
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
