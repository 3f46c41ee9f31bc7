#pragma once
// RecentAssets: when the user last used each asset of the installed packs, kept from one run to the next in
// "assets.dat" of the user's "Recent" folder, one line per use: "<pack id>|<type>|<index>|<seconds since 1970,
// UTC>", UTF-8, oldest first. Only assets of loaded packs are kept, and only keys that read back as written.
#include "assets/AssetType.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class AssetPack;
class CAsset;

struct RecentAssetEntry {
    QString packId;
    AssetType type = AssetType::Photo;
    int index = 0;
    std::int64_t time = 0;

    // One line of the file; none when a field is missing or malformed.
    static std::optional<RecentAssetEntry> Parse(const QString& line);
    QString ToLine() const;
};

class RecentAssets {
public:
    static RecentAssets& GetInstance();
    RecentAssets() = default;

    // Records a use of the asset now; false when its key cannot be recorded (no pack id or index, a pack id
    // that could not be read back, a pack that is not loaded).
    bool Add(const CAsset& asset);
    bool Add(const CAsset& asset, std::int64_t time);
    // The newest use, or -1.
    std::int64_t GetLastUsed(const CAsset& asset) const;
    std::int64_t GetLastUsedOfPack(const AssetPack& pack) const;

    // The file in the user's folder; Load and Save with a path are for tests and tools.
    static QString GetFilePath();
    void Load();
    void Load(const QString& path);
    // Writes the file when a use was recorded in this run; false when it could not be written.
    bool Save();
    bool Save(const QString& path);

    const std::vector<RecentAssetEntry>& GetEntries() const { return m_entries; }
    bool IsModified() const { return m_modified; }

    // "<pack id>|<type name>|<index>"; empty when the key cannot be split.
    static QString MakeTypedKey(const CAsset& asset);

private:
    static QString MakeTypedKey(const RecentAssetEntry& entry);
    // Indexes the last entry, or drops it when its pack is not loaded.
    void IndexLast();
    void Reindex();

    std::vector<RecentAssetEntry> m_entries;
    std::unordered_map<QString, size_t> m_keyIndex;
    std::unordered_map<QString, size_t> m_packIndex;
    bool m_modified = false;
};
