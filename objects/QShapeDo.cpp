/*
 * Turns a parametric shape description into curves, bounds, key points and draggable handles for a
 * draw object. The geometry is split in two: m_info holds a fit rectangle in which the outline is
 * built, and the object's transform places that rectangle on the page. Outlines and nodes are
 * built in the normalised rectangle, then mapped to the stored one and through the transform. The
 * object's lock covers the moments when the fit rectangle is swapped or the description replaced,
 * and a change of type, rectangle or handle value ends by invalidating the cached geometry.
 */
#include "objects/QShapeDo.h"

#include "attributes/QuickShapeInfo.h"
#include "objects/ObjectPairLock.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/win/WinTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CQShapeDo, "CQShapeDo")

namespace {

// The design box for a shape too small to be built precisely in integer units: its longer side is the
// design side, its proportions those of the page rectangle.
CRect DesignRect(int width, int height)
{
    const int side = CQShapeDo::kDesignSide;
    // With both sides zero there is no ratio to take, and with one zero the box would be empty,
    // for which BuildCurves adds nothing; a square avoids both.
    if (width == 0 || height == 0)
        return {0, 0, side, side};
    // A 50 by 100 page rectangle gives a box half the design side wide and the full side high. The
    // longer side comes out positive, so the shorter one is negative when just one page side is.
    if (std::abs(width) < std::abs(height))
        return {0, 0, MulDiv(side, width, height), side};
    return {0, 0, side, MulDiv(side, height, width)};
}

CRect Normalised(CRect rect)
{
    rect.NormalizeRect();
    return rect;
}

// Given to BuildCurves to get the outline in the fit rectangle's own coordinates, without the
// object's transform.
const O2DLtGeneral kNoPlacement;
constexpr int kDonutType = 10;
constexpr int kGridType = 11;

// Kinds whose outline nodes lie inside their extent, so the box corners are offered as well.
bool NodesMissExtent(int type)
{
    switch (type) {
    case 13: // heart
    case 21: // thought
    case 22: // thermo
    case 27: // tear
    case 28: // cloud
    case 31: // petal
        return true;
    default:
        return false;
    }
}

// The box of what the line covers along every flattened curve.
CRect LineBox(const O2DPolyPolyCurve& curves, const OrvexGDI::CLineStyle& line)
{
    CRect box;
    for (int i = 0; i < curves.GetSize(); ++i) {
        O2DPolyPolygon flat;
        curves.GetAt(i).ExpandAdaptive(flat, 250);
        for (int j = 0; j < flat.GetPolyCount(); ++j) {
            const O2DArrayPoint contour = flat.GetPolyAt(j);
            const std::vector<POINT> points(contour.GetData().begin(), contour.GetData().end());
            // The closed state is asked of the whole flattened curve, so its contours are all
            // measured alike.
            box = UnionOf(box, line.GetBBox(points, flat.IsClosed()), UnionSkips::Null);
        }
    }
    return box;
}

void AddCorners(O2DArrayPoint& points, const CRect& r)
{
    points.Add(CPoint(r.left, r.top));
    points.Add(CPoint(r.right, r.bottom));
    points.Add(CPoint(r.right, r.top));
    points.Add(CPoint(r.left, r.bottom));
}

} // namespace

// Type 0 gets its description at once, because most methods use m_info without a null check.
CQShapeDo::CQShapeDo() : m_info(CQuickShapeInfo::Create(0)) {}

CQShapeDo::~CQShapeDo() = default;

// ---- Type and placement ----

int CQShapeDo::GetShapeTypeCount() const { return CQuickShapeInfo::kTypeCount; }

bool CQShapeDo::IsFilledByDefault() const { return m_info->IsFilledByDefault() && IsShapeClosed(); }

// The returned pointer stays owned by the object and dies with the next change of type or
// CopyFrom.
CQuickShapeInfo* CQShapeDo::CreateShapeInfo(int type)
{
    std::unique_ptr<CQuickShapeInfo> info = CQuickShapeInfo::Create(type);
    // The description must never go missing: an unknown type keeps the one the object has.
    if (!info)
        return nullptr;
    // BuildCurves and GetKeyPoints work on m_info under this same lock, so type and description
    // must change together inside it.
    std::lock_guard guard(GetLock());
    m_type = type;
    m_info = std::move(info);
    return m_info.get();
}

int CQShapeDo::GetShapeTypeAt(int index) const { return index; }

