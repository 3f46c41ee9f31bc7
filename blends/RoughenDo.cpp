#include "blends/RoughenDo.h"

#include "attributes/ObjectLook.h"

#include "objects/ObjectPropertyLists.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/geom/O2DScissorPath.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CRoughenDo, "CRoughenDo")

namespace {

constexpr unsigned kRoughenedTypeName = 77;
constexpr int kCaptureTolerance = 500;
constexpr double kCaptureSubdivision = 0.32;
constexpr double kDisplaceFactor = 0.3;
constexpr double kPatternFactor = 0.3;
constexpr double kClosedPatternFactor = 0.15;
constexpr double kLimitFactor = 1.5;

long roundHalfAway(double v)
{
    return static_cast<long>(v >= 0 ? v + 0.5 : v - 0.5);
}

// A seed for a fresh generator: never 0, which means "not chosen yet", and different for containers made in the
// same millisecond.
quint32 freshSeed()
{
    static std::atomic<quint32> counter{0};
    const quint32 seed = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()) + 7919u * ++counter;
    return seed ? seed : 1u;
}

// The contour's points with the closing copy of the first point at the end when it is closed.
O2DArrayPoint contourNodes(const O2DPolyPolygon& polygons, int index)
{
    O2DArrayPoint points = polygons.GetPolyAt(index);
    if (polygons.IsClosed() && points.GetSize() > 1 && points[0] != points[points.GetSize() - 1])
        points.Add(points[0]);
    return points;
}

// The contour cut along the scissor profile pattern: teeth size long and size deep, starting phase units into
// the motif; path is the contour measured. An unknown pattern or no size leaves the contour as it is, and a
// contour too short to cut loses only its repeated points.
void cutAlong(O2DArrayPoint& points, const O2DScissorPath& path, int pattern, int size, int phase)
{
    const O2DScissorProfile* profile = O2DScissorManager::GetInstance().GetAt(pattern);
    if (!profile || size <= 0 || points.GetSize() < 2)
        return;
    std::vector<CPoint> cut;
    if (path.Cut(size, size, *profile, phase, cut)) {
        if (path.IsClosed() && cut.size() > 1 && !(cut.back() == cut.front()))
            cut.push_back(cut.front());
    } else {
        for (const CPoint& p : points) {
            if (cut.empty() || !(cut.back() == p))
                cut.push_back(p);
        }
        if (path.IsClosed() && cut.size() > 1 && !(points[points.GetSize() - 1] == points[0]) &&
            !(cut.back() == points[0]))
            cut.push_back(points[0]);
    }
    if (cut.size() < 2)
        return;
    points.SetSize(static_cast<int>(cut.size()));
    std::copy(cut.begin(), cut.end(), points.begin());
}

void cutPattern(O2DArrayPoint& points, int pattern, int size, int phase, bool closed)
{
    cutAlong(points, O2DScissorPath(points.GetData(), closed), pattern, size, phase);
}

int patternSize(double amount)
{
    return std::abs(static_cast<int>(amount * kPatternFactor));
}

// A closed contour starts its pattern part way into the motif; an open one at the motif's start.
int patternPhase(double amount, bool closed)
{
    return closed ? static_cast<int>(amount * kClosedPatternFactor) : 0;
}

std::vector<CPtr<CBaseDo>> asObjects(const std::vector<CPtr<CPolyCurveDo>>& curves)
{
    std::vector<CPtr<CBaseDo>> objects;
    objects.reserve(curves.size());
    for (const CPtr<CPolyCurveDo>& curve : curves)
        objects.push_back(CPtr<CBaseDo>(curve.get()));
    return objects;
}

} // namespace

// The captured curves' contours as the roughening reads them; they change only when the captured curves do.
struct CRoughenDo::Contours {
    bool closed = false;
    // Each with the closing copy of its first point when closed.
    std::vector<O2DArrayPoint> nodes;
    std::vector<O2DScissorPath> paths;
};

CRoughenDo::CRoughenDo()
{
    SetEffectContainer(true);
}

CRoughenDo::CRoughenDo(const CPtr<CBaseDo>& child, int style) : CContainerDo(child, TypePlain), m_style(style)
{
    SetEffectContainer(true);
}

CRoughenDo::~CRoughenDo() = default;

// ---- The generator ----

