#pragma once
// Spreads and layers stored as lists apart from a document (in content packs): one ITEM_TAG child per element,
// each created by its class name. Items of any other class are left out, never cast.
#include "platform/kernel/Ptr.h"

#include <vector>

class CLayer;
class CSpread;
class IClassProperty;

// Replaces spreads by the spreads of the list node, each with its layers linked back to it. False without a node.
bool ReadSpreadArrayProperty(const IClassProperty* node, std::vector<CPtr<CSpread>>& spreads);
// Replaces layers by the layers of the list node. False without a node.
bool ReadLayerArrayProperty(const IClassProperty* node, std::vector<CPtr<CLayer>>& layers);
// Writes the spreads as items of the list node.
void WriteSpreadArrayProperty(IClassProperty* node, const std::vector<CPtr<CSpread>>& spreads);