void CQShapeDo::SetShapeType(int type)
{
    if (!OC_VERIFY(type <= kLastType))
        type = kLastType;
    if (!OC_VERIFY(type >= 0))
        type = 0;
    // Copied before CreateShapeInfo replaces the description that holds it.
    const CRect remembered = m_info->GetFitRect();
    if (!CreateShapeInfo(type))
        return;
    m_typeName = LoadResString(static_cast<unsigned>(m_info->GetDefaultNameId()));
    // A rectangle without width was never fitted, so there is nothing to carry over. Otherwise the
    // new kind takes the old rectangle under the present transform, which leaves the shape where
    // it was.
    if (remembered.right != remembered.left)
        FitShapeToRect(remembered, O2DLtGeneral(GetTransform()));
    m_info->ResetHandles(-1);
    InvalidateCachedGeometry();
}

void CQShapeDo::FitShapeToRect(const CRect& pageRect, const O2DLtGeneral& transform)
{
    {
        std::lock_guard guard(GetLock());
        const int width = pageRect.Width();
        const int height = pageRect.Height();
        // The true size is that of the page rectangle, even when the outline is built in the
        // design box.
        m_info->SetTrueSize(width, height);
        // One short side is enough to switch to the design box.
        const bool small = std::abs(width) < kSmallSide || std::abs(height) < kSmallSide;
        const CRect fit = small ? DesignRect(width, height) : pageRect;
        m_info->SetFitRect(fit);
        // Maps the fit rectangle onto the page rectangle, and the caller's transform follows. For
        // a 10 by 20 shape built in a design box of side S this shrinks by 20/S; without the
        // design box it changes nothing.
        O2DLtGeneral placement(pageRect, fit);
        placement += transform;
        SetTransform(placement);
    }
    InvalidateCachedGeometry();
}

void CQShapeDo::BuildCurves(O2DPolyPolyCurve& out, const O2DLtGeneral& transform) const
{
    // Although const, the method changes the shared description for a moment; the lock keeps other
    // holders from meeting the temporary rectangle.
    std::lock_guard guard(GetLock());
    if (!m_info)
        return;
    const CRect stored = m_info->GetFitRect();
    if (stored.Width() == 0 || stored.Height() == 0)
        return;
    // Kinds build in a normalised rectangle; a reversed one is a mirrored shape.
    const CRect normal = Normalised(stored);
    // Taken while the stored rectangle is still in place, since NormalToStored reads it. If stored
    // runs from x 100 to 0, the normal one runs from 0 to 100 and a node at 30 lands at 70.
    O2DLtGeneral placement = NormalToStored();
    placement += transform;
    m_info->SetFitRect(normal);
    O2DPolyPolyCurve built;
    m_info->BuildOutline(built);
    m_info->SetFitRect(stored);
    built.Transform(placement);
    out.AppendPilfer(built);
}

// Does nothing to a rectangle that is not reversed. It reads the description's current fit
// rectangle, so callers must not have the normalised one set.
O2DLtGeneral CQShapeDo::NormalToStored() const
{
    const CRect stored = m_info->GetFitRect();
    return O2DLtGeneral(stored, Normalised(stored));
}

// ---- Overrides ----

void CQShapeDo::Transform(const O2DLtGeneral& t)
{
    // The base class applies t to the transform first; the rest of this method moves the scale
    // from there into the fit rectangle, so the outline is built at its new size rather than
    // stretched. A move or rotation alone stays in the transform.
    CFilledDo::Transform(t);
    if (t.GetScale().IsIdentity())
        return;
    {
        std::lock_guard guard(GetLock());
        O2DLtScale scale(1.0);
        O2DLtGeneral rest;
        GetTransform().DecomposeScaleGeometrically(scale, rest);
        CRect fit = m_info->GetFitRect();
        scale.ApplyTo(fit);
        // Kept before HoldTransformedFit may alter fit. If a width of 100 is scaled to 200 but
        // held at 100, the transform below maps 100 to 200 and so keeps the factor 2.
        const CRect scaled = fit;
        HoldTransformedFit(fit);
        m_info->SetFitRect(fit);
        // The scale the fit rectangle did not take (none unless a kind held it back) stays in the transform.
        O2DLtGeneral kept(scaled, fit);
        kept += rest;
        SetTransform(kept);
    }
    InvalidateCachedGeometry();
}

void CQShapeDo::GetCurves(O2DPolyPolyCurve& curves) { BuildCurves(curves, GetTransform()); }

