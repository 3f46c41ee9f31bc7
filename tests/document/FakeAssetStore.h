#pragma once
// A document pack over a set of installed packs for the tests: the document pack's entries per kind and each
// installed pack's size by id (-1 for a pack that is not installed).
#include "document/UsedAssetKey.h"
#include "document/UsedAssetStore.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>

class FakeAssetStore : public UsedAssetStore {
public:
    explicit FakeAssetStore(std::map<QString, int> installed = {}) : packs(std::move(installed)) {}

    QStringList GetEntries(UsedAssetKind kind) const override
    {
        const auto found = entries.find(kind);
        return found == entries.end() ? QStringList() : found->second;
    }
    bool AddPhoto(const QString& path) override
    {
        entries[UsedAssetKind::Photo] << path;
        return true;
    }
    int GetPackAssetCount(const QString& packId, UsedAssetKind) const override
    {
        const auto found = packs.find(packId);
        return found == packs.end() ? -1 : found->second;
    }
    bool AddPackAssetCopy(const QString& packId, UsedAssetKind kind, int index) override
    {
        entries[kind] << UsedAssetKey{packId, index}.ToString();
        return true;
    }

    std::map<UsedAssetKind, QStringList> entries;
    std::map<QString, int> packs;
};
