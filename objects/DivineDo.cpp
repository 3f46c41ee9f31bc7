#include "objects/DivineDo.h"

#include "attributes/QuickShapeInfo.h"
#include "objects/GuideLines.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <mutex>

OC_IMPLEMENT_DYNCREATE(CDivineDo, "CDivineDo")

namespace {
// Cuts stop once what is left is thinner than a hundredth of an inch.
constexpr int kSmallestGoldenSide = 720;
}

void CDivineDo::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyCurve lines;
    {
        std::lock_guard guard(GetLock());
        lines = BuildGoldenRectangleLines(GetShapeInfo().GetFitRect(), kSmallestGoldenSide);
        lines.Transform(GetTransform());
    }
    if (lines.GetSize() > 0)
        curves.Add(lines);
}

bool CDivineDo::SetOverlaySelected(bool selected)
{
    if (selected == m_overlaySelected)
        return false;
    m_overlaySelected = selected;
    return true;
}