const O2DLtGeneral& CQShapeDo::GetLocalTransform() const { return GetTransform(); }

QString CQShapeDo::GetTypeName() const { return m_typeName; }

void CQShapeDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CFilledDo::CopyFrom(other);
    if (auto* source = dynamic_cast<CQShapeDo*>(other)) {
        // Both objects are locked because one description is read while the other is replaced.
        const CObjectPairLock lock(*this, *source);
        SetTransform(source->GetTransform());
        m_type = source->m_type;
        m_typeName = source->m_typeName;
        // A clone, so that later handle changes in one object do not reach the other.
        m_info = source->m_info->Clone();
    }
    InvalidateCachedGeometry();
}

bool CQShapeDo::IsShapeClosed() const { return m_info->IsClosed(); }

CRect CQShapeDo::GetExtraBounds()
{
    CRect fit = m_info->GetFitRect();
    GetLocalTransform().ApplyToMaxRect(fit);
    return fit;
}

CRect CQShapeDo::GetFrameRect() { return GetFrameRect(false); }

// Measured in fit rectangle coordinates, before the object's transform.
CRect CQShapeDo::GetFrameRect(bool withLine)
{
    O2DPolyPolyCurve curves;
    BuildCurves(curves, kNoPlacement);
    O2DPolyCurve fit;
    // Adding the fit rectangle as a curve keeps the frame from being smaller than it, even when
    // BuildCurves yields nothing.
    fit.Add(O2DCurve(m_info->GetFitRect()));
    curves.Add(fit);
    const CLineStyle* line = GetLineStyle();
    if (withLine && line && !line->IsNone())
        return LineBox(curves, *line);
    return curves.GetBBox();
}

QString CQShapeDo::GetSelectToolClass() const { return QStringLiteral("CQuickShapeSelectMt"); }

namespace {

constexpr int kCmdEditQuickShape = 2804;

std::function<bool()>& QuickShapeToolQuery()
{
    // One query serves all shapes; it is empty until SetQuickShapeToolQuery is called.
    static std::function<bool()> query;
    return query;
}

} // namespace

void CQShapeDo::SetQuickShapeToolQuery(std::function<bool()> query) { QuickShapeToolQuery() = std::move(query); }

void CQShapeDo::GetContextCommands(std::vector<int>& commands) const
{
    const std::function<bool()>& query = QuickShapeToolQuery();
    // The edit command is left out only when a query is set and answers true.
    if (!query || !query())
        commands.push_back(kCmdEditQuickShape);
    CFilledDo::GetContextCommands(commands);
}

bool CQShapeDo::FillsUnclosed() const { return m_type == kGridType; }

void CQShapeDo::GetKeyPoints(O2DArrayPoint& points)
{
    O2DArrayPoint nodes;
    O2DLtGeneral placement;
    {
        std::lock_guard guard(GetLock());
        const CRect stored = m_info->GetFitRect();
        // The same temporary swap as in BuildCurves; the stored rectangle must be back before
        // NormalToStored is called.
        m_info->SetFitRect(Normalised(stored));
        m_info->GetOutlinePoints(nodes);
        m_info->SetFitRect(stored);
        placement = NormalToStored();
        placement += GetTransform();
    }
    if (nodes.IsEmpty()) {
        // A kind that reports no nodes falls back to the general key points, without the centre
        // and corners added below.
        CBaseDo::GetKeyPoints(points);
        return;
    }
    placement.ApplyTo(nodes);
    for (const CPoint& p : nodes.GetData())
        points.Add(p);
    points.Add(GetBounds().CenterPoint());
    if (m_type == kDonutType) {
        AddCorners(points, GetBounds());
    } else if (NodesMissExtent(m_type)) {
        O2DPolyPolyCurve outline;
        GetOutline(outline, false);
        AddCorners(points, outline.GetBBox());
    }
}

// ---- Handles ----

int CQShapeDo::GetHandleCount() const { return m_info->GetHandleCount(); }

int CQShapeDo::GetHandleValue(int i) const { return m_info->GetHandle(i).value; }

int CQShapeDo::GetHandleSide(int i) const { return m_info->GetHandle(i).side; }

int CQShapeDo::HandleRange(int i) const { return m_info->GetHandle(i).range; }

bool CQShapeDo::HasHandleOnSide(int side) const
{
    for (int i = 0; i < GetHandleCount(); ++i) {
        if (GetHandleSide(i) == side)
            return true;
    }
    return false;
}

