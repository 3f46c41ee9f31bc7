/*
 * Implements a draw object made of any number of curves. The points in m_curves pass first through
 * m_localTransform and then through the object's own transform; GetTransformedCurves caches that
 * result for outlines, bounds, snapping and drawing. The frames are cached separately and stop
 * before the object's own transform. Whoever changes the curves or a transform must drop what was
 * derived from them, with DropCaches or, after an edit, CurvesChanged. The object's lock guards
 * curves and caches, and it must be re-entrant, since methods holding it call others that take it
 * again.
 */
#include "objects/PolyCurveDo.h"

#include "objects/NewBitmapDo.h"
#include "objects/ObjectPairLock.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CPolyCurveDo, "CPolyCurveDo")

namespace {

constexpr unsigned kIdsPolyCurve = 1168;
constexpr unsigned kIdsClosedCurve = 1169;
constexpr unsigned kIdsCurve = 1170;
constexpr int kCmdEditNodes = 32803;

// A transform read from a file must keep the curves visible.
bool IsUsablePlacement(const O2DLtGeneral& t)
{
    // Finite numbers are not enough: a horizontal scale of 0 passes this loop but is not
    // invertible, as it would squash every curve flat.
    const double values[] = {t.GetM11(), t.GetM12(), t.GetM13(), t.GetM21(), t.GetM22(), t.GetM23()};
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return t.IsInvertible();
}

// A move has no scale to take apart, so it skips the costly decomposition.
bool isExactMove(const O2DLtGeneral& t)
{
    return t.GetM11() == 1.0 && t.GetM12() == 0.0 && t.GetM21() == 0.0 && t.GetM22() == 1.0;
}

// Clearing an empty pointer still costs an atomic exchange, and this runs on every move.
void dropPlacedCurves(CPtr<O2DPolyCurve>& curves, O2DArrayPoint& nodes)
{
    if (curves)
        curves = nullptr;
    nodes.RemoveAll();
}

} // namespace

CPolyCurveDo::CPolyCurveDo() : m_curves(MakePtr<O2DPolyCurve>()) {}

CPolyCurveDo::CPolyCurveDo(const O2DPolyCurve& curves) : m_curves(MakePtr<O2DPolyCurve>(curves)) {}

CPolyCurveDo::CPolyCurveDo(const O2DCurve& curve) : m_curves(MakePtr<O2DPolyCurve>())
{
    m_curves->Add(curve);
}

CPolyCurveDo::CPolyCurveDo(const O2DPolyPolygon& polygons, bool close) : m_curves(MakePtr<O2DPolyCurve>())
{
    m_curves->AddCurves(polygons);
    // Without close, each curve keeps the closed state that AddCurves gave it.
    if (!close)
        return;
    for (int i = 0; i < m_curves->GetSize(); ++i)
        m_curves->GetAt(i).SetIsClosed(true);
}

CPolyCurveDo::CPolyCurveDo(const CPtr<CBaseDo>& source, bool takeAttributes) : m_curves(MakePtr<O2DPolyCurve>())
{
    if (OC_VERIFY(source))
        ConvertFrom(*source, takeAttributes);
}

CPolyCurveDo::~CPolyCurveDo() = default;

void CPolyCurveDo::ConvertFrom(CBaseDo& source, bool takeAttributes)
{
    // Another poly curve is copied as it stands, replacing the curves and keeping its two
    // transforms apart. Anything else is first turned into pieces, whose curves are gathered here.
    if (auto* curve = dynamic_cast<CPolyCurveDo*>(&source)) {
        m_curves = MakePtr<O2DPolyCurve>(*curve->m_curves);
        SetTransform(curve->GetTransform());
        m_localTransform = curve->m_localTransform;
        if (takeAttributes)
            CopyAttributesFrom(curve, true);
        DropCaches();
        return;
    }
    m_wasBitmap = dynamic_cast<CNewBitmapDo*>(&source) != nullptr;
    DrawObjectList pieces;
    source.ConvertToCurves(pieces);
    // Starts as true when no attributes are wanted. Otherwise the first piece that is a poly curve
    // gives its look to the whole object, and the looks of later pieces are dropped.
    bool lookTaken = !takeAttributes;
    for (const CPtr<CBaseDo>& object : pieces) {
        auto* piece = dynamic_cast<CPolyCurveDo*>(object.get());
        if (!piece)
            continue;
        if (!lookTaken) {
            CopyAttributesFrom(piece, true);
            lookTaken = true;
        }
        // The pieces may have different transforms while this object has only one, so each piece's
        // placement has to go into its points before they are mixed.
        const O2DPolyCurve& baked = piece->BakeTransforms();
        for (int i = 0; i < baked.GetSize(); ++i)
            m_curves->Add(baked.GetAt(i));
        // BakeTransforms leaves the piece's frames and its parents' geometry as they were, so this
        // has to follow it.
        piece->CurvesChanged();
    }
    DropCaches();
}

