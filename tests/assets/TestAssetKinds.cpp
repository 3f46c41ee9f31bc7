/*
 * Registers the test asset classes with the object factory and builds a uniform mip map on
 * request, counting builds only when there is content.
 */
#include "TestAssetKinds.h"

#include "assets/AssetPreview.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CTestAssetA, "CTestAssetA")
OC_IMPLEMENT_DYNCREATE(CTestAssetB, "CTestAssetB")
OC_IMPLEMENT_DYNCREATE(CTestAssetTable, "CTestAssetTable")

CPtr<OrvexGDI::MipMap> CTestAssetA::GetMipMap()
{
    if (!hasContent)
        return nullptr;
    ++mipMapsBuilt;
    return BuildAssetMipMap([](const CSize& size) {
        CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::CreateNoFill(size, 32);
        // Four bytes a pixel, each 0x80, so alpha is half as well.
        for (int y = 0; y < size.cy; ++y)
            std::fill_n(bitmap->GetRowData(y), size.cx * 4, std::uint8_t(0x80));
        return bitmap;
    });
}
