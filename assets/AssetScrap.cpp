/*
 * Adds to the object-list asset a registered class name and copying by ObjectCopy::Share; the rest
 * is inherited.
 */
#include "assets/AssetScrap.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetScrap, "CAssetScrap")

CAssetScrap::CAssetScrap() = default;

CAssetScrap::CAssetScrap(const CAssetScrap& other) : Kernel::CRefCount(), CObjectListAsset(other, ObjectCopy::Share)
{
}

CAssetScrap::~CAssetScrap() = default;