// ---- Caches ----

void CPolyCurveDo::DropCaches()
{
    // Throws the frames away at once, where InvalidateFrameCache only marks them as stale.
    std::lock_guard guard(GetLock());
    dropPlacedCurves(m_transformedCurves, m_nodes);
    m_frame.reset();
    m_frameWithLine.reset();
}

// Takes no lock. A frame counts only while the epoch stored with it equals the current one: when
// the epoch goes from 4 to 5, a frame stored at 4 is no longer used.
void CPolyCurveDo::InvalidateFrameCache()
{
    // A frame being worked out now read the epoch before this and is kept as stale. Only the thread that edits
    // the object drops its frames (render threads read them), so a plain store moves the epoch: a locked add
    // here, for every selected object after every command, cost more than the move itself.
    m_frameEpoch.store(m_frameEpoch.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// Leaves the frames alone; they do not include the object's own transform.
void CPolyCurveDo::InvalidateTransformedCurves()
{
    std::lock_guard guard(GetLock());
    dropPlacedCurves(m_transformedCurves, m_nodes);
}

// Builds the placed curves on first use and hands out the cached object itself, not a copy.
// Callers may keep the pointer after the cache is dropped, but must not change the curves behind
// it.
CPtr<O2DPolyCurve> CPolyCurveDo::GetTransformedCurves() const
{
    std::lock_guard guard(GetLock());
    if (!m_transformedCurves) {
        CPtr<O2DPolyCurve> placed = MakePtr<O2DPolyCurve>(*m_curves);
        // The order matters: with a local scale of 2 and a move by 10, x = 3 becomes 6 and then
        // 16, while the other way round it would become 26.
        placed->Transform(m_localTransform);
        placed->Transform(GetTransform());
        m_transformedCurves = placed;
    }
    return m_transformedCurves;
}

// Reads the other object's curves without taking its lock, so the caller must hold it, as CopyFrom
// does through CObjectPairLock. Dropping the caches is left to the caller too.
void CPolyCurveDo::SetCurvesFrom(const CPolyCurveDo& other)
{
    if (&other == this)
        return;
    CPtr<O2DPolyCurve> copy = MakePtr<O2DPolyCurve>(*other.m_curves);
    std::lock_guard guard(GetLock());
    m_curves = copy;
}

// Moves both transforms into the points and sets them to identity, so the shape stays where it
// was. The result is the object's live curve list, not a copy, and the caller has to call
// CurvesChanged when done.
O2DPolyCurve& CPolyCurveDo::BakeTransforms()
{
    {
        std::lock_guard guard(GetLock());
        m_transformedCurves = nullptr;
        m_nodes.RemoveAll();
        m_curves->Transform(m_localTransform);
        m_curves->Transform(GetTransform());
        m_localTransform.SetToIdentity();
    }
    ResetTransform();
    return *m_curves;
}

void CPolyCurveDo::CurvesChanged()
{
    // A rotation centre kept from before belongs to the old shape.
    InvalidateRotationCenter();
    // The geometry a parent caches may depend on this shape, so every ancestor up to the top is
    // told, not just the nearest.
    for (CPtr<CBaseDo> parent = GetParent(); parent; parent = parent->GetParent())
        parent->InvalidateCachedGeometry();
    DropCaches();
    InvalidateCachedGeometry();
}

// ---- Own queries ----

bool CPolyCurveDo::AllCurvesSingleSegment() const
{
    std::lock_guard guard(GetLock());
    for (int i = 0; i < m_curves->GetSize(); ++i) {
        // Two on-curve points make one segment, three make two. An object without curves passes.
        if (m_curves->GetAt(i).GetOnCurveCount() > 2)
            return false;
    }
    return true;
}

int CPolyCurveDo::GetCurveCount() const
{
    std::lock_guard guard(GetLock());
    return m_curves->GetSize();
}

int CPolyCurveDo::GetNodeCount() const
{
    std::lock_guard guard(GetLock());
    int count = 0;
    for (int i = 0; i < m_curves->GetSize(); ++i)
        count += m_curves->GetAt(i).GetOnCurveCount();
    return count;
}

// Compares each point, control points included, with the first point of its own curve, so two
// level lines at different heights still count as flat. The comparison is exact and ignores both
// transforms; with no points the answer is true.
bool CPolyCurveDo::AllCurvesFlat(bool horizontal) const
{
    std::lock_guard guard(GetLock());
    for (int i = 0; i < m_curves->GetSize(); ++i) {
        const std::vector<CPoint>& points = m_curves->GetAt(i).GetPoints();
        for (const CPoint& p : points) {
            const bool same = horizontal ? p.y == points.front().y : p.x == points.front().x;
            if (!same)
                return false;
        }
    }
    return true;
}

bool CPolyCurveDo::IsHorizontalLine() const
{
    {
        std::lock_guard guard(GetLock());
        // A current frame answers at once, and there a height of 0 or 1 counts as flat. Otherwise
        // the raw points are compared, which is cheaper than working out a frame.
        if (m_frame && m_frameAt == m_frameEpoch.load(std::memory_order_acquire))
            return m_frame->Height() < 2;
    }
    return AllCurvesFlat(true);
}

bool CPolyCurveDo::IsVerticalLine() const
{
    {
        std::lock_guard guard(GetLock());
        // As in IsHorizontalLine, with the width: 0 or 1 counts as upright.
        if (m_frame && m_frameAt == m_frameEpoch.load(std::memory_order_acquire))
            return m_frame->Width() < 2;
    }
    return AllCurvesFlat(false);
}

bool CPolyCurveDo::IsShapeClosed() const
{
    std::lock_guard guard(GetLock());
    // The first curve speaks for the whole object; an object without curves is open.
    return m_curves->GetSize() > 0 && m_curves->GetAt(0).IsClosed();
}

// Gives the box of the curves after the local transform but before the object's own, if asked
// widened by the drawn line. Both results are cached, each with the epoch it was worked out for.
CRect CPolyCurveDo::GetFrameRect(bool withLine)
{
    std::lock_guard guard(GetLock());
    const unsigned epoch = m_frameEpoch.load(std::memory_order_acquire);
    // A style that draws no line is treated as a request for the plain frame and shares its cache.
    const bool lined = withLine && !GetLineStyle()->IsNone();
    if (lined && m_frameWithLine && m_frameWithLineAt == epoch)
        return *m_frameWithLine;
    if (!lined && m_frame && m_frameAt == epoch)
        return *m_frame;

    // Works on a copy, so that m_curves keeps its untransformed points.
    O2DPolyCurve local(*m_curves);
    if (!m_localTransform.IsIdentity())
        local.Transform(m_localTransform);
    CRect frame = local.GetBBox();
    if (!lined) {
        m_frame = frame;
        m_frameAt = epoch;
        return frame;
    }
    O2DPolyPolygon flat;
    // The line style measures runs of points, not curves, so the curves are flattened first.
    local.ExpandAdaptive(flat, 250);
    for (int i = 0; i < flat.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = flat.GetPolyAt(i);
        const std::vector<POINT> points(contour.GetData().begin(), contour.GetData().end());
        const CRect line = GetLineStyle()->GetBBox(points, flat.IsClosed());
        if (line.IsRectNull())
            continue;
        // Starts from the curves' own box, so a contour whose line has no box cannot shrink the
        // result.
        frame = UnionOf(frame, line, UnionSkips::Null);
    }
    m_frameWithLine = frame;
    m_frameWithLineAt = epoch;
    return frame;
}

CRect CPolyCurveDo::GetFrameRect() { return GetFrameRect(false); }

// ---- Overrides ----

void CPolyCurveDo::Transform(const O2DLtGeneral& t)
{
    // The move and the drop of the placed curves are one step for readers: a bounds recompute between them
    // would cache the old outline at the new place's cost and never be told.
    std::lock_guard whole(GetLock());
    TransformFilledHeld(t);
    // The object's lock is held from here on: the caches go without taking it again (this runs on every move).
    if (!isExactMove(t)) {
        // Only a transform that scales gets here. Doubling an unscaled shape leaves a scale of 2
        // in m_localTransform, which the frame includes, and the rest in the object's transform.
        if (!t.GetScale().IsIdentity()) {
            // The scale moves into LocalTransform; the placement stays where it is.
            O2DLtScale scale(1.0);
            O2DLtGeneral rest;
            GetTransform().DecomposeScaleGeometrically(scale, rest);
            m_localTransform += scale;
            SetTransform(rest);
        }
    }
    dropPlacedCurves(m_transformedCurves, m_nodes);
    m_frame.reset();
    m_frameWithLine.reset();
}

void CPolyCurveDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    const CPtr<O2DPolyCurve> curves = GetTransformedCurves();
    O2DPolyPolygon flat;
    curves->ExpandAdaptive(flat, tolerance);
    // The closed state of the first curve is applied to the whole flattened set.
    outline.Add(flat, IsShapeClosed());
}

namespace {

// Exactly the identity, not merely near it: the placed curves then are the curves themselves.
bool polyCurveIsExactIdentity(const O2DLtGeneral& t)
{
    return t.GetM11() == 1.0 && t.GetM12() == 0.0 && t.GetM13() == 0.0 && t.GetM21() == 0.0 && t.GetM22() == 1.0 &&
           t.GetM23() == 0.0;
}

} // namespace

bool CPolyCurveDo::GetStraightBounds(CRect& out)
{
    {
        // A new shape is not placed yet: its box needs no placed copy of its curves.
        std::lock_guard guard(GetLock());
        if (polyCurveIsExactIdentity(m_localTransform) && polyCurveIsExactIdentity(GetTransform()))
            return m_curves->GetStraightBBox(out);
    }
    // Called after the lock above is released; it takes the lock itself.
    return GetTransformedCurves()->GetStraightBBox(out);
}

void CPolyCurveDo::GetCurves(O2DPolyPolyCurve& curves)
{
    const CPtr<O2DPolyCurve> placed = GetTransformedCurves();
    curves.Add(*placed);
}

// Hands out a clone, so the receiver may bake or change it, as ConvertFrom does, without touching
// this object.
void CPolyCurveDo::ConvertToCurves(DrawObjectList& out)
{
    if (CPtr<CBaseDo> copy = Clone())
        out.push_back(copy);
}

bool CPolyCurveDo::IsObstructing() const
{
    // While m_obstructable is not 0, the shape decides: closed obstructs, open does not. At 0 the
    // base class decides.
    if (m_obstructable != 0)
        return IsShapeClosed();
    return CFilledDo::IsObstructing();
}

const O2DLtGeneral& CPolyCurveDo::GetLocalTransform() const { return GetTransform(); }

QString CPolyCurveDo::GetSelectToolClass() const { return QStringLiteral("CLineSelectMt"); }

void CPolyCurveDo::GetContextCommands(std::vector<int>& commands) const
{
    commands.push_back(kCmdEditNodes);
    CFilledDo::GetContextCommands(commands);
}

// Open curves without a brush fill leave nothing but the line to draw.
bool CPolyCurveDo::IsLineOnly() { return !IsShapeClosed() && GetBrushFill(false, true)->IsNone(); }

QString CPolyCurveDo::GetTypeName() const
{
    // The strings are loaded on the first call and kept from then on.
    static const QString polyCurve = LoadResString(kIdsPolyCurve);
    static const QString closedCurve = LoadResString(kIdsClosedCurve);
    static const QString curve = LoadResString(kIdsCurve);
    // An object with no curves is not closed and so gets the plain curve name.
    if (GetCurveCount() >= 2)
        return polyCurve;
    return IsShapeClosed() ? closedCurve : curve;
}

void CPolyCurveDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CFilledDo::CopyFrom(other);
    if (auto* source = dynamic_cast<CPolyCurveDo*>(other)) {
        // Both locks are held, so that the curves and the two transforms come from one state of
        // the source.
        const CObjectPairLock lock(*this, *source);
        SetCurvesFrom(*source);
        m_localTransform = source->m_localTransform;
        SetTransform(source->GetTransform());
        m_wasBitmap = source->m_wasBitmap;
    }
    // Also needed when the source is another kind of object, since the base class has copied its
    // part by then.
    DropCaches();
}

