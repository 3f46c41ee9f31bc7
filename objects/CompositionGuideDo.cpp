#include "objects/CompositionGuideDo.h"

#include "attributes/QuickShapeInfo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <mutex>

namespace {
constexpr double kGuideLineWidth = 1000.0;
constexpr COLORREF kGuideLineColour = RGB(0, 0, 255);
} // namespace

CCompositionGuideDo::CCompositionGuideDo()
{
    const OrvexGDI::CLineStyleSolid line(kGuideLineWidth);
    SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    const OrvexGDI::CFillSolid pen(kGuideLineColour, QString());
    SetPenFill(&pen);
}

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
