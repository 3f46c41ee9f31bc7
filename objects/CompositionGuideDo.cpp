#include "objects/CompositionGuideDo.h"

#include "objects/PolyCurveDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"

#include <cmath>

namespace {

// The line object a guide draws one curve set with: no brush, a solid line of the given width in pen, picked
// with a wide line where the context asks for one.
CPtr<CPolyCurveDo> compositionGuideLine(const O2DPolyCurve& curves, const OrvexGDI::CFill* pen,
                             const OrvexGDI::CFill* transparency, double width)
{
    CPtr<CPolyCurveDo> line = MakePtr<CPolyCurveDo>(curves);
    line->SetEnhancePreview(true);
    const OrvexGDI::CLineStyleSolid style(width);
    line->SetLineStyle(&style, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    line->SetPenFill(pen);
    if (transparency)
        line->SetTransparency(transparency);
    return line;
}

} // namespace

bool CCompositionGuideDo::SetEmphasis(bool on)
{
    return m_emphasis.exchange(on, std::memory_order_relaxed) != on;
}

double CCompositionGuideDo::GuideLineWidth(const O2DLtGeneral& worldToDevice, bool emphasis)
{
    // The device pixels one document unit covers, the mean of both directions.
    const double scale = std::sqrt(std::abs(worldToDevice.GetDeterminant()));
    const double pixels = emphasis ? 2.0 : 1.0;
    return scale > 0.0 && std::isfinite(scale) ? pixels / scale : pixels;
}

void CCompositionGuideDo::CopyFrom(CBaseDo* other)
{
    CFilledDo::CopyFrom(other);
    if (const auto* guide = dynamic_cast<const CCompositionGuideDo*>(other))
        m_emphasis.store(guide->HasEmphasis(), std::memory_order_relaxed);
}

void CCompositionGuideDo::DrawGuideLine(CRenderContextStack* stack, const O2DPolyCurve& curves, const CFill* pen,
                                        const CFill* transparency) const
{
    if (!stack || !pen || curves.GetSize() == 0)
        return;
    const double width = GuideLineWidth(stack->GetCurrentTransform(), HasEmphasis());
    compositionGuideLine(curves, pen, transparency, width)->Draw(stack);
}

void CCompositionGuideDo::RenderGuideLine(RenderTargetContext* context, const O2DPolyCurve& curves,
                                          const CFill* pen, const CFill* transparency) const
{
    if (!context || !context->GetRenderTarget() || !pen || curves.GetSize() == 0)
        return;
    const double width =
        GuideLineWidth(context->GetRenderTarget()->GetWorldToDeviceTransform(), HasEmphasis());
    compositionGuideLine(curves, pen, transparency, width)->DrawToContext(context);
}

void CCompositionGuideDo::WriteChild(IClassProperty* node, const char* name, IPropHandler& object)
{
    node->PutChild(name)->PutObject(&object, object.GetOutputRuntimeClassName());
}