void CPolyCurveDo::SetObstructing(bool on)
{
    // An explicit choice switches off the rule that the shape decides; see IsObstructing.
    m_obstructable = 0;
    CFilledDo::SetObstructing(on);
}

void CPolyCurveDo::DiscardFreezeCache()
{
    CFilledDo::DiscardFreezeCache();
    InvalidateFrameCache();
}

int CPolyCurveDo::GetSnapPoints(O2DArrayPoint& points, std::vector<int>& kinds, bool extra,
                                bool withUserConnections)
{
    int count = CFilledDo::GetSnapPoints(points, kinds, extra, withUserConnections);
    // With extra set, only the base class's points are wanted and the nodes are left out.
    if (extra)
        return count;
    const CPtr<O2DPolyCurve> placed = GetTransformedCurves();
    for (int i = 0; i < placed->GetSize(); ++i) {
        const O2DCurve& curve = placed->GetAt(i);
        // Taking the shorter of the two lists keeps the index valid in both.
        const int nodes = static_cast<int>(std::min(curve.GetTypes().size(), curve.GetPoints().size()));
        // A closed curve's last node repeats its first.
        const int last = curve.IsClosed() && nodes > 1 && curve.GetPoint(0) == curve.GetPoint(nodes - 1) ? nodes - 1
                                                                                                      : nodes;
        // A closed triangle stored as A B C A gives three snap points, not four.
        for (int j = 0; j < last; ++j) {
            // The mask strips the other bits of the type, so that control points are skipped
            // whatever flags they carry.
            if ((curve.GetType(j) & O2DCurve::kKindMask) != O2DCurve::kNode)
                continue;
            points.Add(curve.GetPoint(j));
            kinds.push_back(SnapNode);
            ++count;
        }
    }
    return count;
}