void CQShapeDo::GetHandleTooltip(QString& out, int i) const { m_info->GetHandleTooltip(out, i); }

void CQShapeDo::StoreHandleValue(int i, int value)
{
    // A range of 100 turns 130 into 100 and -5 into 0. The inner max keeps the upper limit from
    // falling below the lower one, for which std::clamp is undefined.
    m_info->SetHandleValue(i, std::clamp(value, 0, std::max(0, HandleRange(i))));
    InvalidateCachedGeometry();
}

void CQShapeDo::SetHandleValue(int i, int value) { StoreHandleValue(i, value); }

bool CQShapeDo::GetHandleAsUnit(int i, OCUnit& out) const
{
    if (i < 0 || i >= GetHandleCount())
        return false;
    m_info->GetHandleUnitValue(i, out);
    return true;
}

bool CQShapeDo::SetHandleFromUnit(int i, const OCUnit& value)
{
    if (i < 0 || i >= GetHandleCount())
        return false;
    // The description converts the value itself; the clamp in StoreHandleValue is not applied on
    // this path.
    m_info->SetHandleFromUnit(i, value);
    InvalidateCachedGeometry();
    return true;
}

void CQShapeDo::SetGeometryLock(bool lock, bool recordSize)
{
    m_info->SetLockGeometry(lock);
    if (recordSize) {
        const CRect& fit = m_info->GetFitRect();
        m_info->SetTrueSize(fit.Width(), fit.Height());
    }
}

void CQShapeDo::ResetHandles(int i)
{
    m_info->ResetHandles(i);
    InvalidateCachedGeometry();
}

CRect CQShapeDo::GetHandleTrackRect()
{
    CRect rect = m_info->GetFitRect();
    const CLineStyle* line = GetLineStyle();
    if (!line || line->IsNone())
        return rect;
    // Half the line width, rounded up: a width of 5 grows the track by 3 on each side.
    const int grow = static_cast<int>(std::ceil(line->GetWidth() * 0.5));
    rect.InflateRect(grow, grow);
    return rect;
}

CPoint CQShapeDo::GetHandlePoint(int i, const CRect& track) const
{
    const int range = HandleRange(i);
    // Without a range there is nothing to divide by, so the handle sits at the start of the track.
    if (range <= 0)
        return {track.left, track.top};
    const int value = GetHandleValue(i);
    // Both coordinates are interpolated, so a track may run in any direction: value 25 of 100 on a
    // track from x 0 to 200 gives 50.
    return {track.left + MulDiv(track.right - track.left, value, range),
            track.top + MulDiv(track.bottom - track.top, value, range)};
}

void CQShapeDo::SetHandleFromPoint(int i, const CRect& track, const CPoint& point)
{
    const int range = HandleRange(i);
    const int dx = track.right - track.left;
    const int dy = track.bottom - track.top;
    // A track without length, or a handle without range, stands for no value.
    if ((dx == 0 && dy == 0) || range <= 0)
        return;
    // The inverse of GetHandlePoint, read along the longer axis only; a tie counts as vertical.
    // Signs cancel on a backward track: from 200 to 0 with range 100, x 150 gives 25. Points
    // beyond the ends are clamped by StoreHandleValue.
    const bool vertical = std::abs(dy) >= std::abs(dx);
    const int value = vertical ? MulDiv(point.y - track.top, range, dy) : MulDiv(point.x - track.left, range, dx);
    StoreHandleValue(i, value);
}

// ---- Persistence ----

bool CQShapeDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::GetProperties(node);
    // Type 0 is the default and is written only on request.
    if (node->WritesDefaults() || m_type != 0)
        node->PutValue("TypeId", CVariant(static_cast<qint32>(m_type)));
    return m_info->GetProperties(node);
}

bool CQShapeDo::SetProperties(IClassProperty* node)
{
    if (!node || !CFilledDo::SetProperties(node))
        return false;
    CVariant value;
    qint32 type = 0;
    // The type must be set before the description reads its own properties below, because
    // SetShapeType replaces the description and resets its handles.
    if (node->GetValue("TypeId", value) && value.ToInt32(type))
        SetShapeType(type);
    else if (node->ResetsMissing())
        m_type = 0;
    // Still empty when no type was read, since the constructor loads no name.
    if (m_typeName.isEmpty())
        m_typeName = LoadResString(static_cast<unsigned>(m_info->GetDefaultNameId()));
    const bool read = m_info->SetProperties(node);
    InvalidateCachedGeometry();
    return read;
}
