#include "view/AutoTraceCurveStore.h"

#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/Verify.h"

namespace {
// A plain group.
constexpr int kTraceGroupKind = 1;
} // namespace

AutoTraceCurveStore::AutoTraceCurveStore() = default;
AutoTraceCurveStore::~AutoTraceCurveStore() = default;

void AutoTraceCurveStore::SetSource(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    m_group = MakePtr<CGroupDo>(kTraceGroupKind);
    m_group->SetGamma(m_gamma);
    m_zOrder = object->GetZOrder();
    m_layer = object->GetLayerLink();
    m_parent = object->GetParent();
}

CPtr<CGroupDo> AutoTraceCurveStore::GetGroup() const { return m_group; }

void AutoTraceCurveStore::ClearCurve() { m_curve.DeleteAll(); }

std::unique_ptr<O2DCurve> AutoTraceCurveStore::NewCurve() { return std::make_unique<O2DCurve>(1); }

void AutoTraceCurveStore::AddCurve(const O2DPolyCurve& curves, std::uint32_t colour)
{
    // Without a group there is nothing to add to: the trace was started without a source.
    if (!OC_VERIFY(m_group))
        return;
    const OrvexGDI::CFillSolid fill(OrvexGDI::CRGBColour(COLORREF(colour & 0xFFFFFF), QString(), 0, 255));
    auto curve = MakePtr<CPolyCurveDo>(curves);
    curve->SetBrushFill(&fill, false, true);
    curve->SetGamma(m_gamma);
    m_group->Add(CPtr<CBaseDo>(curve));
}

void AutoTraceCurveStore::SetGamma(double gamma)
{
    m_gamma = gamma;
    if (m_group)
        m_group->SetGamma(gamma);
}