void CPolyCurveDo::GetKeyPoints(O2DArrayPoint& points)
{
    {
        std::lock_guard guard(GetLock());
        // An empty list means not yet collected, so an object without nodes is looked through on
        // every call. The list is dropped together with the placed curves it is taken from. Unlike
        // GetSnapPoints, it keeps the repeated last node of a closed curve.
        if (m_nodes.IsEmpty()) {
            const CPtr<O2DPolyCurve> placed = GetTransformedCurves();
            for (int i = 0; i < placed->GetSize(); ++i) {
                const O2DCurve& curve = placed->GetAt(i);
                if (!OC_VERIFY(curve.GetTypes().size() == curve.GetPoints().size()))
                    continue;
                for (int j = 0; j < curve.GetPointCount(); ++j) {
                    if ((curve.GetType(j) & O2DCurve::kKindMask) == O2DCurve::kNode)
                        m_nodes.Add(curve.GetPoint(j));
                }
            }
        }
        for (const CPoint& p : m_nodes.GetData())
            points.Add(p);
    }
    CFilledDo::GetKeyPoints(points);
}

void CPolyCurveDo::RenderCurves(OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIBrush& brush,
                                const OrvexGDI::CGDIPen& pen)
{
    // The counted pointer keeps these curves alive while they are drawn without the lock; an edit
    // meanwhile drops the cache but does not change them.
    const CPtr<O2DPolyCurve> placed = GetTransformedCurves();
    target.DrawPolyCurve(*placed, &brush, &pen);
}

