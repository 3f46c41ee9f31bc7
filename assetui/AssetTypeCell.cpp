#include "assetui/AssetTypeCell.h"

#include "assets/AssetType.h"

#include <map>

CAssetTypeCell::CAssetTypeCell(int assetType)
    : CBitmapCell(GetAssetTypePluralName(static_cast<AssetType>(assetType))), m_assetType(assetType)
{
    SetData(static_cast<quintptr>(assetType));
}

QString CAssetTypeCell::PictureName(int assetType)
{
    static const std::map<int, const char*> pictures = {
        {1, "Assets/Scrap.png"},    {2, "Assets/Background.png"}, {3, "Assets/Frame.png"},
        {4, "Assets/Material.png"}, {5, "Assets/Letter.png"},     {6, "Assets/Layout.png"},
        {8, "Assets/Brush.png"},    {9, "Assets/Palette.png"},    {10, "Assets/Graphic Style.png"},
        {11, "Assets/Stencil.png"},
    };
    const auto found = pictures.find(assetType);
    return found == pictures.end() ? QString() : QString::fromLatin1(found->second);
}
