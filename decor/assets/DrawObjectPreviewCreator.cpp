/*
 * RenderPreview hands one object to the shared asset renderer, and CreateMipMap calls it once per
 * requested size before packing the results.
 */
#include "decor/assets/DrawObjectPreviewCreator.h"

#include "assets/AssetPreviewRendering.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/Verify.h"

namespace {

// The filter used when a size between two levels is asked of the mip map.
constexpr int kPreviewMipMapResample = 4;

} // namespace

CPtr<OrvexGDI::CLtBitmap> RenderPreview(CBaseDo* object, const CSize& size)
{
    if (!object || size.cx <= 0 || size.cy <= 0)
        return nullptr;
    return AssetRender::RenderObjectsPreview(size.cx, size.cy, {CPtr<CBaseDo>(object)}, false);
}

CPtr<OrvexGDI::MipMap> CreateMipMap(CBaseDo* object, const std::vector<CSize>& sizes)
{
    if (!object || sizes.empty())
        return nullptr;
    const CPtr<OrvexGDI::CLtBitmap> full = RenderPreview(object, sizes.front());
    std::vector<CPtr<OrvexGDI::CLtBitmap>> levels;
    for (size_t i = 1; i < sizes.size(); ++i)
        if (CPtr<OrvexGDI::CLtBitmap> picture = RenderPreview(object, sizes[i]))
            levels.push_back(std::move(picture));
    // The base picture is not in levels, hence the added one: three sizes need two levels. A
    // smaller picture that failed is left out, while a missing base gives no mip map.
    OC_VERIFY(full && levels.size() + 1 == sizes.size());
    if (!full)
        return nullptr;
    // With sizes ordered largest first, the last is the smallest.
    return MakePtr<OrvexGDI::MipMap>(full, levels, sizes.back(), kPreviewMipMapResample);
}