// ---- Persistence ----

bool CPolyCurveDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::GetProperties(node);
    const bool defaults = node->WritesDefaults();
    std::lock_guard guard(GetLock());
    // Left out when identity, unless defaults are written; a reader that resets missing values
    // puts the identity back.
    if (defaults || !m_localTransform.IsIdentity())
        node->PutValue("LocalTransform", m_localTransform.ToVariant());
    if (defaults || m_obstructable != 1)
        node->PutValue("Obstructable", CVariant(m_obstructable));
    m_curves->GetProperties(node->PutChild("Curves"));
    node->PutValue("WasBitmap", CVariant(m_wasBitmap));
    return true;
}

bool CPolyCurveDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Goes first because the placed curves depend on the transforms about to be read.
    InvalidateTransformedCurves();
    CFilledDo::SetProperties(node);
    const bool resets = node->ResetsMissing();
    {
        std::lock_guard guard(GetLock());
        CVariant scratch;
        std::optional<O2DLtGeneral> local;
        if (const CVariant* value = node->PeekValue("LocalTransform", scratch))
            local = O2DLtGeneral::FromVariant(*value);
        // A usable transform is taken, and one that is present but unusable becomes identity. A
        // missing one keeps the old value unless the node resets missing values.
        if (local && IsUsablePlacement(*local))
            m_localTransform = *local;
        else if (resets || local)
            m_localTransform.SetToIdentity();

        qint32 obstructable = 1;
        // A value that cannot be converted is handled like a missing one: kept as it was, or set
        // to 1 on reset.
        if (const CVariant* value = node->PeekValue("Obstructable", scratch); value && value->ToInt32(obstructable))
            m_obstructable = obstructable;
        else if (resets)
            m_obstructable = 1;

        // Curves that fail to read leave the old ones in place rather than half of the new.
        if (IClassProperty* child = node->GetChild("Curves")) {
            CPtr<O2DPolyCurve> curves = MakePtr<O2DPolyCurve>();
            if (curves->SetProperties(child))
                m_curves = curves;
        }

        bool wasBitmap = false;
        if (const CVariant* value = node->PeekValue("WasBitmap", scratch); value && value->ToBool(wasBitmap))
            m_wasBitmap = wasBitmap;
        else if (resets)
            m_wasBitmap = false;
    }
    // Not CurvesChanged: that would forget the rotation centre just read.
    DropCaches();
    InvalidateCachedGeometry();
    return true;
}
