/*
 * Reads, writes and marks the stored previews of assets, tests pictures for being fully
 * transparent, and builds mip maps. BuildAssetMipMap takes its sizes from AssetMipMapSizes, has
 * the caller's function draw each one, and marks the results so that they carry the same format
 * and encoding value as other previews.
 */
#include "assets/AssetPreview.h"

#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"

#include <QImage>

#include <algorithm>

namespace {

// The mip maps of assets resample between levels with the smooth filter.
constexpr int kAssetMipMapResample = 4;

} // namespace

void MarkAsAssetPreview(OrvexGDI::CLtBitmap& bitmap)
{
    bitmap.SetContainerFormat(OrvexGDI::ContainerFormat::JpegXR);
    bitmap.SetEncodingValue(kAssetPreviewEncodingValue);
}

CPtr<OrvexGDI::CLtBitmap> ReadAssetPreview(const IClassProperty* node)
{
    CPtr<OrvexGDI::CLtBitmap> preview = OrvexGDI::ReadEncodedBitmap(node, kAssetStoredPictureMaxSide);
    if (preview)
        preview->SetEncodingValue(kAssetPreviewEncodingValue);
    return preview;
}

void WriteAssetPreview(IClassProperty* node, const char* name, const OrvexGDI::CLtBitmap* preview)
{
    // Without a preview, a node that writes defaults still gets an empty child; other nodes are
    // left untouched.
    if (!node || (!preview && !node->WritesDefaults()))
        return;
    IClassProperty* child = node->PutChild(name);
    if (preview)
        OrvexGDI::WriteEncodedBitmap(child, *preview);
}

bool AssetPictureShowsNothing(const OrvexGDI::CLtBitmap& picture)
{
    const QImage image = picture.ToImage();
    // A picture that gives no image is not reported as blank, since nothing is known of its
    // pixels.
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb relies on 32-bit pixels. A single pixel with an alpha of even 1
        // makes the picture count as showing something and ends the search.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return false;
    }
    return true;
}

std::vector<CSize> AssetMipMapSizes()
{
    const CSize full(kAssetMipMapSide, kAssetMipMapSide);
    // The full size must stay first: BuildAssetMipMap takes the front as the main picture and the
    // rest as its levels.
    std::vector<CSize> sizes{full};
    for (const CSize& size : OrvexGDI::MipMap::CalculateRequiredSubMapSizes(
             full, CSize(kAssetMipMapSmallestSide, kAssetMipMapSmallestSide)))
        sizes.push_back(size);
    return sizes;
}

CPtr<OrvexGDI::MipMap> BuildAssetMipMap(const std::function<CPtr<OrvexGDI::CLtBitmap>(const CSize&)>& render)
{
    const std::vector<CSize> sizes = AssetMipMapSizes();
    CPtr<OrvexGDI::CLtBitmap> full = render(sizes.front());
    if (!full)
        return nullptr;
    MarkAsAssetPreview(*full);
    std::vector<CPtr<OrvexGDI::CLtBitmap>> levels;
    for (size_t i = 1; i < sizes.size(); ++i) {
        // A smaller size that fails to draw is left out and the mip map is still built; only the
        // full size is required.
        if (CPtr<OrvexGDI::CLtBitmap> level = render(sizes[i])) {
            MarkAsAssetPreview(*level);
            levels.push_back(std::move(level));
        }
    }
    return MakePtr<OrvexGDI::MipMap>(full, levels, CSize(kAssetMipMapSmallestSide, kAssetMipMapSmallestSide),
                                     kAssetMipMapResample);
}
