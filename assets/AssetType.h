#pragma once
// The number of an asset class, shared by packs, tables, hints, lookups and the recent-assets store, with the
// names each kind goes by.
#include <QString>

enum class AssetType : int {
    Photo = 0,
    Scrap = 1,
    Background = 2,
    Frame = 3,
    Material = 4,
    Letter = 5,
    Layout = 6,
    Effect = 7,
    Brush = 8,
    Palette = 9,
    GraphicStyle = 10,
    Stencil = 11,
    // Every type, where a hint names one.
    All = 12,
};

// The singular or plural display name from the string table; a failed check and "" for any other number.
QString GetAssetTypeName(AssetType type, bool plural);
inline QString GetAssetTypeSingularName(AssetType type) { return GetAssetTypeName(type, false); }
inline QString GetAssetTypePluralName(AssetType type) { return GetAssetTypeName(type, true); }
// The fixed name used in cache paths, download addresses, tag documents and the recent-assets file ("Photo",
// "Scrap", ... "Stencil/Punch"); "" for any other number.
QString GetAssetTypeFixedName(AssetType type);
// The pack entry that holds the table of the type ("photos", ... "Stencils"); "" for any other number.
QString GetAssetTypePackEntry(AssetType type);
