#pragma once
// AssetPackDesigner: one designer (publisher) of the online pack list, with the packs of theirs the catalogue
// offers, in document order.
#include "platform/win/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CRemoteAssetPack;
class IClassProperty;

class AssetPackDesigner {
public:
    AssetPackDesigner();
    ~AssetPackDesigner();
    AssetPackDesigner(const AssetPackDesigner&) = delete;
    AssetPackDesigner& operator=(const AssetPackDesigner&) = delete;

    // Reads the "Designer" element: true when "name", "logoText", "logoUrl" and "shopUrl" were there, and only
    // then are its "AssetPack" children read (those that do not read are left out).
    bool SetProperties(IClassProperty* node);

    // The designers of an online pack list whose records read, in document order.
    static std::vector<std::shared_ptr<AssetPackDesigner>> ReadPackList(IClassProperty* root);

    const QString& GetName() const { return m_name; }
    const QString& GetLogoText() const { return m_logoText; }
    const QString& GetLogoUrl() const { return m_logoUrl; }
    const QString& GetShopUrl() const { return m_shopUrl; }
    // "logoTextColour" (hexadecimal RRGGBB) with red in the low byte; 0 when absent or unreadable.
    COLORREF GetLogoTextColour() const { return m_logoTextColour; }
    bool IsVisible() const { return m_visible; }
    const std::vector<std::shared_ptr<CRemoteAssetPack>>& GetPacks() const { return m_packs; }

private:
    QString m_name;
    QString m_logoText;
    QString m_logoUrl;
    QString m_shopUrl;
    COLORREF m_logoTextColour = 0;
    bool m_visible = true;
    std::vector<std::shared_ptr<CRemoteAssetPack>> m_packs;
};
