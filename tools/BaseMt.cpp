#include "tools/BaseMt.h"

#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>

void CBaseMt::OnMouseWheel(UINT flags, const CPoint& point, float delta)
{
    CVantilView* view = GetView();
    if (!view || delta == 0.0f)
        return;
    if (flags & MK_CONTROL) {
        const int percent = delta > 0 ? view->NextZoomIn() : view->NextZoomOut();
        const CPoint anchor = view->ClientToPaper(point);
        view->SetZoom(percent, 100, &anchor);
        return;
    }
    const CSize client = view->GetClientSize();
    const bool across = (flags & MK_SHIFT) != 0;
    const int line = std::max<int>((across ? client.cx : client.cy) / 16, 1);
    const int pixels = static_cast<int>(std::lround(-delta * 3.0f)) * line;
    const CSize distance = view->ClientToPaper(across ? CSize(pixels, 0) : CSize(0, pixels));
    view->ScrollBy(distance);
}
