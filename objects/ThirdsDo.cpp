#include "objects/ThirdsDo.h"

#include "attributes/QuickShapeInfo.h"
#include "objects/GuideLines.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <mutex>

OC_IMPLEMENT_DYNCREATE(CThirdsDo, "CThirdsDo")

void CThirdsDo::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyCurve lines;
    {
        std::lock_guard guard(GetLock());
        lines = BuildThirdsLines(GetShapeInfo().GetFitRect());
        lines.Transform(GetTransform());
    }
    if (lines.GetSize() > 0)
        curves.Add(lines);
}

bool CThirdsDo::SetOverlaySelected(bool selected)
{
    if (selected == m_overlaySelected)
        return false;
    m_overlaySelected = selected;
    return true;
}
