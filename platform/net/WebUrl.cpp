/*
 * Decides which web addresses may be used, builds service addresses and encodes the account
 * header. BuildWebUrl passes its result through IsAllowedWebAddress, so both apply one rule, and
 * signals refusal with an invalid QUrl.
 */
#include "platform/net/WebUrl.h"

#include <QHostAddress>
#include <QUrlQuery>

namespace {

bool IsLoopbackWebHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString EncodedQueryText(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

bool IsAllowedWebAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsLoopbackWebHost(url.host());
}

QUrl BuildWebUrl(const QString& base, const QString& path, const OCWebQuery& query)
{
    if (!path.startsWith(QLatin1Char('/')) || path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QUrl();
    QString trimmedBase = base.trimmed();
    while (trimmedBase.endsWith(QLatin1Char('/')))
        trimmedBase.chop(1);
    QUrl url(trimmedBase + path, QUrl::StrictMode);
    // A "?" or "#" in base or path is refused, so the query comes from the given items alone.
    if (!IsAllowedWebAddress(url) || url.hasQuery() || url.hasFragment())
        return QUrl();
    QUrlQuery items;
    // Encoded first so that a value cannot add items of its own: "a&b=c" becomes "a%26b%3Dc".
    for (const auto& [key, value] : query)
        items.addQueryItem(EncodedQueryText(key), EncodedQueryText(value));
    if (!query.isEmpty())
        url.setQuery(items);
    return url.adjusted(QUrl::NormalizePathSegments);
}

QByteArray AccountHeaderName()
{
    return QByteArrayLiteral("X-Account");
}

QByteArray AccountHeaderValue(const OCWebAccount& account)
{
    // Given to SetRequestHeader, this empty value removes the header.
    if (account.IsEmpty())
        return QByteArray();
    return "username=" + QUrl::toPercentEncoding(account.userName) + "&passwordHash="
           + QUrl::toPercentEncoding(account.passwordHash);
}