int CRoughenDo::NextRandom(quint32& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

std::vector<qint32> CRoughenDo::SequenceFrom(quint32 seed, int count)
{
    std::vector<qint32> values;
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    quint32 state = seed;
    for (int i = 0; i < count; ++i)
        values.push_back(NextRandom(state) + kMinValue);
    return values;
}

CPoint CRoughenDo::DisplacePoint(const CPoint& p, const CPoint& next, int value, double amount)
{
    const double c = value * amount * kDisplaceFactor / 32767.0;
    const long dx = static_cast<long>(p.x) - next.x;
    const long dy = static_cast<long>(p.y) - next.y;
    const double w = dx < 0 ? -static_cast<double>(std::max(-dx, 1L)) : static_cast<double>(std::max(dx, 1L));
    const double theta = std::atan(static_cast<double>(dy) / w);
    return CPoint(static_cast<int>(p.x + roundHalfAway(c * std::sin(theta))),
                  static_cast<int>(p.y + roundHalfAway(-c * std::cos(theta))));
}

void CRoughenDo::RoughenContour(O2DArrayPoint& points, bool closed, int style, double amount,
                                const std::vector<qint32>& values, size_t* index)
{
    const int n = points.GetSize();
    if (style >= 1) {
        if (amount != 0)
            cutPattern(points, style - 1, patternSize(amount), patternPhase(amount, closed), closed);
        return;
    }
    for (int j = 0; j + 1 < n; ++j) {
        int value = 0;
        if (index && *index < values.size())
            value = values[(*index)++];
        points[j] = DisplacePoint(points[j], points[j + 1], value, amount);
    }
    if (closed && n > 1)
        points[n - 1] = points[0];
}

// ---- Settings ----

double CRoughenDo::GetAmount() const
{
    std::lock_guard guard(GetLock());
    return m_amount;
}

void CRoughenDo::SetAmount(double amount)
{
    const double limited = std::abs(LimitAmount(amount));
    {
        std::lock_guard guard(GetLock());
        m_amount = limited;
    }
    InvalidateRoughen();
}

int CRoughenDo::GetStyle() const
{
    std::lock_guard guard(GetLock());
    return m_style;
}

void CRoughenDo::SetStyle(int style)
{
    {
        std::lock_guard guard(GetLock());
        m_style = style;
    }
    InvalidateRoughen();
}

quint32 CRoughenDo::GetSeed() const
{
    std::lock_guard guard(GetLock());
    return m_seed;
}

std::vector<qint32> CRoughenDo::GetRoughValues() const
{
    std::lock_guard guard(GetLock());
    return m_values;
}

double CRoughenDo::LimitAmount(double amount) const
{
    if (!std::isfinite(amount))
        return 0;
    const CPtr<const CBaseDo> child = GetChild(0);
    if (!child)
        return amount;
    const CRect bounds = const_cast<CBaseDo&>(*child).GetBounds();
    const double limit = kLimitFactor * std::min(bounds.Width(), bounds.Height());
    return std::clamp(amount, -limit, limit);
}

void CRoughenDo::InvalidateRoughen()
{
    {
        std::lock_guard guard(GetLock());
        m_copiesValid = false;
    }
    InvalidateCachedGeometry();
}

// ---- Building the copies ----

void CRoughenDo::ensureRoughened()
{
    std::lock_guard guard(GetLock());
    if (m_copiesValid)
        return;
    DrawObjectList converted;
    if (const CPtr<CBaseDo> child = GetChild(0))
        child->ConvertToCurves(converted);
    std::erase_if(converted, [](const CPtr<CBaseDo>& o) { return !dynamic_cast<CPolyCurveDo*>(o.get()); });
    if (m_captured.empty() || m_captured.size() != converted.size()) {
        captureFrom(converted);
        generateRoughValues();
    } else {
        // The child's look may have changed; its captured shape stays, so the roughened outline keeps still.
        for (size_t i = 0; i < converted.size(); ++i)
            m_captured[i]->CopyAttributesFrom(static_cast<CPolyCurveDo*>(converted[i].get()), true);
    }
    rebuildRoughened();
    m_copiesValid = true;
}

void CRoughenDo::captureFrom(const DrawObjectList& curves)
{
    m_captured.clear();
    m_contours.clear();
    for (const CPtr<CBaseDo>& object : curves) {
        auto* source = static_cast<CPolyCurveDo*>(object.get());
        O2DPolyPolygon flat;
        source->GetTransformedCurves()->ExpandAdaptive(flat, kCaptureTolerance);
        O2DPolyPolygon fine;
        O2DGeometry::ExpandLines(flat, fine, kCaptureSubdivision);
        fine.SetClosed(flat.IsClosed());
        auto captured = MakePtr<CPolyCurveDo>(fine, fine.IsClosed());
        captured->CopyAttributesFrom(source, true);
        m_captured.push_back(captured);
    }
}

int CRoughenDo::countCapturedNodes() const
{
    int count = 0;
    for (const CPtr<CPolyCurveDo>& captured : m_captured) {
        O2DPolyPolygon polygons;
        captured->GetTransformedCurves()->ExpandAdaptive(polygons, kCaptureTolerance);
        for (int i = 0; i < polygons.GetPolyCount(); ++i)
            count += contourNodes(polygons, i).GetSize();
    }
    return count;
}

void CRoughenDo::generateRoughValues()
{
    if (m_seed == 0)
        m_seed = freshSeed();
    const int count = countCapturedNodes();
    const size_t old = m_values.size();
    if (static_cast<size_t>(count) <= old)
        return;
    // Values already there stay; the new ones go on with the sequence, so that an outline never jumps back.
    const std::vector<qint32> sequence = SequenceFrom(m_seed, count);
    m_values.insert(m_values.end(), sequence.begin() + static_cast<std::ptrdiff_t>(old), sequence.end());
}

const std::vector<CRoughenDo::Contours>& CRoughenDo::capturedContours()
{
    if (m_contours.size() == m_captured.size())
        return m_contours;
    m_contours.clear();
    m_contours.reserve(m_captured.size());
    for (const CPtr<CPolyCurveDo>& captured : m_captured) {
        O2DPolyPolygon polygons;
        captured->GetTransformedCurves()->ExpandAdaptive(polygons, kCaptureTolerance);
        Contours contours;
        contours.closed = polygons.IsClosed();
        for (int i = 0; i < polygons.GetPolyCount(); ++i) {
            contours.nodes.push_back(contourNodes(polygons, i));
            contours.paths.emplace_back(contours.nodes.back().GetData(), contours.closed);
        }
        m_contours.push_back(std::move(contours));
    }
    return m_contours;
}

O2DPolyPolygon CRoughenDo::roughenedPolygons(const Contours& contours, double amount, size_t* index) const
{
    O2DPolyPolygon out;
    out.SetClosed(contours.closed);
    for (size_t i = 0; i < contours.nodes.size(); ++i) {
        O2DArrayPoint points = contours.nodes[i];
        if (m_style >= 1) {
            if (amount != 0)
                cutAlong(points, contours.paths[i], m_style - 1, patternSize(amount),
                         patternPhase(amount, contours.closed));
        } else {
            RoughenContour(points, contours.closed, m_style, amount, m_values, index);
        }
        out.AddPolygon(points);
    }
    return out;
}

void CRoughenDo::rebuildRoughened()
{
    m_copies.clear();
    size_t index = 0;
    const std::vector<Contours>& contours = capturedContours();
    for (size_t i = 0; i < m_captured.size(); ++i) {
        const O2DPolyPolygon rough = roughenedPolygons(contours[i], m_amount, &index);
        auto copy = MakePtr<CPolyCurveDo>(rough, rough.IsClosed());
        copy->CopyAttributesFrom(m_captured[i].get(), false);
        m_copies.push_back(copy);
    }
}

std::vector<CPtr<CBaseDo>> CRoughenDo::copiesSnapshot()
{
    ensureRoughened();
    std::lock_guard guard(GetLock());
    return asObjects(m_copies);
}

void CRoughenDo::GetPreviewOutline(O2DOutline& outline, int tolerance, double previewAmount)
{
    ensureRoughened();
    std::lock_guard guard(GetLock());
    const double amount = std::abs(LimitAmount(previewAmount));
    size_t index = 0;
    (void)tolerance;   // the captured curves are polylines already: their nodes are the outline
    const std::vector<Contours>& contours = capturedContours();
    for (size_t i = 0; i < m_captured.size(); ++i)
        outline.Add(std::make_unique<O2DPolyPolygon>(roughenedPolygons(contours[i], amount, &index)).release(),
                    m_captured[i]->IsShapeClosed());
}

// ---- CBaseDo operations ----

void CRoughenDo::GetWrapOutline(O2DPolyCurve& curve)
{
    for (const CPtr<CBaseDo>& copy : copiesSnapshot()) {
        O2DPolyPolyCurve curves;
        copy->GetCurves(curves);
        for (int i = 0; i < curves.GetSize(); ++i) {
            const O2DPolyCurve& part = curves.GetAt(i);
            for (int j = 0; j < part.GetSize(); ++j)
                curve.Add(part.GetAt(j));
        }
    }
}

QString CRoughenDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Roughen");
}

