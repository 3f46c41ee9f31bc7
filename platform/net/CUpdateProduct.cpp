/*
 * Builds one GET request from the stored address and the program's identity, and turns the answer
 * into a result for the caller's completion. Both kinds of check run through begin, which keeps
 * the completion in m_done and gives the socket a callback to finish; finish parses the body,
 * compares versions and calls out. The automatic check adds the enabled and interval tests before
 * begin and the time stamp after it. The network objects are made on first need and reused.
 */
#include "platform/net/CUpdateProduct.h"

#include "platform/common/OCRegistry.h"
#include "platform/net/OCAsyncHttpSocket.h"
#include "platform/net/WebUrl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

constexpr int kUpdateVersionParts = 4;
constexpr int kUpdateVersionDigits = 5;

} // namespace

CUpdateProduct::CUpdateProduct(OCRegistry* installValues, OCRegistry* userSettings, QString product, QString version,
                               QString productGuid, CUpdatePreferences preferences)
    : m_installValues(installValues), m_userSettings(userSettings), m_product(std::move(product)),
      m_version(std::move(version)), m_productGuid(std::move(productGuid)), m_preferences(preferences)
{
}

CUpdateProduct::~CUpdateProduct()
{
    // The socket goes first: it must not call back into a half-destroyed client.
    m_socket.reset();
}

QString CUpdateProduct::SettingsSection()
{
    return QStringLiteral("Misc");
}

QString CUpdateProduct::AddressValueName()
{
    return QStringLiteral("AutoUpdate Address");
}

QString CUpdateProduct::LastCheckValueName()
{
    return QStringLiteral("AutoUpdate Last Check");
}

bool CUpdateProduct::IsBusy() const
{
    return m_socket && m_socket->IsBusy();
}

CUpdateProduct::Start CUpdateProduct::AutomaticCheck(Completion done)
{
    if (!m_preferences.enabled)
        return Start::Disabled;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_userSettings) {
        QString last;
        if (m_userSettings->Get(SettingsSection(), LastCheckValueName(), last)) {
            // With an interval of 7, a check made on the 1st at noon blocks automatic ones until
            // the 8th at noon, when the next is due. A negative interval counts as 0, and a
            // missing or unreadable time makes the check due.
            const QDateTime then = QDateTime::fromString(last, Qt::ISODate);
            // A time in the future (a clock set back) does not block checks for good.
            if (then.isValid() && then <= now && then.addDays(std::max(m_preferences.intervalDays, 0)) > now)
                return Start::NotDue;
        }
    }
    const Start start = begin(std::move(done));
    // Only a started check is stamped, so a missing address or a busy client does not use up the
    // interval.
    if (start == Start::Started && m_userSettings)
        m_userSettings->Set(SettingsSection(), LastCheckValueName(), now.toString(Qt::ISODate));
    return start;
}

CUpdateProduct::Start CUpdateProduct::ManualCheck(Completion done)
{
    return begin(std::move(done));
}

QString CUpdateProduct::address() const
{
    QString text;
    if (m_userSettings && m_userSettings->Get(SettingsSection(), AddressValueName(), text) && !text.trimmed().isEmpty())
        return text.trimmed();
    // A user value of blanks alone also falls through to the installation's, so text is emptied of
    // it first.
    text.clear();
    if (m_installValues && m_installValues->Get(SettingsSection(), AddressValueName(), text))
        return text.trimmed();
    return QString();
}

bool CUpdateProduct::IsAllowedAddress(const QUrl& url)
{
    return IsAllowedWebAddress(url);
}

