/*
 * Keeps a document's gathered assets and converts them to and from what the project stores. Assets
 * taken from packs are listed by origin key and photos by link, while graphic styles without an
 * origin key are written whole. Additions pass through the adoption hooks, which turn an asset's
 * key into its origin key, and that origin key later decides which of the two ways a style is
 * saved. Copies from installed packs are made under the source pack's lock.
 */
#include "assets/DocumentAssetPack.h"

#include "assets/Asset.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetRetainedContent.h"
#include "platform/gdi/LtBitmap.h"
#include "assets/ContentAssetTables.h"
#include "document/VantilDoc.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/MemoryManager.h"

#include <vector>

OC_IMPLEMENT_DYNCREATE(DocumentAssetPack, "DocumentAssetPack")

namespace {

// The key must be copied before it is cleared. An earlier origin key is overwritten even by an
// empty key, so an asset that arrives without a key ends up without an origin.
void AdoptDocumentAsset(CAsset* asset)
{
    if (!asset)
        return;
    asset->SetOriginKey(asset->GetKey().trimmed());
    asset->SetKey(QString());
}

// Every document is made with a pack of its own.
const bool s_documentAssetPackInstalled = [] {
    // Runs during static initialisation, and the flag exists only to trigger it. Each call of the
    // factory hands a new pack to the caller.
    SetUsedAssetStoreFactory([] { return std::unique_ptr<UsedAssetStore>(std::make_unique<DocumentAssetPack>()); });
    return true;
}();

} // namespace

void DocumentAssetPack::OnAssetAdded(CAsset* asset) { AdoptDocumentAsset(asset); }

void DocumentAssetPack::OnAssetInserted(CAsset* asset, std::uint64_t) { AdoptDocumentAsset(asset); }

// Giving every item an origin key also changes how styles are saved: one made in the project is
// from then on listed by GetEntries and passed over by WriteOwnAssets.
void DocumentAssetPack::TieToSavedPack(const QString& name)
{
    SetName(name);
    // Held for the whole walk, because the positions written into the keys must match the order of
    // the saved tables.
    const AssetPackLock lock(this);
    // Starts at Scrap, leaving out photos, which the project records by path rather than by key.
    for (int type = static_cast<int>(AssetType::Scrap); type <= static_cast<int>(AssetType::Stencil); ++type) {
        const auto assetType = static_cast<AssetType>(type);
        const unsigned count = GetAssetCount(assetType);
        for (unsigned i = 0; i < count; ++i) {
            if (const CPtr<CAsset> asset = GetAsset(assetType, i, false))
                asset->SetOriginKey(QStringLiteral("%1|%2").arg(name).arg(i));
        }
    }
}

AssetType DocumentAssetPack::ToAssetType(UsedAssetKind kind)
{
    switch (kind) {
    case UsedAssetKind::Photo: return AssetType::Photo;
    case UsedAssetKind::Letter: return AssetType::Letter;
    case UsedAssetKind::Scrap: return AssetType::Scrap;
    case UsedAssetKind::Frame: return AssetType::Frame;
    case UsedAssetKind::Material: return AssetType::Material;
    case UsedAssetKind::Background: return AssetType::Background;
    case UsedAssetKind::Layout: return AssetType::Layout;
    case UsedAssetKind::Stencil: return AssetType::Stencil;
    case UsedAssetKind::GraphicStyle: return AssetType::GraphicStyle;
    case UsedAssetKind::Palette: return AssetType::Palette;
    case UsedAssetKind::Brush: return AssetType::Brush;
    }
    // Reached only by a value outside the listed kinds.
    return AssetType::All;
}

QStringList DocumentAssetPack::GetEntries(UsedAssetKind kind) const
{
    QStringList entries;
    auto& self = const_cast<DocumentAssetPack&>(*this);
    if (kind == UsedAssetKind::Photo) {
        // Peeking does not demand a table: without one the list is simply empty.
        if (const CAssetPhotoTable* photos = PeekTable<AssetType::Photo>()) {
            for (const CPtr<CAssetPhoto>& photo : *photos) {
                // A photo without a link is left out, so an entry's position can differ from the
                // photo's position in the table.
                if (!photo->GetLink().isEmpty())
                    entries << photo->GetLink();
            }
        }
        return entries;
    }
    // A document pack never reads: a missing table is made empty and the walk reads nothing.
    const AssetType type = ToAssetType(kind);
    const unsigned count = self.GetAssetCount(type);
    for (unsigned i = 0; i < count; ++i) {
        const CPtr<CAsset> asset = self.GetAsset(type, i, true);
        // A style made in the project comes from no pack; it is written whole (WriteOwnAssets).
        if (asset && !(type == AssetType::GraphicStyle && asset->GetOriginKey().isEmpty()))
            entries << asset->GetOriginKey();
    }
    return entries;
}

