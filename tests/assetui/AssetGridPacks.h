#pragma once
// Content packs for the pack manager's tests: packs built in memory and installed in the pack manager for a
// test's life, and a pack written with the pack saver for the tests that must not read its tables.
#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

// Installs packs in the pack manager and takes them out again at the end of the scope.
class InstalledGridPacks {
public:
    InstalledGridPacks() = default;
    ~InstalledGridPacks()
    {
        for (AssetPack* pack : m_packs)
            AssetPackManager::GetInstance().RemovePack(pack);
    }
    InstalledGridPacks(const InstalledGridPacks&) = delete;
    InstalledGridPacks& operator=(const InstalledGridPacks&) = delete;

    // A pack of that name holding, for each tag text, one asset of the type tagged with it.
    AssetPack* Add(const QString& name, AssetType type, const QStringList& tags,
                   const QDateTime& installed = QDateTime::currentDateTimeUtc())
    {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(name);
        pack->SetFileTime(installed);
        for (const QString& tag : tags) {
            CPtr<CAsset> asset = CreateAsset(type);
            asset->SetTagsFromString(tag, QStringLiteral(" "));
            pack->AddAsset(type, asset);
        }
        AssetPack* added = pack.get();
        AssetPackManager::GetInstance().AddPack(std::move(pack));
        m_packs.push_back(added);
        return added;
    }

    bool Load(const QString& path)
    {
        const int before = static_cast<int>(AssetPackManager::GetInstance().GetPackCount());
        if (!AssetPackManager::GetInstance().LoadPackFile(path, false))
            return false;
        AssetPack* pack = AssetPackManager::GetInstance().FindPackByPath(path);
        if (pack)
            m_packs.push_back(pack);
        return pack && static_cast<int>(AssetPackManager::GetInstance().GetPackCount()) == before + 1;
    }

    // Takes out a pack the manager installed meanwhile at the end of the scope too, or no longer one it let go.
    void Track(AssetPack* pack)
    {
        if (pack)
            m_packs.push_back(pack);
    }
    void Forget(AssetPack* pack) { std::erase(m_packs, pack); }

private:
    std::vector<AssetPack*> m_packs;
};
