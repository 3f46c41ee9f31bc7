/*
 * Keeps a list of asset uses in memory, with two maps that point into it by position: one by typed
 * key, one by pack id. Load and Add append an entry and let IndexLast index it or drop it; taking
 * an entry out of the middle calls for Reindex, since later positions shift. Both lookups go
 * through the maps to the newest time. Packs must be loaded before Load runs, because entries
 * whose pack is not found are dropped there.
 */
#include "assets/RecentAssets.h"

#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/UsedAssetKey.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCReplaceFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QFile>

namespace {

// A pack id that a line of the file carries unchanged: no field or line separators, no control characters.
bool IsRecordablePackId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        if (c == QLatin1Char('|') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

std::optional<qint64> ParseRecentNumber(QStringView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<RecentAssetEntry> RecentAssetEntry::Parse(const QString& line)
{
    // Empty parts are kept, so "a|1||5" still has four fields and is left to the checks below,
    // while a stray bar makes five and the line is refused.
    const QStringList fields = line.split(QLatin1Char('|'));
    if (fields.size() != 4 || !IsRecordablePackId(fields[0]))
        return std::nullopt;
    const std::optional<qint64> type = ParseRecentNumber(fields[1]);
    const std::optional<int> index = UsedAssetKey::ParseIndex(fields[2]);
    const std::optional<qint64> time = ParseRecentNumber(fields[3]);
    // The type is checked before the cast, so that a number outside 0 to 11 cannot become an
    // AssetType.
    if (!type || *type < 0 || *type > 11 || !index || !time)
        return std::nullopt;
    return RecentAssetEntry{fields[0], static_cast<AssetType>(*type), *index, *time};
}

QString RecentAssetEntry::ToLine() const
{
    return QStringLiteral("%1|%2|%3|%4\n").arg(packId).arg(static_cast<int>(type)).arg(index).arg(time);
}

RecentAssets& RecentAssets::GetInstance()
{
    static RecentAssets store;
    return store;
}

QString RecentAssets::MakeTypedKey(const CAsset& asset)
{
    const QString& key = asset.GetKey();
    const qsizetype bar = key.indexOf(QLatin1Char('|'));
    // Both sides of the first bar must hold something: a key without a bar (-1), "|5" and "a|" all
    // give an empty result.
    if (bar <= 0 || bar == key.size() - 1)
        return {};
    // The type name goes in the middle, so that assets of one pack with the same index but
    // different types stay apart.
    return QStringLiteral("%1|%2|%3").arg(key.left(bar), GetAssetTypeFixedName(asset.GetAssetType()), key.mid(bar + 1));
}

QString RecentAssets::MakeTypedKey(const RecentAssetEntry& entry)
{
    return QStringLiteral("%1|%2|%3").arg(entry.packId, GetAssetTypeFixedName(entry.type)).arg(entry.index);
}

bool RecentAssets::Add(const CAsset& asset)
{
    return Add(asset, QDateTime::currentSecsSinceEpoch());
}

bool RecentAssets::Add(const CAsset& asset, std::int64_t time)
{
    const std::optional<UsedAssetKey> key = UsedAssetKey::Parse(asset.GetKey());
    if (!key || !IsRecordablePackId(key->packId) || asset.GetAssetType() == AssetType::All)
        return false;
    const RecentAssetEntry entry{key->packId, asset.GetAssetType(), key->index, time};
    const auto older = m_keyIndex.find(MakeTypedKey(entry));
    if (older != m_keyIndex.end()) {
        // The earlier use goes before the new one is appended. Erasing position 1 of four moves 2
        // and 3 down to 1 and 2, so the maps must be rebuilt before they are used again.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(older->second));
        Reindex();
    }
    m_entries.push_back(entry);
    // Counted after the append: IndexLast reports a pack that is not loaded only by shortening the
    // list, say from 5 entries to 4.
    const size_t before = m_entries.size();
    IndexLast();
    if (m_entries.size() != before)
        return false;
    m_modified = true;
    return true;
}

void RecentAssets::IndexLast()
{
    const RecentAssetEntry& entry = m_entries.back();
    const size_t position = m_entries.size() - 1;
    if (!AssetPackManager::GetInstance().FindPack(entry.packId)) {
        m_entries.pop_back();
        return;
    }
    const auto keep = [this, position, &entry](std::unordered_map<QString, size_t>& index, const QString& key) {
        const auto held = index.find(key);
        // The newest time wins whatever the order of entries: times 100, 300 and 200 under one key
        // leave the map at the 300 entry. On a tie the earlier position stays.
        if (held == index.end() || m_entries[held->second].time < entry.time)
            index[key] = position;
    };
    keep(m_keyIndex, MakeTypedKey(entry));
    keep(m_packIndex, entry.packId);
}

void RecentAssets::Reindex()
{
    std::vector<RecentAssetEntry> entries;
    // The old list is moved aside so that IndexLast, which works on the last entry, sees each one
    // at its new position. Order is kept, and entries whose pack is no longer found drop out.
    entries.swap(m_entries);
    m_keyIndex.clear();
    m_packIndex.clear();
    for (RecentAssetEntry& entry : entries) {
        m_entries.push_back(std::move(entry));
        IndexLast();
    }
}

std::int64_t RecentAssets::GetLastUsed(const CAsset& asset) const
{
    const QString key = MakeTypedKey(asset);
    const auto found = key.isEmpty() ? m_keyIndex.end() : m_keyIndex.find(key);
    return found == m_keyIndex.end() ? -1 : m_entries[found->second].time;
}

std::int64_t RecentAssets::GetLastUsedOfPack(const AssetPack& pack) const
{
    const auto found = m_packIndex.find(pack.GetName());
    return found == m_packIndex.end() ? -1 : m_entries[found->second].time;
}

QString RecentAssets::GetFilePath()
{
    const QString folder = OCAppUserFile::Instance()->GetUserFolderName(QStringLiteral("Recent"), false);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("assets.dat"));
}

void RecentAssets::Load() { Load(GetFilePath()); }

void RecentAssets::Load(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves the held entries as they are; clearing starts only after
    // this.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    m_entries.clear();
    m_keyIndex.clear();
    m_packIndex.clear();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Trimming removes a carriage return at the line's end. The empty piece after the final
        // line break does not parse and is skipped like any malformed line.
        if (const std::optional<RecentAssetEntry> entry = RecentAssetEntry::Parse(line.trimmed())) {
            m_entries.push_back(*entry);
            IndexLast();
        }
    }
}

bool RecentAssets::Save()
{
    if (!m_modified)
        return true;
    const QString path = GetFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return Save(path);
}

bool RecentAssets::Save(const QString& path)
{
    if (!m_modified)
        return true;
    QByteArray bytes;
    for (const RecentAssetEntry& entry : m_entries)
        bytes += entry.ToLine().toUtf8();
    if (OCReplaceFile::Replace(path, bytes) != S_OK)
        return false;
    // Lowered only once the file has been replaced, so that after a failure the next call tries
    // again.
    m_modified = false;
    return true;
}
