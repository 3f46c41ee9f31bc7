/*
 * Turns a key into an asset by parsing it, finding the pack, locking it on request and asking it
 * for the asset; the result object then carries that lock and gives it back when it dies. Locking
 * comes before the fetch, because fetching may read tables into the pack. CreateAsset stands apart
 * from this path and makes assets that belong to no pack.
 */
#include "assets/AssetLookup.h"

#include "assets/AssetBrush.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetPalette.h"
#include "assets/AssetRetainedContent.h"
#include "assets/AssetStencil.h"
#include "assets/ContentAssetTables.h"
#include "document/UsedAssetKey.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "platform/kernel/Verify.h"

#include <utility>

AssetLookupResult::AssetLookupResult(CPtr<CAsset> asset, AssetPack* pack, bool locked)
    : m_asset(std::move(asset)), m_pack(pack), m_locked(locked)
{
}

AssetLookupResult::~AssetLookupResult() { Release(); }

// The lock flag moves too and is cleared in the source, so one Unlock answers one Lock. The source
// keeps its pack pointer, which its Release ignores without the flag.
AssetLookupResult::AssetLookupResult(AssetLookupResult&& other) noexcept
    : m_asset(std::move(other.m_asset)), m_pack(other.m_pack), m_locked(std::exchange(other.m_locked, false))
{
}

AssetLookupResult& AssetLookupResult::operator=(AssetLookupResult&& other) noexcept
{
    if (this != &other) {
        // The old asset and lock are let go first; taking over m_pack before that would unlock the
        // wrong pack.
        Release();
        m_asset = std::move(other.m_asset);
        m_pack = other.m_pack;
        m_locked = std::exchange(other.m_locked, false);
    }
    return *this;
}

void AssetLookupResult::Release()
{
    // The asset goes before the lock: its last reference may be dropped only while the pack is held.
    m_asset = nullptr;
    if (m_locked && m_pack)
        m_pack->Unlock();
    m_locked = false;
}

AssetLookupResult LookupAssetByKey(const QString& key, AssetType type, bool lockPack, bool summaryOnly)
{
    const std::optional<UsedAssetKey> parsed = UsedAssetKey::Parse(key);
    if (!parsed)
        return {};
    AssetPack* pack = AssetPackManager::GetInstance().FindPack(parsed->packId);
    if (!pack) {
        // Asking for a lock states that the pack is expected to be there; without one a missing
        // pack is a normal answer.
        if (lockPack)
            OC_VERIFY(pack);
        return {};
    }
    if (lockPack)
        pack->Lock();
    CPtr<CAsset> asset = pack->GetAsset(type, static_cast<size_t>(parsed->index), summaryOnly);
    return AssetLookupResult(std::move(asset), pack, lockPack);
}

std::vector<CPtr<CAsset>> ListAssets(AssetPack& pack, AssetType type, bool summaryOnly)
{
    std::vector<CPtr<CAsset>> assets;
    const unsigned count = pack.GetAssetCount(type);
    // GetAsset also sets the asset's key and tags by its position.
    for (unsigned i = 0; i < count; ++i)
        assets.push_back(pack.GetAsset(type, i, summaryOnly));
    return assets;
}

namespace {

CPtr<CBaseDo> FirstObjectCopy(const std::vector<CPtr<CBaseDo>>* objects)
{
    if (!objects || objects->empty() || !objects->front())
        return nullptr;
    // CAssetMaterial::SetObject takes the object itself, so a duplicate keeps the caller's object
    // out of the asset.
    return objects->front()->Duplicate(false);
}

} // namespace

CPtr<CAsset> CreateAsset(AssetType type, const std::vector<CPtr<CBaseDo>>* objects)
{
    switch (type) {
    case AssetType::Scrap: {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        if (objects)
            scrap->SetObjects(*objects, true);
        // The returned CPtr takes its own reference from the raw pointer before the local one is
        // destroyed; the count lives in the object.
        return scrap.get();
    }
    case AssetType::Background: {
        CPtr<CAssetBackground> background = MakePtr<CAssetBackground>();
        if (objects)
            background->SetObjects(*objects, true);
        return background.get();
    }
    case AssetType::Frame: {
        CPtr<CAssetFrame> frame = MakePtr<CAssetFrame>();
        const CPtr<CBaseDo> copy = FirstObjectCopy(objects);
        // Another kind of object is ignored, and the caller gets an empty frame rather than null.
        if (copy && dynamic_cast<CClipFrameDo*>(copy.get()))
            frame->SetFrame(copy);
        return frame.get();
    }
    case AssetType::Material: {
        CPtr<CAssetMaterial> material = MakePtr<CAssetMaterial>();
        if (const CPtr<CBaseDo> copy = FirstObjectCopy(objects))
            material->SetObject(copy);
        return material.get();
    }
    case AssetType::Letter: {
        CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>();
        if (objects)
            letter->SetObjects(*objects, true);
        return letter.get();
    }
    case AssetType::Layout: return MakePtr<CAssetLayout>().get();
    case AssetType::Effect: return MakePtr<CAssetEffect>().get();
    case AssetType::Brush: return MakePtr<CAssetBrush>().get();
    case AssetType::Palette: return MakePtr<CAssetPalette>().get();
    case AssetType::GraphicStyle: return MakePtr<AssetGraphicStyle>().get();
    case AssetType::Stencil: {
        CPtr<AssetStencil> stencil = MakePtr<AssetStencil>();
        if (const CPtr<CBaseDo> copy = FirstObjectCopy(objects))
            stencil->SetStencilFromObject(copy);
        return stencil.get();
    }
    default: return nullptr;
    }
}