void CRoughenDo::Transform(const O2DLtGeneral& t)
{
    CContainerDo::Transform(t);
    std::lock_guard guard(GetLock());
    m_amount *= std::sqrt(std::abs(t.GetDeterminant()));
    m_contours.clear();
    for (const CPtr<CPolyCurveDo>& captured : m_captured)
        captured->Transform(t);
    for (const CPtr<CPolyCurveDo>& copy : m_copies)
        copy->Transform(t);
}

void CRoughenDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    std::vector<CPtr<CBaseDo>> copies;
    {
        std::lock_guard guard(GetLock());
        copies = asObjects(m_copies);
    }
    for (const CPtr<CBaseDo>& copy : copies)
        copy->GetOutline(target, exact);
}

void CRoughenDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    for (const CPtr<CBaseDo>& copy : copiesSnapshot())
        copy->GetFlatOutline(outline, tolerance);
}

void CRoughenDo::GetCurves(O2DPolyPolyCurve& curves)
{
    for (const CPtr<CBaseDo>& copy : copiesSnapshot())
        copy->GetCurves(curves);
}

void CRoughenDo::ConvertToCurves(DrawObjectList& out)
{
    for (const CPtr<CBaseDo>& copy : copiesSnapshot())
        out.push_back(copy->Clone());
}

