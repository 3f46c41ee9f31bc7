/*
 * Turns an asset type into its display name, fixed name or pack entry through one table that a
 * single bounds-checked lookup indexes by the type's number. Display names go through the string
 * table, while the other two are literals that stay the same whatever the resources say.
 */
#include "assets/AssetType.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <array>

namespace {

struct AssetTypeNames {
    unsigned singularId;
    unsigned pluralId;
    const char* fixedName;
    const char* packEntry;
};

// Rows stand in the order of the AssetType values, since the number is the index: Frame is 3 and
// takes the fourth row. A new type needs its row at the matching place.
constexpr std::array<AssetTypeNames, 12> kAssetTypeNames{{
    {50087, 50098, "Photo", "photos"},
    {50088, 50099, "Scrap", "scraps"},
    {50089, 50100, "Background", "backgrounds"},
    {50090, 50101, "Frame", "frames"},
    {50091, 50102, "Material", "materials"},
    {50092, 50103, "Letter", "letters"},
    {50093, 50104, "Layout", "layouts"},
    {50094, 50105, "Effect", "effects"},
    {50095, 50106, "Brush", "brushes"},
    {50096, 50107, "Palette", "palettes"},
    {50097, 50108, "Graphic Style", "GraphicStyles"},
    {2234, 2236, "Stencil/Punch", "Stencils"},
}};

const AssetTypeNames* NamesOfAssetType(AssetType type)
{
    // AssetType::All is 12, one past the last row, so it gives null here.
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kAssetTypeNames.size()))
        return nullptr;
    return &kAssetTypeNames[static_cast<size_t>(index)];
}

} // namespace

QString GetAssetTypeName(AssetType type, bool plural)
{
    const AssetTypeNames* names = NamesOfAssetType(type);
    if (!OC_VERIFY(names))
        return {};
    return LoadResString(plural ? names->pluralId : names->singularId);
}

QString GetAssetTypeFixedName(AssetType type)
{
    const AssetTypeNames* names = NamesOfAssetType(type);
    return names ? QString::fromLatin1(names->fixedName) : QString();
}

QString GetAssetTypePackEntry(AssetType type)
{
    const AssetTypeNames* names = NamesOfAssetType(type);
    return names ? QString::fromLatin1(names->packEntry) : QString();
}
