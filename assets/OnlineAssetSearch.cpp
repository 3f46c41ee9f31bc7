#include "assets/OnlineAssetSearch.h"

#include "assets/AssetPack.h"
#include "platform/net/OCAsyncHttpSocket.h"

#include <QXmlStreamReader>

#include <optional>

namespace {

constexpr int kOnlineSearchStatusOk = 200;

std::optional<int> ReadHitNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

// One "asset" element, the reader standing on its start; the reader ends on its end.
std::optional<OnlineAssetSearch::Hit> ReadOneHit(QXmlStreamReader& reader)
{
    QString pack;
    std::optional<int> type;
    std::optional<int> index;
    bool hasPack = false;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("pack")) {
            pack = reader.readElementText().trimmed();
            hasPack = true;
        } else if (name == QLatin1String("type")) {
            type = ReadHitNumber(reader.readElementText());
        } else if (name == QLatin1String("index")) {
            index = ReadHitNumber(reader.readElementText());
        } else {
            reader.skipCurrentElement();
        }
    }
    if (!hasPack || !type || !index || !AssetPack::IsUsablePackName(pack))
        return std::nullopt;
    return OnlineAssetSearch::Hit{pack, *type, *index};
}

} // namespace

OnlineAssetSearch::OnlineAssetSearch(const OnlineContentAccess& access) : m_request(access) {}

bool OnlineAssetSearch::Begin(const QString& pack, int type, const QString& words, HitsHandler onHits)
{
    if (words.trimmed().isEmpty()) {
        Cancel();
        return false;
    }
    const OCWebQuery query{{QStringLiteral("pack"), pack},
                           {QStringLiteral("type"), QString::number(type)},
                           {QStringLiteral("tag"), words}};
    return m_request.Begin(
        QStringLiteral("/ws/asset.sha"), {},
        [this, onHits = std::move(onHits)](const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body) {
            const std::vector<Hit> hits =
                answered && socket.GetStatusCode() == kOnlineSearchStatusOk ? ReadHits(body) : std::vector<Hit>();
            m_request.Release();
            if (onHits)
                onHits(hits);
        },
        query);
}

std::vector<OnlineAssetSearch::Hit> OnlineAssetSearch::ReadHits(const QByteArray& answer)
{
    std::vector<Hit> hits;
    QXmlStreamReader reader(answer);
    if (!reader.readNextStartElement())
        return hits;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("asset")) {
            reader.skipCurrentElement();
            continue;
        }
        if (std::optional<Hit> hit = ReadOneHit(reader); hit && static_cast<int>(hits.size()) < kMaxHits)
            hits.push_back(std::move(*hit));
    }
    // A document that does not read to its end is not trusted in part.
    return reader.hasError() ? std::vector<Hit>() : hits;
}