void CRoughenDo::InvalidateEffects()
{
    CContainerDo::InvalidateEffects();
    std::lock_guard guard(GetLock());
    m_copiesValid = false;
}

QString CRoughenDo::GetTypeName() const
{
    static const QString name = LoadResString(kRoughenedTypeName);
    return name;
}

void CRoughenDo::CopyFrom(CBaseDo* other)
{
    auto* source = dynamic_cast<CRoughenDo*>(other);
    CContainerDo::CopyFrom(other);
    if (!source || source == this)
        return;
    source->ensureRoughened();
    std::scoped_lock guard(GetLock(), source->GetLock());
    m_amount = source->m_amount;
    m_values = source->m_values;
    m_seed = source->m_seed;
    m_style = source->m_style;
    m_captured.clear();
    m_contours.clear();
    for (const CPtr<CPolyCurveDo>& captured : source->m_captured)
        m_captured.push_back(captured->Clone().Cast<CPolyCurveDo>());
    m_copies.clear();
    for (const CPtr<CPolyCurveDo>& copy : source->m_copies)
        m_copies.push_back(copy->Clone().Cast<CPolyCurveDo>());
    std::erase(m_captured, nullptr);
    std::erase(m_copies, nullptr);
    m_copiesValid = source->m_copiesValid;
}

namespace {
// The parts whose change the drawn content must follow.
constexpr LookMask kRoughenRedrawParts =
    LookMask::fromInt(unsigned(LookPart::LineStyle) | unsigned(LookPart::PenFill) | unsigned(LookPart::BrushFill));
} // namespace

void CRoughenDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    CContainerDo::ApplyLook(look, mask, flags);
    if (look.GetParts() & mask & kRoughenRedrawParts)
        InvalidateRoughen();
}

void CRoughenDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    for (const CPtr<CBaseDo>& copy : copiesSnapshot())
        copy->DrawToContext(context);
}

void CRoughenDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    for (const CPtr<CBaseDo>& copy : copiesSnapshot())
        copy->Draw(stack);
}

bool CRoughenDo::HitTest(const CPoint& point, int tolerance, bool, bool, bool)
{
    CRect r = GetRenderBounds();
    r.InflateRect(tolerance, tolerance);
    return r.PtInRect(point);
}

