#pragma once
// Finding one asset from its key ("<pack id>|<position>") and type among the installed packs, and making a new
// empty asset of a type.
#include "assets/AssetType.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>
#include <vector>

class AssetPack;
class CAsset;
class CBaseDo;

// The found asset with its pack. With a lock asked for, the pack's lock is held for as long as the result lives
// (also when the position was out of range), so the caller can use the asset while other threads use the pack.
class AssetLookupResult {
public:
    AssetLookupResult() = default;
    AssetLookupResult(CPtr<CAsset> asset, AssetPack* pack, bool locked);
    ~AssetLookupResult();
    AssetLookupResult(AssetLookupResult&& other) noexcept;
    AssetLookupResult& operator=(AssetLookupResult&& other) noexcept;
    AssetLookupResult(const AssetLookupResult&) = delete;
    AssetLookupResult& operator=(const AssetLookupResult&) = delete;

    CAsset* get() const { return m_asset.get(); }
    CAsset* operator->() const { return m_asset.get(); }
    explicit operator bool() const { return static_cast<bool>(m_asset); }
    const CPtr<CAsset>& GetAsset() const { return m_asset; }
    AssetPack* GetPack() const { return m_pack; }
    bool IsLocked() const { return m_locked; }

private:
    void Release();

    CPtr<CAsset> m_asset;
    AssetPack* m_pack = nullptr;
    bool m_locked = false;
};

// The key is read strictly: a pack id, "|" and plain decimal digits. A pack that is not installed gives nothing
// (and, when a lock was asked for, a failed check).
AssetLookupResult LookupAssetByKey(const QString& key, AssetType type, bool lockPack, bool summaryOnly);

// Every asset of the type in the pack, in order (null entries kept).
std::vector<CPtr<CAsset>> ListAssets(AssetPack& pack, AssetType type, bool summaryOnly);

// A new empty asset of the type (photos and other numbers: null). Object kinds take copies of the objects.
CPtr<CAsset> CreateAsset(AssetType type, const std::vector<CPtr<CBaseDo>>* objects = nullptr);
