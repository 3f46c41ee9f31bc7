/*
 * Keeps a set of guide lines whose geometry is stored already transformed. Transform changes both
 * the base object and m_curve, so Reset gets the original lines back by applying the inverse. The
 * methods that transform, copy, draw, read or write m_curve hold the object's lock while they use
 * it, and a null m_curve means there are no lines.
 */
#include "objects/ThirdsDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"

#include <mutex>

OC_IMPLEMENT_DYNCREATE(CThirdsDo, "CThirdsDo")

namespace {
constexpr double kThirdsLineWidth = 1000.0;
constexpr COLORREF kThirdsColour = RGB(0, 0, 255);
constexpr unsigned kThirdsTypeName = 1032;
} // namespace

// Sets neither lines nor the default style; both have to come from CopyFrom, SetProperties or
// Reset.
CThirdsDo::CThirdsDo() = default;

CThirdsDo::CThirdsDo(const O2DPolyCurve& curve) : m_curve(std::make_unique<O2DPolyCurve>(curve))
{
    SetDefaultStyle();
}

CThirdsDo::~CThirdsDo() = default;

void CThirdsDo::SetDefaultStyle()
{
    const OrvexGDI::CLineStyleSolid line(kThirdsLineWidth);
    SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    const OrvexGDI::CFillSolid pen(kThirdsColour, QString(), 255);
    SetPenFill(&pen);
}

void CThirdsDo::Reset()
{
    // A transform that cannot be inverted, such as a scale to zero, leaves the lines where they
    // are; only the stored transform is then reset.
    if (const std::optional<O2DLtGeneral> back = GetTransform().GetInverse())
        Transform(*back);
    ResetTransform();
    // After the transform, which scales the line with the lines.
    SetDefaultStyle();
    InvalidateCachedGeometry();
    ResetRotationCenter();
}

void CThirdsDo::Transform(const O2DLtGeneral& t)
{
    // The base does its part before the lock is taken here.
    CFilledDo::Transform(t);
    std::lock_guard guard(GetLock());
    if (m_curve)
        m_curve->Transform(t);
}

void CThirdsDo::GetCurves(O2DPolyPolyCurve& curves)
{
    std::lock_guard guard(GetLock());
    if (!m_curve)
        return;
    // Each line goes out as an outline of its own, so that separate lines are not joined into one
    // path.
    for (int i = 0; i < m_curve->GetSize(); ++i) {
        O2DPolyCurve line;
        line.Add(m_curve->GetAt(i));
        curves.Add(line);
    }
}

void CThirdsDo::CopyFrom(CBaseDo* other)
{
    CCompositionGuideDo::CopyFrom(other);
    const auto* source = dynamic_cast<const CThirdsDo*>(other);
    // For another kind of object only the base part is copied. Copying from itself must stop here,
    // because the lock below would otherwise be given the same mutex twice.
    if (!source || source == this)
        return;
    // Taking both locks in one step keeps two guides that copy from each other at the same time
    // from deadlocking.
    std::scoped_lock guard(GetLock(), source->GetLock());
    m_curve = source->m_curve ? std::make_unique<O2DPolyCurve>(*source->m_curve) : nullptr;
}

void CThirdsDo::DrawContent(CRenderContextStack* stack)
{
    if (!IsVisibleIn(stack))
        return;
    std::lock_guard guard(GetLock());
    if (m_curve)
        DrawGuideLine(stack, *m_curve, GetPenFill(), GetTransparency());
}

void CThirdsDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    std::lock_guard guard(GetLock());
    if (m_curve)
        RenderGuideLine(context, *m_curve, GetPenFill(), GetTransparency());
}

QString CThirdsDo::GetTypeName() const { return LoadResString(kThirdsTypeName); }
QString CThirdsDo::GetSelectToolClass() const { return QStringLiteral("CThirdsSelectMt"); }

bool CThirdsDo::GetProperties(IClassProperty* node)
{
    if (!CFilledDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    // Without lines no "Curve" child is written.
    if (m_curve)
        m_curve->GetProperties(node->PutChild("Curve"));
    return true;
}

bool CThirdsDo::SetProperties(IClassProperty* node)
{
    if (!CFilledDo::SetProperties(node))
        return false;
    {
        std::lock_guard guard(GetLock());
        // After a successful read m_curve is not null. If the "Curve" child is absent, lines
        // already held are kept, and a new guide gets an empty set.
        if (!m_curve)
            m_curve = std::make_unique<O2DPolyCurve>();
        if (IClassProperty* child = node->GetChild("Curve")) {
            // Lines that fail to read leave the guide without lines rather than with half of them.
            O2DPolyCurve read;
            *m_curve = read.SetProperties(child) ? read : O2DPolyCurve();
        }
    }
    // Runs after the inner scope has released the lock.
    InvalidateCachedGeometry();
    return true;
}
