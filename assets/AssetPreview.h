#pragma once
// How asset previews are kept: 100 x 100 pictures stored as JPEG XR, and mip maps from 256 x 256 down to
// 64 x 64. A stored picture is read only when it is PNG or JPEG XR and at most 1024 x 1024.
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <functional>
#include <vector>

class IClassProperty;
namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

constexpr int kAssetPreviewSide = 100;
constexpr int kAssetMipMapSide = 256;
constexpr int kAssetMipMapSmallestSide = 64;
// The JPEG XR quality asset previews are stored at.
constexpr int kAssetPreviewEncodingValue = 30;
// Stored previews and mip-map levels larger than this on a side are refused.
constexpr int kAssetStoredPictureMaxSide = 1024;

// Marks the picture for storage as an asset preview (JPEG XR at the previews' quality).
void MarkAsAssetPreview(OrvexGDI::CLtBitmap& bitmap);
// The preview stored in node (a retained "Preview" sub-tree); null for no node or no acceptable picture.
CPtr<OrvexGDI::CLtBitmap> ReadAssetPreview(const IClassProperty* node);
// Adds the child name holding the preview when there is one, or an empty child when the node writes every
// value.
void WriteAssetPreview(IClassProperty* node, const char* name, const OrvexGDI::CLtBitmap* preview);

// Every pixel fully transparent: what an asset with nothing to draw renders. Such a picture is drawn again from the
// content, exactly as it was, whenever it is asked for, so it is not stored.
bool AssetPictureShowsNothing(const OrvexGDI::CLtBitmap& picture);

// 256 x 256, then the sub-map sizes down to 64 x 64, in that order.
std::vector<CSize> AssetMipMapSizes();
// The mip map of the pictures render gives at each of AssetMipMapSizes; null when the full-size one fails.
// Levels that fail are left out.
CPtr<OrvexGDI::MipMap> BuildAssetMipMap(const std::function<CPtr<OrvexGDI::CLtBitmap>(const CSize&)>& render);
