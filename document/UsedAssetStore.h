#pragma once
// What the used-asset lists need of the document's asset pack and of the installed content packs. The
// document's asset subsystem implements it.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IClassProperty;

// The eleven kinds of assets a project lists, in the order the lists are written and read.
enum class UsedAssetKind { Photo, Letter, Scrap, Frame, Material, Background, Layout, Stencil, GraphicStyle, Palette,
                           Brush };

class UsedAssetStore {
public:
    virtual ~UsedAssetStore() = default;

    // The document pack's assets of a kind, first to last, as entries: the file path of each photo (photos
    // without one left out), the key of every other asset.
    virtual QStringList GetEntries(UsedAssetKind kind) const = 0;
    // Adds a photo asset made from a file to the document pack and asks it once for its preview; false when the
    // table refuses it.
    virtual bool AddPhoto(const QString& path) = 0;
    // The number of assets of a kind in an installed pack; -1 when no pack of that id is installed.
    virtual int GetPackAssetCount(const QString& packId, UsedAssetKind kind) const = 0;
    // Adds a copy of that pack asset (keeping its key) to the document pack; false when refused.
    virtual bool AddPackAssetCopy(const QString& packId, UsedAssetKind kind, int index) = 0;
    // Lets the memory manager run between entries.
    virtual void ManageMemory() {}
    // Assets made in the project itself have no pack to be found in again: the store writes their content into
    // the project's "document" node and reads it back from there.
    virtual void WriteOwnAssets(IClassProperty* /*documentNode*/) const {}
    virtual void ReadOwnAssets(IClassProperty* /*documentNode*/) {}

    // The changed mark: the pack was edited in the content-pack manager and those edits are not saved yet.
    bool HasChangedMark() const { return m_changedMark; }
    void SetChangedMark(bool changed) { m_changedMark = changed; }

private:
    bool m_changedMark = false;
};

// What each document is made with: the asset subsystem installs its document pack; until then (and after an
// empty factory is installed) a store that holds nothing and keeps every entry as read.
using UsedAssetStoreFactory = std::function<std::unique_ptr<UsedAssetStore>()>;
void SetUsedAssetStoreFactory(UsedAssetStoreFactory factory);
std::unique_ptr<UsedAssetStore> MakeUsedAssetStore();
