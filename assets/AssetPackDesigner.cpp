#include "assets/AssetPackDesigner.h"

#include "assets/RemoteAssetPack.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QRegularExpression>

namespace {

bool ReadDesignerText(IClassProperty* node, const char* name, QString& text)
{
    CVariant value;
    if (!node->GetValue(name, value))
        return false;
    text = value.ToString();
    return true;
}

// "RRGGBB" (a leading "#" allowed) as a COLORREF; 0 when it is not six hexadecimal digits.
COLORREF ParseLogoColour(const QString& text)
{
    static const QRegularExpression kHexColour(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = kHexColour.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    const uint rgb = match.captured(1).toUInt(nullptr, 16);
    return RGB(BYTE((rgb >> 16) & 0xFF), BYTE((rgb >> 8) & 0xFF), BYTE(rgb & 0xFF));
}

} // namespace

AssetPackDesigner::AssetPackDesigner() = default;
AssetPackDesigner::~AssetPackDesigner() = default;

bool AssetPackDesigner::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool hasName = ReadDesignerText(node, "name", m_name);
    const bool hasLogoText = ReadDesignerText(node, "logoText", m_logoText);
    const bool hasLogoUrl = ReadDesignerText(node, "logoUrl", m_logoUrl);
    const bool hasShopUrl = ReadDesignerText(node, "shopUrl", m_shopUrl);
    QString colour;
    m_logoTextColour = ReadDesignerText(node, "logoTextColour", colour) ? ParseLogoColour(colour) : 0;
    QString visible;
    m_visible = !ReadDesignerText(node, "visible", visible)
                || !(visible.trimmed() == QLatin1String("0")
                     || visible.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    if (!(hasName && hasLogoText && hasLogoUrl && hasShopUrl))
        return false;
    std::vector<IClassProperty*> entries;
    node->GetItems("AssetPack", entries);
    for (IClassProperty* entry : entries) {
        auto pack = std::make_shared<CRemoteAssetPack>(this);
        if (pack->ReadCatalogueEntry(entry))
            m_packs.push_back(std::move(pack));
    }
    return true;
}

std::vector<std::shared_ptr<AssetPackDesigner>> AssetPackDesigner::ReadPackList(IClassProperty* root)
{
    std::vector<std::shared_ptr<AssetPackDesigner>> designers;
    if (!root)
        return designers;
    std::vector<IClassProperty*> elements;
    root->GetItems("Designer", elements);
    for (IClassProperty* element : elements) {
        auto designer = std::make_shared<AssetPackDesigner>();
        if (designer->SetProperties(element))
            designers.push_back(std::move(designer));
    }
    return designers;
}
