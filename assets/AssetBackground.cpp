/*
 * Registers the background asset for creation by class name and makes its copies duplicate the
 * objects instead of sharing them.
 */
#include "assets/AssetBackground.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetBackground, "CAssetBackground")

CAssetBackground::CAssetBackground() = default;

CAssetBackground::CAssetBackground(const CAssetBackground& other)
    : Kernel::CRefCount(), CObjectListAsset(other, ObjectCopy::Duplicate)
{
}

CAssetBackground::~CAssetBackground() = default;
