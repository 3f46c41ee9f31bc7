#pragma once
// DocumentAssetPack: the pack every document owns, holding the assets gathered for the project. It has no file:
// its tables live in memory and are never released, and the project records its assets as the keys they came
// from (and photos as their file paths), from which the pack is built again when the project is read. Every
// asset that enters a table is adopted: its key becomes its origin key and the key is cleared, so it stays "the
// same asset" as the installed one it was copied from.
#include "assets/AssetPack.h"
#include "document/UsedAssetStore.h"

class CVantilDoc;

class DocumentAssetPack : public AssetPack, public UsedAssetStore {
    OC_DECLARE_DYNCREATE()
public:
    DocumentAssetPack() = default;

    bool CanReleaseTables() const override { return false; }
    void OnAssetAdded(CAsset* asset) override;
    void OnAssetInserted(CAsset* asset, std::uint64_t index) override;
    // The Modified flag is the document's mark of pack edits not saved as a pack.
    bool IsModified() const override { return HasChangedMark(); }
    void SetModified(bool modified) override { SetChangedMark(modified); }

    // What the document's used-asset lists read and write.
    QStringList GetEntries(UsedAssetKind kind) const override;
    bool AddPhoto(const QString& path) override;
    int GetPackAssetCount(const QString& packId, UsedAssetKind kind) const override;
    bool AddPackAssetCopy(const QString& packId, UsedAssetKind kind, int index) override;
    void ManageMemory() override;
    // The graphic styles made in the project (no origin key) go whole into the list "GraphicStylesMade" and
    // come back from it after the styles of installed packs.
    void WriteOwnAssets(IClassProperty* documentNode) const override;
    void ReadOwnAssets(IClassProperty* documentNode) override;
    static constexpr const char* kOwnStylesKey = "GraphicStylesMade";

    // After the pack was saved as the Bravane of that name: the pack takes the name, and each item becomes the
    // saved Bravane's item at its position (its origin key "<name>|<position>"), so that the project refers to
    // the saved Bravane from now on.
    void TieToSavedPack(const QString& name);

    static AssetType ToAssetType(UsedAssetKind kind);
};

// The document's pack; null for a document that holds another kind of store.
DocumentAssetPack* GetDocumentAssetPack(const CVantilDoc& document);
