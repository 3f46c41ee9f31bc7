/*
 * Moves the asset lists between a project's property nodes and the asset store, one list per kind.
 * Read loads photos by path, copies pack assets from installed packs, and puts entries of absent
 * packs into m_kept. Write appends m_kept to the store's own entries, which is how those entries
 * survive a load and save. The numeric value of the kind ties together the key names, the kept
 * lists and the loops.
 */
#include "document/UsedAssets.h"

#include "document/UsedAssetKey.h"
#include "platform/kernel/IClassProperty.h"

#include <QFileInfo>

#include <vector>

namespace {

// Indexed by the enum's value, so the order must match UsedAssetKind; swapping two names would
// read one kind's entries as another's.
constexpr std::array<const char*, CUsedAssets::kKindCount> kListKeys = {
    "PhotosUsed", "LettersUsed", "ScrapsUsed", "FramesUsed", "MaterialsUsed", "BackgroundsUsed",
    "LayoutsUsed", "StencilsUsed", "GraphicStylesUsed", "PalettesUsed", "BrushesUsed"};

UsedAssetKind KindAt(int i)
{
    return static_cast<UsedAssetKind>(i);
}

QStringList ReadStringList(IClassProperty* list)
{
    QStringList entries;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        QString text;
        // A null or unreadable item is skipped and the rest of the list is still read.
        if (item && item->ReadClass(text))
            entries << text;
    }
    return entries;
}

} // namespace

const char* CUsedAssets::GetListKey(UsedAssetKind kind)
{
    return kListKeys[static_cast<int>(kind)];
}

bool CUsedAssets::IsUsablePhotoPath(const QString& path)
{
    const QFileInfo file(path);
    // QFileInfo::isFile is false for folders, devices, pipes and sockets; relative names and addresses are
    // refused before anything touches them.
    return !path.isEmpty() && file.isAbsolute() && !path.contains(QLatin1String("://")) && file.isFile();
}

void CUsedAssets::Write(IClassProperty* documentNode, const UsedAssetStore& store) const
{
    if (!documentNode)
        return;
    for (int i = 0; i < kKindCount; ++i) {
        const QStringList entries = store.GetEntries(KindAt(i)) + m_kept[i];
        // Kept entries count here as well, so a list holding nothing but those of missing packs is
        // still written.
        if (entries.isEmpty() && !documentNode->WritesDefaults())
            continue;
        IClassProperty* list = documentNode->PutChild(kListKeys[i]);
        for (const QString& entry : entries)
            list->PutChild(IClassProperty::ITEM_TAG)->WriteClass(entry);
    }
    store.WriteOwnAssets(documentNode);
}

void CUsedAssets::Read(IClassProperty* documentNode, UsedAssetStore& store)
{
    // Cleared before the null check, so entries kept from an earlier read cannot leak into the
    // next project even when it has no node.
    for (QStringList& kept : m_kept)
        kept.clear();
    if (!documentNode)
        return;
    for (int i = 0; i < kKindCount; ++i) {
        IClassProperty* list = documentNode->GetChild(kListKeys[i]);
        if (!list)
            continue;
        for (const QString& entry : ReadStringList(list))
            ReadEntry(KindAt(i), entry, store);
    }
    store.ReadOwnAssets(documentNode);
}

void CUsedAssets::ReadEntry(UsedAssetKind kind, const QString& entry, UsedAssetStore& store)
{
    if (kind == UsedAssetKind::Photo) {
        if (!IsUsablePhotoPath(entry))
            return;
        // The result is not used: a photo the store refuses is dropped and reading goes on.
        store.AddPhoto(entry);
        store.ManageMemory();
        return;
    }
    const std::optional<UsedAssetKey> key = UsedAssetKey::Parse(entry);
    if (key) {
        // With a count of 3, index 2 is copied and index 3 is dropped; -1 keeps the entry's text.
        // An installed pack with a count of 0 drops the entry instead of keeping it.
        const int count = store.GetPackAssetCount(key->packId, kind);
        if (count < 0)
            m_kept[static_cast<int>(kind)] << entry;   // the pack may be installed again
        else if (key->index < count)
            store.AddPackAssetCopy(key->packId, kind, key->index);
    }
    store.ManageMemory();
}