void DocumentAssetPack::WriteOwnAssets(IClassProperty* documentNode) const
{
    auto& self = const_cast<DocumentAssetPack&>(*this);
    const unsigned count = self.GetAssetCount(AssetType::GraphicStyle);
    IClassProperty* list = nullptr;
    for (unsigned i = 0; i < count; ++i) {
        const CPtr<CAsset> asset = self.GetAsset(AssetType::GraphicStyle, i, false);
        auto* style = dynamic_cast<AssetGraphicStyle*>(asset.get());
        // The origin key test mirrors the one in GetEntries, so no style is saved both ways. A
        // style without a style object is not written here.
        if (!style || !style->GetOriginKey().isEmpty() || !style->GetStyleObject())
            continue;
        // The list is made at the first style that qualifies, so a project without any gets no
        // empty child, and ReadOwnAssets then returns at once.
        if (!list)
            list = documentNode->PutChild(kOwnStylesKey);
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(style, style->GetRuntimeClassName());
    }
}

void DocumentAssetPack::ReadOwnAssets(IClassProperty* documentNode)
{
    IClassProperty* list = documentNode ? documentNode->GetChild(kOwnStylesKey) : nullptr;
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        // The object is created from the class name stored with the item, so it may turn out to be
        // something other than a graphic style and has to be checked.
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool made = item && item->CreateObject(handler, error);
        auto* style = dynamic_cast<AssetGraphicStyle*>(handler);
        if (!made || !style) {
            // A bad item is reported and skipped, and the rest are still read. When creation gave
            // no error number, the unknown class code is reported instead.
            if (handler)
                item->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
            continue;
        }
        const CPtr<CAsset> asset(style);
        // Only a style that reads is kept: one that does not would be an empty cell.
        if (style->GetStyleObject())
            AddAsset(AssetType::GraphicStyle, asset);
    }
}

bool DocumentAssetPack::AddPhoto(const QString& path)
{
    CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    // The table compares pointers, not paths, so the same path given twice makes two photos.
    if (!GetPhotoTable(false)->Add(photo))
        return false;
    photo->GetPreviewBitmap();
    return true;
}

int DocumentAssetPack::GetPackAssetCount(const QString& packId, UsedAssetKind kind) const
{
    AssetPack* pack = AssetPackManager::GetInstance().FindPack(packId);
    // Returning -1 tells an unknown pack apart from a known one that has 0 assets of the kind.
    if (!pack)
        return -1;
    const AssetPackLock guard(pack);
    return static_cast<int>(pack->GetAssetCount(ToAssetType(kind)));
}

bool DocumentAssetPack::AddPackAssetCopy(const QString& packId, UsedAssetKind kind, int index)
{
    AssetPack* pack = AssetPackManager::GetInstance().FindPack(packId);
    if (!pack || index < 0)
        return false;
    const AssetType type = ToAssetType(kind);
    // Declared outside the block so that the clone outlives the source pack's lock, which is
    // released before this pack is changed.
    CPtr<CAsset> copy;
    {
        const AssetPackLock guard(pack);
        if (const CPtr<CAsset> asset = pack->GetAsset(type, static_cast<size_t>(index), false))
            copy = CPtr<CAsset>(asset->Clone());
    }
    // Adoption on entry makes the clone's key its origin key. A position with no asset leaves the
    // copy null and gives false.
    return copy && AddAsset(type, copy);
}

void DocumentAssetPack::ManageMemory() { MemoryManager::GetInstance().ManageMemory(); }

DocumentAssetPack* GetDocumentAssetPack(const CVantilDoc& document)
{
    return dynamic_cast<DocumentAssetPack*>(&document.GetUsedAssetStore());
}
