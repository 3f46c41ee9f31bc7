/*
 * Sets up the single-object base under the name "Frame" and has copies share its preview.
 */
#include "assets/AssetFrame.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CAssetFrame, "CAssetFrame")

CAssetFrame::CAssetFrame() : CSingleObjectAsset("Frame", false) {}

CAssetFrame::CAssetFrame(const CAssetFrame& other) : Kernel::CRefCount(), CSingleObjectAsset(other, PreviewCopy::Share)
{
}

CAssetFrame::~CAssetFrame() = default;