CUpdateProduct::Start CUpdateProduct::begin(Completion done)
{
    // m_done holds a single completion, so a second start would replace that of the running check.
    if (IsBusy())
        return Start::Busy;
    const QString text = address();
    if (text.isEmpty())
        return Start::NoAddress;
    QUrl url(text, QUrl::StrictMode);
    if (!IsAllowedAddress(url))
        return Start::BadAddress;
    // The program's name and version go as escaped query items after any the address has.
    QUrlQuery query(url);
    // QUrlQuery takes its items already percent-encoded: a product "A&B" goes in as "A%26B" and
    // stays one item.
    query.addQueryItem(QStringLiteral("product"), QString::fromLatin1(QUrl::toPercentEncoding(m_product)));
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(QUrl::toPercentEncoding(m_version)));
    if (!m_productGuid.isEmpty())
        query.addQueryItem(QStringLiteral("guid"), QString::fromLatin1(QUrl::toPercentEncoding(m_productGuid)));
    url.setQuery(query);
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    if (!m_socket)
        m_socket = std::make_unique<OCAsyncHttpSocket>(*m_network, kMaxAnswerBytes);
    // Stored before the request so that finish finds it. If the request is refused it is dropped
    // uncalled, and the return value is the only report.
    m_done = std::move(done);
    const bool started = m_socket->BeginRequest(QStringLiteral("GET"), url, -1,
                                                [this](bool ok, const QByteArray& body) { finish(ok, body); });
    if (!started) {
        m_done = nullptr;
        return Start::BadAddress;
    }
    return Start::Started;
}

void CUpdateProduct::finish(bool ok, const QByteArray& body)
{
    CUpdateCheckResult result;
    // result starts as Failed, so a failed request and an answer that ParseAnswer refuses both
    // reach the caller that way.
    if (ok) {
        if (const std::optional<CUpdateCheckResult> offer = ParseAnswer(body)) {
            if (IsNewer(offer->version, m_version))
                result = *offer;
            else
                result.outcome = CUpdateCheckResult::Outcome::UpToDate;
        }
    }
    // Taken out before the call: a completion that starts another check stores a new m_done, which
    // clearing it afterwards would wipe out.
    Completion done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(result);
}

std::optional<QList<int>> CUpdateProduct::ParseVersion(const QString& text)
{
    // Five digits keep a part at 99999 or below, which fits an int. An empty part, as in "2..1" or
    // an empty text, does not match.
    static const QRegularExpression kNumber(QStringLiteral("^[0-9]{1,%1}$").arg(kUpdateVersionDigits));
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > kUpdateVersionParts)
        return std::nullopt;
    QList<int> numbers;
    for (const QString& part : parts) {
        if (!kNumber.match(part).hasMatch())
            return std::nullopt;
        numbers << part.toInt();
    }
    return numbers;
}

bool CUpdateProduct::IsNewer(const QString& candidate, const QString& current)
{
    const std::optional<QList<int>> a = ParseVersion(candidate);
    const std::optional<QList<int>> b = ParseVersion(current);
    if (!a || !b)
        return false;
    for (int i = 0; i < kUpdateVersionParts; ++i) {
        const int x = i < a->size() ? a->at(i) : 0;
        const int y = i < b->size() ? b->at(i) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

std::optional<CUpdateCheckResult> CUpdateProduct::ParseAnswer(const QByteArray& answer)
{
    if (answer.size() > kMaxAnswerBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // With two members in all and both names required, an extra or misspelt name refuses the whole
    // answer.
    if (object.size() != 2 || !object.value(QLatin1String("version")).isString()
        || !object.value(QLatin1String("page")).isString())
        return std::nullopt;
    CUpdateCheckResult result;
    result.outcome = CUpdateCheckResult::Outcome::NewerVersion;
    result.version = object.value(QLatin1String("version")).toString();
    if (!ParseVersion(result.version))
        return std::nullopt;
    result.page = QUrl(object.value(QLatin1String("page")).toString(), QUrl::StrictMode);
    // The page goes to the user's browser: https only, whatever address the service itself has.
    if (!result.page.isValid() || result.page.scheme() != QLatin1String("https") || result.page.host().isEmpty()
        || !result.page.userInfo().isEmpty())
        return std::nullopt;
    return result;
}
