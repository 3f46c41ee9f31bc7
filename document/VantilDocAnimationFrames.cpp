// The area an animation document's frames are exported from.
#include "document/VantilDoc.h"

#include "document/Spread.h"
#include "platform/win/Rect.h"

CRect CVantilDoc::GetAnimationArea() const
{
    CRect area;
    for (int i = 0; i < GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = GetSpread(i);
        if (!spread || spread->IsMasterSpread())
            continue;
        area = UnionOf(area, spread->GetPagesRect());
    }
    return area;
}
