#pragma once
// The font map new documents start with: which installed faces stand in for missing fonts, kept in the user's
// settings ("Object Defaults" / "Font Map") by Save Settings.
#include "platform/kernel/Ptr.h"

class OCFontMap;
class OCRegistry;

// A new map holding the stored one; empty when none is stored or what is stored is not a font map.
// registry null: the user's settings.
CPtr<OCFontMap> LoadDefaultFontMap(OCRegistry* registry = nullptr);
// Stores map as the default; false when it could not be written.
bool SaveDefaultFontMap(const OCFontMap& map, OCRegistry* registry = nullptr);
