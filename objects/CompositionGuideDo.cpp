#include "objects/CompositionGuideDo.h"

#include "attributes/QuickShapeInfo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <mutex>

void CCompositionGuideDo::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyCurve lines;
    {
        std::lock_guard guard(GetLock());
        lines = BuildLines(GetShapeInfo().GetFitRect());
        lines.Transform(GetTransform());
    }
    if (lines.GetSize() > 0)
        curves.Add(lines);
}

bool CCompositionGuideDo::SetOverlaySelected(bool selected)
{
    if (selected == m_overlaySelected)
        return false;
    m_overlaySelected = selected;
    return true;
}
