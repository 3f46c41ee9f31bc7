/*
 * Finds a brush asset by walking the table in order, so a search may build the brush of each asset
 * it passes.
 */
#include "assets/AssetBrushTable.h"

#include "platform/common/OCCryptoObject.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Stroke_Brush.h"

#include <limits>

OC_IMPLEMENT_DYNCREATE(CAssetBrushTable, "CAssetBrushTable")

int CAssetBrushTable::FindBrushById(const OCCryptoID& id)
{
    int position = 0;
    for (const CPtr<CAssetBrush>& asset : *this) {
        const CPtr<OrvexGDI::CStroke_Brush> brush = asset->GetBrush();
        if (brush && brush->GetID() == id)
            return position;
        // Stops before the counter would overflow.
        if (position == std::numeric_limits<int>::max())
            break;
        ++position;
    }
    return -1;
}
