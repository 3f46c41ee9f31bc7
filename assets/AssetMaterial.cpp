/*
 * Leaves storing and reading to the single-object base: without an object the constructor sets no
 * content, and copying passes the preview on as a clone.
 */
#include "assets/AssetMaterial.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetMaterial, "CAssetMaterial")

CAssetMaterial::CAssetMaterial(const CPtr<CBaseDo>& object) : CSingleObjectAsset("Object", true)
{
    if (object)
        SetContent(object);
}

CAssetMaterial::CAssetMaterial(const CAssetMaterial& other)
    : Kernel::CRefCount(), CSingleObjectAsset(other, PreviewCopy::Clone)
{
}

CAssetMaterial::~CAssetMaterial() = default;
