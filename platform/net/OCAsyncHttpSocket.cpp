/*
 * Runs one HTTP request at a time through a shared network manager and reports its end to one
 * completion. BeginRequest resets the previous answer and calls send. The reply's signals then
 * gather the body and lead to onFinished, which either follows a redirect through send again or
 * ends in finish. A non-null m_reply marks the socket busy across all these hops. Both finish and
 * Abort clear it and cut the reply's signals before aborting, so a request cannot end twice.
 */
#include "platform/net/OCAsyncHttpSocket.h"

#include "platform/net/WebUrl.h"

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

namespace {

bool IsRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool SameOrigin(const QUrl& a, const QUrl& b)
{
    const int defaultPort = a.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

// Headers that speak for the user: they go to no one but the host they were meant for.
bool IsCredentialHeader(const QByteArray& name)
{
    return name.compare(AccountHeaderName(), Qt::CaseInsensitive) == 0 ||
           name.compare("Authorization", Qt::CaseInsensitive) == 0 || name.compare("Cookie", Qt::CaseInsensitive) == 0;
}

} // namespace

bool OCAsyncHttpSocket::BeginRequest(const QString& method, const QUrl& url, int port, Completion done)
{
    if (m_reply)
        return false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    QUrl target = url;
    // Zero or a negative port keeps whatever port the address itself carries.
    if (port > 0)
        target.setPort(port);
    // The last answer stays readable until this point; a refused call above leaves it untouched.
    m_body.clear();
    m_status = 0;
    m_errorCode = 0;
    m_responseHeaders.clear();
    m_done = std::move(done);
    m_method = method.toLatin1();
    m_firstUrl = target;
    m_redirects = 0;
    send(target);
    return true;
}

void OCAsyncHttpSocket::send(const QUrl& url)
{
    QNetworkRequest request(url);
    const bool firstOrigin = SameOrigin(url, m_firstUrl);
    for (const auto& [name, value] : m_requestHeaders) {
        if (firstOrigin || !IsCredentialHeader(name))
            request.setRawHeader(name, value);
    }
    // Qt must not follow redirects itself, or followRedirect's checks and the header filter above
    // would be bypassed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_timeoutMs > 0)
        request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network.sendCustomRequest(request, m_method);
    // Qt reads no further ahead of us than this: a huge answer is refused as it arrives, not once it is in memory.
    m_reply->setReadBufferSize(kReadBufferBytes);
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBodySize)
            finish(false);
    });
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] {
        // Reads at most one byte past the bound, enough to prove an excess: with a bound of 100
        // and 60 bytes held it asks for 41, and a total of 101 fails.
        m_body += m_reply->read(m_maxBodySize + 1 - m_body.size());
        // A body that outgrows the bound is refused without reading the rest.
        if (m_body.size() > m_maxBodySize)
            finish(false);
    });
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { onFinished(); });
}

void OCAsyncHttpSocket::onFinished()
{
    m_body += m_reply->read(m_maxBodySize + 1 - m_body.size());
    // Must come before followRedirect, which decides by m_status.
    keepAnswer();
    if (followRedirect())
        return;
    // A 404 comes with an error above 200, so it counts as answered but not as success, and passes
    // only with m_acceptAnyStatus. A timeout or lost connection has a lower code and fails either
    // way.
    const QNetworkReply::NetworkError error = m_reply->error();
    // Errors from 201 on are the server's answers (403, 404, 500...), not a broken connection.
    const bool answered = m_status != 0 && (error == QNetworkReply::NoError || error >= 201)
                          && error != QNetworkReply::ProtocolFailure && error != QNetworkReply::ProtocolUnknownError;
    const bool success = error == QNetworkReply::NoError && m_status >= 200 && m_status < 300;
    // A redirect that may not be followed is no answer.
    const bool redirect = IsRedirectStatus(m_status) && m_reply->hasRawHeader("Location");
    finish(!redirect && (m_acceptAnyStatus ? answered : success) && m_body.size() <= m_maxBodySize);
}

bool OCAsyncHttpSocket::followRedirect()
{
    if (!IsRedirectStatus(m_status) || m_reply->error() != QNetworkReply::NoError)
        return false;
    // The raw header: Qt's parsed one drops a relative address.
    const QUrl location = QUrl::fromEncoded(m_reply->rawHeader("Location").trimmed());
    if (location.isEmpty())
        return false;
    const QUrl current = m_reply->url();
    const QUrl target = current.resolved(location);
    const bool downgrade = current.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                           target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
    if (m_redirects >= kMaxRedirects || downgrade || !IsAllowedWebAddress(target)) {
        qWarning("[OCAsyncHttpSocket] redirect refused: %s", qUtf8Printable(target.toDisplayString()));
        return false;
    }
    ++m_redirects;
    // The change lasts for the later hops too; the other redirect statuses repeat the original
    // method.
    if (m_status == 303)
        m_method = "GET";
    // This runs inside the old reply's finished signal, so the reply may only be deleted later.
    // m_reply is not cleared but replaced by send, which keeps the socket busy, and m_done waits
    // for the last hop.
    QNetworkReply* done = m_reply;
    done->disconnect();
    done->deleteLater();
    m_body.clear();
    m_status = 0;
    m_errorCode = 0;
    m_responseHeaders.clear();
    send(target);
    return true;
}

void OCAsyncHttpSocket::Abort()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_done = nullptr;
    // QNetworkReply::abort emits finished at once; with the signals still connected, onFinished
    // would run with a null m_reply.
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

void OCAsyncHttpSocket::SetRequestHeader(const QByteArray& name, const QByteArray& value)
{
    // Names are unique regardless of case, so setting "cookie" replaces "Cookie".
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
    // A request refused from metaDataChanged or readyRead has not passed through onFinished, so
    // its status and headers are saved here.
    if (m_status == 0)
        keepAnswer();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect();
    if (!ok)
        reply->abort();
    reply->deleteLater();
    // The completion and the body move into locals and m_reply is already null, because the
    // callback may begin the next request on this same socket, which resets these members.
    Completion done = std::move(m_done);
    m_done = nullptr;
    QByteArray body = ok ? std::move(m_body) : QByteArray();
    m_body.clear();
    if (done)
        done(ok, body);
}
