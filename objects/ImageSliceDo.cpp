#include "objects/ImageSliceDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CImageSliceDo, "CImageSliceDo")

namespace {

constexpr unsigned kIdsImageSlice = 1043;
constexpr unsigned kSlicePrompt = 33261;

// The closed curve with r's corners.
O2DCurve RectangleCurve(const CRect& r)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(r.left, r.top));
    curve.AddLine(CPoint(r.right, r.top));
    curve.AddLine(CPoint(r.right, r.bottom));
    curve.AddLine(CPoint(r.left, r.bottom));
    curve.AddClose();
    return curve;
}

O2DPolyCurve RectangleCurves(const CRect& r)
{
    O2DPolyCurve curves;
    curves.Add(RectangleCurve(r));
    return curves;
}

// A curve of four straight sides at right angles to the axes.
bool IsUprightRectangle(const O2DPolyCurve& curves)
{
    if (curves.GetSize() != 1)
        return false;
    const O2DCurve& curve = curves.GetAt(0);
    const std::vector<CPoint>& points = curve.GetPoints();
    if (points.size() < 4 || points.size() > 5 || curve.GetOnCurveCount() != static_cast<int>(points.size()))
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const CPoint& a = points[i];
        const CPoint& b = points[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y)
            return false;
    }
    return true;
}

} // namespace

CImageSliceDo::CImageSliceDo() = default;

CImageSliceDo::CImageSliceDo(const CRect& rect)
    : CWebDo(RectangleCurves(rect), nullptr, std::make_unique<OrvexGDI::CFillSolid>(kColour, QString()),
             std::make_unique<OrvexGDI::CFillSolid>(kColour, QString(), kBrushAlpha))
{
}

QString CImageSliceDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_Slice"); }

unsigned CImageSliceDo::GetPromptStringId() const { return kSlicePrompt; }

QString CImageSliceDo::GetTypeName() const { return LoadResString(kIdsImageSlice); }

CRect CImageSliceDo::GetSliceRect() const
{
    CPtr<O2DPolyCurve> placed = GetTransformedCurves();
    return placed ? placed->GetBBox() : CRect();
}

void CImageSliceDo::setRectangle(const CRect& r)
{
    O2DPolyCurve& curves = BakeTransforms();
    curves = O2DPolyCurve();
    curves.Add(RectangleCurve(r));
    CurvesChanged();
}

void CImageSliceDo::Transform(const O2DLtGeneral& t)
{
    const CRect bounds = GetSliceRect();
    CPoint corners[] = {{bounds.left, bounds.top}, {bounds.right, bounds.top}, {bounds.right, bounds.bottom},
                        {bounds.left, bounds.bottom}};
    CRect mapped;
    for (size_t i = 0; i < std::size(corners); ++i) {
        t.ApplyTo(corners[i]);
        if (i == 0) {
            mapped = CRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
            continue;
        }
        mapped.left = std::min(mapped.left, corners[i].x);
        mapped.top = std::min(mapped.top, corners[i].y);
        mapped.right = std::max(mapped.right, corners[i].x);
        mapped.bottom = std::max(mapped.bottom, corners[i].y);
    }
    setRectangle(mapped);
}

void CImageSliceDo::CopyFrom(CBaseDo* other)
{
    CWebDo::CopyFrom(other);
    const auto* source = dynamic_cast<const CImageSliceDo*>(other);
    if (!source || source == this)
        return;
    m_states = source->m_states;
    m_initDown = source->m_initDown;
}

bool CImageSliceDo::GetProperties(IClassProperty* node)
{
    if (!CWebDo::GetProperties(node))
        return false;
    const bool every = node->WritesDefaults();
    if (every || m_states != Normal)
        node->PutValue("States", CVariant(m_states));
    if (every || m_initDown)
        node->PutValue("InitDown", CVariant(m_initDown));
    return true;
}

bool CImageSliceDo::SetProperties(IClassProperty* node)
{
    if (!CWebDo::SetProperties(node))
        return false;
    CVariant value;
    quint32 states = Normal;
    if (node->GetValue("States", value) && !value.ToUInt32(states))
        states = Normal;
    m_states = CleanStates(states);
    bool down = false;
    if (node->GetValue("InitDown", value) && !value.ToBool(down))
        down = false;
    m_initDown = down;
    if (!IsUprightRectangle(GetCurvesInCurveSpace()) || !GetLocalTransformValue().IsIdentity()
        || !GetTransform().IsIdentity()) {
        const CRect bounds = GetSliceRect();
        if (!bounds.IsRectEmpty())
            setRectangle(bounds);
    }
    return true;
}
