#pragma once
// CRemoteAssetPack: a pack the online catalogue offers but that is not installed: its name, tags, publication
// time, price, shop page and how many assets of each type it holds. It holds no assets (its tables stay empty);
// the grids show web previews in their place. Read from one "AssetPack" element of the online pack list.
#include "assets/AssetPack.h"

#include <QString>

class AssetPackDesigner;
class IClassProperty;

class CRemoteAssetPack : public AssetPack {
public:
    explicit CRemoteAssetPack(AssetPackDesigner* designer);

    // Reads the catalogue element. True only when "name", "tags", "timestamp", "id", "cost" and "baseUrl" were
    // all there, the name can stand in a path and an address, and the numbers read; the counts are optional.
    bool ReadCatalogueEntry(IClassProperty* node);

    // A catalogue time: day first, as in "31/12/2010 10:00:00" (English, United Kingdom), local time. The epoch
    // for a year before 1900; none when the text does not read.
    static std::optional<QDateTime> ParseCatalogueTime(const QString& text);

    AssetPackDesigner* GetDesigner() const { return m_designer; }
    quint32 GetId() const { return m_id; }
    quint32 GetCost() const { return m_cost; }
    bool IsFree() const { return m_cost == 0; }
    const QString& GetBaseUrl() const { return m_baseUrl; }
    // The count the catalogue gives for the type; 0 for photos and effects, which it never counts.
    quint32 GetCatalogueCount(AssetType type) const;
    quint32 GetSwatchCount() const { return m_swatchCount; }
    // The name, a blank and "[Shop]" for a pack with a price, "[Free]" otherwise.
    QString GetLabel() const;

    // AssetPack
    bool IsRemote() const override { return true; }
    CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool useStored) override;
    // The web preview at the size the service chooses.
    CPtr<OrvexGDI::CLtBitmap> GetPackPreview() override;

private:
    AssetPackDesigner* m_designer;
    quint32 m_id = 0;
    quint32 m_cost = 0;
    QString m_baseUrl;
    quint32 m_backgroundCount = 0;
    quint32 m_brushCount = 0;
    quint32 m_graphicStyleCount = 0;
    quint32 m_frameCount = 0;
    quint32 m_layoutCount = 0;
    quint32 m_letterCount = 0;
    quint32 m_materialCount = 0;
    quint32 m_paletteCount = 0;
    quint32 m_scrapCount = 0;
    quint32 m_swatchCount = 0;
    quint32 m_stencilCount = 0;
};