void CRoughenDo::Accept(CObjectVisitor& visitor)
{
    // Only the container: its child and copies are its own business.
    CBaseDo::Accept(visitor);
}

void CRoughenDo::TransformEffects(const O2DLtGeneral& t)
{
    CContainerDo::TransformEffects(t);
    std::lock_guard guard(GetLock());
    m_contours.clear();
    for (const CPtr<CPolyCurveDo>& captured : m_captured)
        captured->TransformEffects(t);
    for (const CPtr<CPolyCurveDo>& copy : m_copies)
        copy->TransformEffects(t);
}

void CRoughenDo::RecalcBounds()
{
    CRect bounds;
    CRect renderBounds;
    for (const CPtr<CBaseDo>& copy : copiesSnapshot()) {
        bounds = UnionOf(bounds, copy->GetBounds(), UnionSkips::Null);
        renderBounds = UnionOf(renderBounds, copy->GetRenderBounds(), UnionSkips::Null);
    }
    SetCachedRect(0, bounds);
    SetCachedRect(1, UnionOf(bounds, renderBounds, UnionSkips::Null));
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

void CRoughenDo::ChildrenChanged()
{
    CContainerDo::ChildrenChanged();
    {
        std::lock_guard guard(GetLock());
        m_copiesValid = false;
        m_captured.clear();
        m_contours.clear();
    }
    InvalidateCachedGeometry();
}

void CRoughenDo::NotifyParentChanged(CBaseDo* child)
{
    if (child)
        InvalidateRoughen();
    CContainerDo::NotifyParentChanged(child);
}

// ---- Persistence ----

bool CRoughenDo::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    ensureRoughened();
    std::lock_guard guard(GetLock());
    WritePropertyList(node, "Original", asObjects(m_captured));
    if (node->WritesDefaults() || m_amount != 0)
        node->PutValue("Value", CVariant(m_amount));
    if (node->WritesDefaults() || m_style != 0)
        node->PutValue("Style", CVariant(qint32(m_style)));
    if (m_seed != 0) {
        node->PutValue("RoughSeed", CVariant(m_seed));
    } else if (!m_values.empty()) {
        IClassProperty* list = node->PutChild("RoughValues");
        for (const qint32 value : m_values)
            list->PutChild(IClassProperty::ITEM_TAG)->PutValue("VALUE", CVariant(value));
    }
    return true;
}

bool CRoughenDo::SetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::SetProperties(node))
        return false;
    bool ok = true;
    {
        std::lock_guard guard(GetLock());
        std::vector<CPtr<CBaseDo>> read;
        if (ReadObjectArrayProperty(node, "Original", read) || node->GetChild("Original")) {
            m_captured.clear();
            m_contours.clear();
            for (const CPtr<CBaseDo>& object : read) {
                // An item that is no curve object is not used, and the read reports it.
                if (auto curve = object ? object.Cast<CPolyCurveDo>() : nullptr)
                    m_captured.push_back(curve);
                else
                    ok = false;
            }
        }
        CVariant value;
        double amount = 0;
        if (node->GetValue("Value", value) && value.ToDouble(amount) && std::isfinite(amount))
            m_amount = std::abs(amount);
        else if (node->ResetsMissing())
            m_amount = 0;
        qint32 style = 0;
        if (node->GetValue("Style", value) && value.ToInt32(style))
            m_style = style;
        else if (node->ResetsMissing())
            m_style = 0;
        quint32 seed = 0;
        if (node->GetValue("RoughSeed", value) && value.ToUInt32(seed) && seed != 0) {
            m_seed = seed;
            m_values.clear();
            m_values = SequenceFrom(m_seed, countCapturedNodes());
        } else if (IClassProperty* list = node->GetChild("RoughValues")) {
            m_seed = 0;
            m_values.clear();
            std::vector<IClassProperty*> items;
            list->GetItems(IClassProperty::ITEM_TAG, items);
            for (IClassProperty* item : items) {
                qint32 v = 0;
                if (item && item->GetValue("VALUE", value) && value.ToInt32(v))
                    m_values.push_back(std::clamp(v, kMinValue, kMaxValue));
            }
        }
        m_copiesValid = false;
    }
    InvalidateCachedGeometry();
    return ok;
}
