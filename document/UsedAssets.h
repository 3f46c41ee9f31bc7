#pragma once
// CUsedAssets: the lists in a project's "document" node that name where each asset of the document's asset pack
// came from ("PhotosUsed", "LettersUsed", ...), written from the document pack and read back into it. Entries of
// content packs that are not installed when the project is read are kept and written again, so that a project
// opened while a pack is missing does not forget that pack's assets at its next save.
#include "document/UsedAssetStore.h"

#include <QStringList>

#include <array>

class IClassProperty;

class CUsedAssets {
public:
    static constexpr int kKindCount = 11;

    // The list's key of a kind ("PhotosUsed" ...).
    static const char* GetListKey(UsedAssetKind kind);
    // A photo entry is used only when it names a regular file on a local disk by its full path.
    static bool IsUsablePhotoPath(const QString& path);

    // Writes the eleven lists: the document pack's entries, then those kept for packs that were missing. A list
    // without entries is written only when the node writes every value.
    void Write(IClassProperty* documentNode, const UsedAssetStore& store) const;
    // Refills the document pack from the lists. Photos whose file is not there and entries that are malformed or
    // out of range are dropped; entries of packs that are not installed are kept.
    void Read(IClassProperty* documentNode, UsedAssetStore& store);

    // Entries kept for packs that were not installed.
    const QStringList& GetKeptEntries(UsedAssetKind kind) const { return m_kept[static_cast<int>(kind)]; }

private:
    void ReadEntry(UsedAssetKind kind, const QString& entry, UsedAssetStore& store);

    std::array<QStringList, kKindCount> m_kept;
};
