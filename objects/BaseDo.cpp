/*
 * Gives drawing objects their common behaviour: cached bounds, transforms, snap points, drawing
 * through effects or a frozen bitmap, copying, owner links and storage. Edits end in
 * InvalidateCachedGeometry, which marks the cache stale and climbs through the parents towards the
 * layer; the next reader of bounds computes them again. Readers take the cached rectangles without
 * a lock, guarded by a version counter, while the object's lock keeps recomputation and the snap
 * lists to one thread at a time. A copy belongs to no layer or parent until SetOwners, which also
 * looks up its animation run in the document.
 */
#include "objects/BaseDo.h"

#include "objects/DrawingHidden.h"

#include "objects/AnimationRun.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "objects/ExportTarget.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/ObjectDocument.h"
#include "objects/ObjectPairLock.h"
#include "objects/ObjectPosition.h"
#include "objects/ObjectVisitor.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DStraightLine.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/LogPos.h"
#include "render/ObjectKinds.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <optional>
#include <set>

namespace {

// A turn of 36000 means angles count in hundredths of a degree: a right angle is 9000.
constexpr int kFullTurn = 36000;
constexpr unsigned kShowHiddenObjects = 512;   // render-context flag: draw objects hidden by Flags bit 0
constexpr unsigned kBaseDoFreezeRendering = 4096;    // render-context flag set while a freeze bitmap is drawn
constexpr int kCmdShrinkOverflow = 2591;   // "Overflow": shrinks a shape's text to fit it
constexpr const char* kDimensionLineClass = "CDimensionLineDo";

// A negative value means that the setting has not been read yet; see GetWireBoxLimit.
std::atomic<int> s_wireBoxLimit{-1};

using Lock = std::lock_guard<OCCriticalSection>;

// A top-level object's layer keeps a spatial index of its objects' bounds, which looks again after this.
void TellHostBoundsChanged(CObjectHost* host)
{
    // An object on no layer has a null host, and then nobody needs telling.
    if (host)
        host->ObjectBoundsChanged();
}

int NormaliseAngle(int angle)
{
    // The remainder keeps the sign of the angle, hence the correction below: 45000 becomes 9000,
    // and -9000 stays -9000 until a full turn is added, giving 27000.
    angle %= kFullTurn;
    return angle < 0 ? angle + kFullTurn : angle;
}

CRect WidenedRect(CRect r)
{
    // Normalising comes first, as a rectangle with swapped edges has a negative width and would be
    // taken for a thin one. A level line from (10, 5) to (50, 5) gets the bottom 6, so that it can
    // still be hit and clipped against.
    r.NormalizeRect();
    if (r.Width() < 1)
        r.right = r.left + 1;
    if (r.Height() < 1)
        r.bottom = r.top + 1;
    return r;
}

// Half away from zero, as every integer mapping of the program rounds.
LONG RoundAway(double v)
{
    // Moves are mostly by whole units; those need no call into the maths library. NaN fails the range test.
    if (std::abs(v) < 1e18) {
        // The range test keeps this conversion defined, since a value below 1e18 fits a long long.
        // A fraction is cut off here, fails the comparison and goes on to lround.
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v)
            return static_cast<LONG>(whole);
    }
    // 2.5 gives 3 and -2.5 gives -3.
    return static_cast<LONG>(std::lround(v));
}

// Reads a value of the node into member through convert, or resets member when the node resets missing values.
template <class T, class Convert>
void ReadValue(IClassProperty* node, const char* name, T& member, const T& def, Convert convert)
{
    // A value that is there but does not convert counts as missing: on a node that resets missing
    // values the member gets the default, on another it is not reset.
    CVariant scratch;
    if (const CVariant* value = node->PeekValue(name, scratch); value && convert(*value, member))
        return;
    if (node->ResetsMissing())
        member = def;
}

bool ToInt(const CVariant& v, int& out)
{
    // Converted into a local first, so that the member keeps its value when the conversion fails.
    qint32 n = 0;
    if (!v.ToInt32(n))
        return false;
    out = n;
    return true;
}

bool ToUInt(const CVariant& v, quint32& out) { return v.ToUInt32(out); }
bool ToBool(const CVariant& v, bool& out) { return v.ToBool(out); }
bool ToDouble(const CVariant& v, double& out) { return v.ToDouble(out); }
bool ToText(const CVariant& v, QString& out)
{
    // Reports success for whatever type was stored, so a text property falls back to its default
    // only when it is absent.
    out = v.ToString();
    return true;
}
bool ToAngle(const CVariant& v, int& out)
{
    qint32 n = 0;
    if (!v.ToAngle(n))
        return false;
    out = n;
    return true;
}
bool ToLongInt(const CVariant& v, int& out)
{
    long n = 0;
    if (!v.ToLong(n))
        return false;
    out = static_cast<int>(n);
    return true;
}
bool ToFlags(const CVariant& v, unsigned& out)
{
    unsigned long n = 0;
    if (!v.ToULong(n))
        return false;
    out = static_cast<unsigned>(n);
    return true;
}

void StepProgress(IClassProperty* node)
{
    // A node outside a session has no progress to report.
    if (OCClassPropertySession* session = node->GetSession())
        session->StepProgress();
}

// Crossings of the outline with the vertical line x (kept ordered by y, then x) and the horizontal line y
// (ordered by x, then y).
struct CrossingLess {
    bool byY;
    bool operator()(const CPoint& a, const CPoint& b) const
    {
        // The second comparison keeps points that share a y apart in the set; only identical
        // points merge. Ordered by y, begin() is the topmost crossing and the last element the
        // lowest; ordered by x, they are the leftmost and the rightmost.
        if (byY)
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};
using CrossingSet = std::set<CPoint, CrossingLess>;

void CollectCrossings(const O2DPolyPolyCurve& outline, const O2DStraightLine& line, const CRect& lineBox,
                      CrossingSet& out)
{
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyCurve& curves = outline.GetAt(i);
        // Curves whose box misses the line are skipped before the costly intersection. The tests
        // are strict, so a curve that just touches the line is still examined.
        const CRect box = curves.GetBBox();
        if (box.right < lineBox.left || box.left > lineBox.right || box.bottom < lineBox.top
            || box.top > lineBox.bottom)
            continue;
        std::vector<O2DDblPoint> hits;
        curves.Intersect(line, hits, 1);
        // Rounding lets AppendEdgePoint look for a crossing by exact equality, and merges near
        // doubles: (10.2, 4.9) and (9.8, 5.1) both become (10, 5).
        for (const O2DDblPoint& p : hits)
            out.insert(CPoint(RoundAway(p.x), RoundAway(p.y)));
    }
}

// Appends an edge point: kind 2 when it is one of the crossings (which it then uses up), else 0.
void AppendEdgePoint(O2DArrayPoint& points, std::vector<int>& kinds, const CPoint& p, CrossingSet& crossings)
{
    points.Add(p);
    const auto found = crossings.find(p);
    if (found == crossings.end()) {
        kinds.push_back(CBaseDo::SnapEdgeMissed);
        return;
    }
    // Taken out of the set, so that ReplaceMissedEdge cannot hand the same crossing to the
    // opposite edge.
    crossings.erase(found);
    kinds.push_back(CBaseDo::SnapEdge);
}

void ReplaceMissedEdge(O2DArrayPoint& points, std::vector<int>& kinds, int index, CrossingSet& crossings, bool first)
{
    // An edge that was met keeps its point, and a missed one stays marked as missed when no
    // crossing is left. The parameter first picks the topmost or leftmost crossing, otherwise the
    // lowest or rightmost.
    if (kinds[index] != CBaseDo::SnapEdgeMissed || crossings.empty())
        return;
    const auto it = first ? crossings.begin() : std::prev(crossings.end());
    points[index] = *it;
    kinds[index] = CBaseDo::SnapEdge;
    crossings.erase(it);
}

void AppendFramePoints(O2DArrayPoint& points, std::vector<int>& kinds, const CRect& r, const CPoint& c)
{
    // Middles of the four sides, then the four corners. Appended after the centre and four edge
    // points, these eight take the indexes 5 to 12, which GetSnapPoints counts on.
    const CPoint frame[] = {{c.x, r.top}, {c.x, r.bottom}, {r.right, c.y}, {r.left, c.y},
                            {r.left, r.top}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.bottom}};
    for (const CPoint& p : frame) {
        points.Add(p);
        kinds.push_back(CBaseDo::SnapFrame);
    }
}

} // namespace

// Both helpers receive this while the object is still under construction, so their constructors
// must do no more than keep the pointer.
CBaseDo::CBaseDo()
    : m_effects(std::make_unique<CDoFX>(this)), m_previewEntry(std::make_unique<CPreviewCacheInfo>(this))
{
    m_lock.SetSpinCount(4000);
}

CBaseDo::~CBaseDo()
{
    // First of all, since the run holds plain pointers to its members and would keep one to a
    // destroyed object.
    LeaveAnimationRun();
    m_effects.reset();
    m_freezeBitmap = nullptr;
    m_freezeDpi = kDefaultFreezeDpi;
    m_previewEntry.reset();
    // Connected objects must not keep pointing at an object that is going away.
    const DrawObjectList connections = std::move(m_connections);
    // The member list was moved out beforehand, so a call that comes back to this object's
    // DetachConnector changes an empty list and not the one being walked.
    for (const CPtr<CBaseDo>& other : connections) {
        if (other)
            other->DetachConnector(this);
    }
    m_parent = nullptr;
    m_layer = nullptr;
}

// ---- Bounds and outlines ----

CRect CBaseDo::GetLineBounds()
{
    // The first argument picks the rectangle, the second the state it needs. State n means that
    // rectangles 0 to n are valid: 0 holds the geometry, 1 the line bounds and 2 the render bounds
    // with effects.
    return ReadCachedRect(1, 1);
}

CRect CBaseDo::GetBounds()
{
    return ReadCachedRect(0, 0);
}

CRect CBaseDo::GetGeometricBounds()
{
    return ReadCachedRect(0, 0);
}

CRect CBaseDo::GetRenderBounds()
{
    return ReadCachedRect(2, 2);
}

// A change of the cache: the odd version keeps other writers out and tells readers to read again.
class CBaseDo::CacheWrite {
public:
    // Takes the version from even to odd, say from 6 to 7, and the destructor makes it 8. It
    // cannot be nested: a second CacheWrite on the same object in the same thread would wait for
    // ever. Keep its scope to a few loads and stores, and close it before calling anything that
    // may store a rectangle.
    explicit CacheWrite(const CBaseDo& object) : m_version(object.m_cacheVersion)
    {
        unsigned version = m_version.load(std::memory_order_relaxed);
        for (;;) {
            // Odd means that another writer is inside. When the exchange below fails, it reloads
            // version itself, and the loop tests that value.
            if (version & 1u) {
                std::this_thread::yield();
                version = m_version.load(std::memory_order_relaxed);
            } else if (m_version.compare_exchange_weak(version, version + 1, std::memory_order_acquire,
                                                       std::memory_order_relaxed)) {
                break;
            }
        }
        m_taken = version;
        // Keeps the coming stores from being seen ahead of the odd version: a reader that picks up
        // one of them also finds the version changed and reads again.
        std::atomic_thread_fence(std::memory_order_release);
    }
    // While the version is odd no other writer changes it, so a plain store gives it back: a second locked
    // instruction on every move of every object costs more than the move itself.
    ~CacheWrite() { m_version.store(m_taken + 2, std::memory_order_release); }
    CacheWrite(const CacheWrite&) = delete;
    CacheWrite& operator=(const CacheWrite&) = delete;

private:
    std::atomic<unsigned>& m_version;
    unsigned m_taken = 0;
};

CRect CBaseDo::LoadCachedRect(int index) const
{
    // The four edges are separate atomics, so one call may mix two rectangles. They belong
    // together only when SnapshotCachedRect has checked the version, or while the caller holds a
    // CacheWrite.
    const auto& edges = m_cachedEdges[index];
    return CRect(edges[0].load(std::memory_order_relaxed), edges[1].load(std::memory_order_relaxed),
                 edges[2].load(std::memory_order_relaxed), edges[3].load(std::memory_order_relaxed));
}

void CBaseDo::StoreCachedRect(int index, const CRect& rect)
{
    auto& edges = m_cachedEdges[index];
    edges[0].store(rect.left, std::memory_order_relaxed);
    edges[1].store(rect.top, std::memory_order_relaxed);
    edges[2].store(rect.right, std::memory_order_relaxed);
    edges[3].store(rect.bottom, std::memory_order_relaxed);
}

CRect CBaseDo::SnapshotCachedRect(int index, int& state) const
{
    for (;;) {
        const unsigned before = m_cacheVersion.load(std::memory_order_acquire);
        if (before & 1u) {
            // A writer is at work, for a few stores.
            std::this_thread::yield();
            continue;
        }
        // State and rectangle are read between the same two looks at the version, so the state
        // returned really belongs to that rectangle.
        state = m_cacheState.load(std::memory_order_relaxed);
        const CRect rect = LoadCachedRect(index);
        // Holds the reads of the edges ahead of the second look at the version. An unchanged
        // version then proves that no writer came between.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_cacheVersion.load(std::memory_order_relaxed) == before)
            return rect;
    }
}

CRect CBaseDo::ReadCachedRect(int index, int minimumState)
{
    int state = kCacheInvalid;
    const CRect rect = SnapshotCachedRect(index, state);
    // The usual path ends here, without taking the object's lock.
    if (state >= minimumState)
        return rect;
    // Rectangle 0 alone may be had more cheaply, from classes whose RecalcGeometricBounds does the
    // work.
    if (minimumState == 0)
        UpdateGeometricBounds();
    else
        UpdateCachedGeometry();
    // The state is not tested again: when another thread makes the cache stale meanwhile, the
    // caller still gets the rectangle last stored, and the next read computes anew.
    return SnapshotCachedRect(index, state);
}

CRect CBaseDo::CachedRect(int index) const
{
    // Computes nothing and ignores the state, so the rectangle may be out of date. Callers that
    // need a current one fill the cache first, as CentreLiesIn does.
    int state = kCacheInvalid;
    return SnapshotCachedRect(index, state);
}

bool CBaseDo::ReadValidCachedRect(int index, CRect& rect) const
{
    // Also computes nothing: when the rectangle is not valid it returns false and leaves the
    // caller's rect untouched.
    int state = kCacheInvalid;
    const CRect cached = SnapshotCachedRect(index, state);
    if (state < index)
        return false;
    rect = cached;
    return true;
}

int CBaseDo::GetCacheState() const
{
    return m_cacheState.load(std::memory_order_acquire);
}

void CBaseDo::UpdateCachedGeometry()
{
    const Lock lock(m_lock);
    {
        const CacheWrite cache(*this);
        // Another thread may have done the whole work while this one waited for the lock.
        if (m_cacheState.load(std::memory_order_relaxed) == 2)
            return;
        m_cacheState.store(kCacheUpdating, std::memory_order_relaxed);
        // Counted rather than flagged, because computing may lead to a further recomputation of
        // the same object under the recursive lock.
        ++m_cacheRecomputes;
    }
    // Runs with the lock held but no CacheWrite open, as SetCachedRect opens its own. The snap
    // points follow because they are built from the frame, which by default is rectangle 0.
    RecalcBounds();
    RecalcSnapPoints();
    // Only the outermost recomputation acts on the stale mark. Without this step the states set by
    // SetCachedRect would hide an invalidation that arrived during the work.
    const CacheWrite cache(*this);
    // Made stale meanwhile (a child edited on another thread): the next reader computes again.
    if (--m_cacheRecomputes == 0 && m_cacheStaleDuringRecompute) {
        m_cacheState.store(kCacheInvalid, std::memory_order_relaxed);
        m_cacheStaleDuringRecompute = false;
    }
}

void CBaseDo::UpdateGeometricBounds()
{
    const Lock lock(m_lock);
    {
        const CacheWrite cache(*this);
        // State 0 is enough here, unlike in UpdateCachedGeometry, which goes on until 2.
        if (m_cacheState.load(std::memory_order_relaxed) >= 0)
            return;
        m_cacheState.store(kCacheUpdating, std::memory_order_relaxed);
        ++m_cacheRecomputes;
    }
    // False means that the class works out its rectangles together, so the full computation runs
    // and the snap points are made as well. True leaves the state at what the override stored, and
    // the snap points for later.
    if (!RecalcGeometricBounds()) {
        RecalcBounds();
        RecalcSnapPoints();
    }
    const CacheWrite cache(*this);
    // Made stale meanwhile (a child edited on another thread): the next reader computes again.
    if (--m_cacheRecomputes == 0 && m_cacheStaleDuringRecompute) {
        m_cacheState.store(kCacheInvalid, std::memory_order_relaxed);
        m_cacheStaleDuringRecompute = false;
    }
}

bool CBaseDo::RecalcGeometricBounds() { return false; }

void CBaseDo::InvalidateCachedGeometry()
{
    OCChangeStamp::Bump();
    {
        const CacheWrite cache(*this);
        // Only the state changes; the old rectangles stay in place, and CachedRect would still
        // return them.
        m_cacheState.store(kCacheInvalid, std::memory_order_relaxed);
        // A recomputation under way ends by storing a valid state over this one, so it has to be
        // told to drop its result.
        if (m_cacheRecomputes > 0)
            m_cacheStaleDuringRecompute = true;
    }
    InvalidateEffects();
    // No object lock is held for the climb, so that an edit of a child never waits for its parent's lock.
    CBaseDo* const parent = GetParentLink();
    // The climb stops at an object that does not pass invalidation on. The layer is told by
    // top-level objects alone, a child reaching it through its ancestors.
    if (parent && m_invalidateParent)
        parent->InvalidateCachedGeometry();
    else if (!parent)
        TellHostBoundsChanged(GetHost());
}

void CBaseDo::SetCachedRect(int index, const CRect& rect)
{
    // Also protects the array, which holds three rectangles.
    if (!OC_VERIFY(index >= 0 && index <= 2))
        return;
    const CacheWrite cache(*this);
    StoreCachedRect(index, WidenedRect(rect));
    // The index becomes the state, so the rectangles must be stored in rising order. Storing 0
    // after 2 sets the state back to 0, and the next GetRenderBounds computes everything again.
    m_cacheState.store(index, std::memory_order_relaxed);
}

CRect CBaseDo::AsCachedRect(const CRect& rect) { return WidenedRect(rect); }

CRect CBaseDo::WithEffectsBounds(const CRect& r) const
{
    // Effects without any extent give an empty rectangle, which must not enter the union.
    const CRect effects = m_effects->GetEffectsBounds(r);
    if (effects.IsRectEmpty())
        return r;
    return UnionOf(r, effects);
}

void CBaseDo::GetWrapOutline(O2DPolyCurve& curve)
{
    curve.AddRect(GetLineBounds());
}

void CBaseDo::GetOutline(O2DPolyPolyCurve& target, bool)
{
    O2DPolyCurve rect;
    rect.AddRect(GetBounds());
    target.Add(rect);
}

void CBaseDo::GetExpandedOutline(O2DOutline& outline, int tolerance)
{
    O2DPolyPolyCurve curves;
    GetOutline(curves, false);
    curves.ExpandAdaptive(outline, tolerance);
}

CRect CBaseDo::GetOutlineBounds(int tolerance)
{
    O2DOutline outline;
    GetFlatOutline(outline, tolerance);
    return outline.GetBBox();
}

void CBaseDo::GetHotSpotOutline(O2DPolyPolyCurve& target)
{
    GetOutline(target, false);
}

CRect CBaseDo::GetTransformRect()
{
    return GetBounds();
}

CRect CBaseDo::GetFrameRect()
{
    return GetBounds();
}

CPoint CBaseDo::GetBottomLeft()
{
    CRect r;
    // The 3-D effect's own bounds are used when it is enabled and has some; otherwise the corner
    // comes from the flat geometry.
    const CDo3dBaseEffects* effect = Has3dEffects() ? Get3dEffects() : nullptr;
    if (!effect || !effect->GetEffectBounds(r))
        r = GetGeometricBounds();
    return {r.left, r.bottom};
}

bool CBaseDo::IsEmpty()
{
    const CRect r = GetBounds();
    // The limit is 1 and not 0, because SetCachedRect widens flat rectangles to one unit. An
    // object without size is 1 by 1 and counts as empty, while a line of 1 by 40 does not.
    return r.Width() <= 1 && r.Height() <= 1;
}

bool CBaseDo::CentreLiesIn(const CRect& page, int rectIndex)
{
    if (!OC_VERIFY(rectIndex >= 0 && rectIndex <= 2))
        return false;
    // Called for its effect on the cache: it brings the state to 2, so that whichever rectangle is
    // asked for next is valid. A centre exactly on the page's edge counts as inside.
    GetRenderBounds();
    const CPoint c = CachedRect(rectIndex).CenterPoint();
    return c.x >= page.left && c.x <= page.right && c.y >= page.top && c.y <= page.bottom;
}

bool CBaseDo::LiesWithin(const CRect& page, int rectIndex)
{
    if (!OC_VERIFY(rectIndex >= 0 && rectIndex <= 2))
        return false;
    // Fills the cache up to rectangle 2, as in CentreLiesIn. Touching the page's edge still counts
    // as within.
    GetRenderBounds();
    const CRect r = CachedRect(rectIndex);
    return r.left >= page.left && r.right <= page.right && r.top >= page.top && r.bottom <= page.bottom;
}

void CBaseDo::GetKeyPoints(O2DArrayPoint& points)
{
    const CRect r = GetBounds();
    points.Add(r.TopLeft());
    points.Add(r.BottomRight());
    points.Add(r.CenterPoint());
    points.Add(CPoint(r.right, r.top));
    points.Add(CPoint(r.left, r.bottom));
}

int CBaseDo::GetWireBoxLimit()
{
    // The setting is read once and kept. Two threads arriving together may both read it, which
    // does no harm as they store the same value.
    int limit = s_wireBoxLimit.load();
    if (limit >= 0)
        return limit;
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    limit = settings ? settings->GetInt(QString(), QStringLiteral("Wire Box Limit"), 250) : 250;
    s_wireBoxLimit.store(limit);
    return limit;
}

void CBaseDo::SetWireBoxLimit(int limit)
{
    // A negative limit makes the next GetWireBoxLimit read the setting again.
    s_wireBoxLimit.store(limit);
}

std::optional<int> CBaseDo::FindBestPage()
{
    const CObjectHost* const host = GetHost();
    if (!host)
        return std::nullopt;
    const std::vector<CRect> pages = host->GetSpreadPageRects();
    if (pages.empty())
        return std::nullopt;
    const CRect bounds = GetRenderBounds();
    std::optional<int> best;
    long long bestOverlap = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        const CRect& page = pages[static_cast<size_t>(i)];
        // Negative when the page and the object lie apart in this direction.
        const double width = std::min(page.right, bounds.right) - std::max(page.left, bounds.left);
        const double height = std::min(page.bottom, bounds.bottom) - std::max(page.top, bounds.top);
        if (width <= 0 || height <= 0)
            continue;
        // Measured in 1/96-inch pixels, so that slivers of a few units count for nothing.
        const long long overlap = std::llround((height / 750.0) * (width / 750.0));
        // An overlap of 750 by 750 units counts as 1, one of 500 by 500 rounds to 0 and cannot
        // win. The strict comparison keeps the first of equal pages, and an object that covers no
        // page by enough gives no result.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = i;
        }
    }
    return best;
}

// ---- Transforms ----

void CBaseDo::Transform(const O2DLtGeneral& t)
{
    // TransformHeld expects this lock to be held, as it changes the matrix and the rotation centre
    // together.
    const Lock lock(m_lock);
    TransformHeld(t);
}

void CBaseDo::TransformHeld(const O2DLtGeneral& t)
{
    OCChangeStamp::Bump();
    TransformWrapOutline(t);
    if (t.IsIdentity())
        return;
    // Adds t after the transform so far. The matrix stays the map from object space to the page,
    // which the snap points and user connections are converted with.
    m_transform += t;
    if (m_hasRotationCenter)
        t.ApplyTo(m_rotationCenter);
    // Objects with text compute their bounds again even for a pure move.
    if (!t.IsTranslation() || GetTextAtts()) {
        // User connections are kept in object space and follow Transform, so they need no rescaling here.
        InvalidateCachedGeometry();
        m_effects->Transform(t);
        return;
    }
    // A pure move keeps the cache: the rectangles move with the object.
    const LONG dx = RoundAway(t.GetM13());
    const LONG dy = RoundAway(t.GetM23());
    {
        const CacheWrite cache(*this);
        // Only valid rectangles are moved: in state 0 that is rectangle 0 alone, and a negative
        // state moves none.
        for (int i = 0; i <= std::min(m_cacheState.load(std::memory_order_relaxed), 2); ++i) {
            CRect rect = LoadCachedRect(i);
            rect.OffsetRect(dx, dy);
            StoreCachedRect(i, rect);
        }
    }
    // The container's bounds hold this child where it was, unless the container is moving with it.
    CBaseDo* const parent = GetParentLink();
    if (parent && m_invalidateParent && !parent->m_movingChildren.load(std::memory_order_relaxed))
        parent->InvalidateCachedGeometry();
    else if (!parent)
        TellHostBoundsChanged(GetHost());
}

void CBaseDo::SetTransform(const O2DLtGeneral& t)
{
    OCChangeStamp::Bump();
    // Replaces the matrix and nothing else: cached rectangles and rotation centre stay where they
    // were, so a caller that changes the geometry must see to them.
    m_transform = t;
}

void CBaseDo::ResetTransform()
{
    // Forgets the recorded angles and the matrix; the object's geometry and cached bounds are not
    // touched.
    m_rotationAngle = 0;
    m_shearX = 0.0;
    m_normalAngle = 0;
    m_transform.SetToIdentity();
}

O2DLtGeneral CBaseDo::GetShearRotateTransform() const
{
    // Shear comes first and rotation second. The two do not commute, so the order is part of what
    // the stored values mean.
    O2DLtGeneral t{O2DLtShearX(m_shearX)};
    t += O2DLtRotate(m_rotationAngle);
    return t;
}

void CBaseDo::ClearShearRotation()
{
    // The inverse takes off the rotation first and then the shear. A transform without an inverse
    // leaves the object as it is.
    if (const auto inverse = GetShearRotateTransform().GetInverse())
        Transform(*inverse);
}

void CBaseDo::TransformUserConnections(const O2DLtGeneral& t)
{
    t.ApplyTo(m_userConnections);
}

void CBaseDo::TransformEffects(const O2DLtGeneral& t)
{
    m_effects->Transform(t);
}

void CBaseDo::FitToRect(const CRect& rect)
{
    // Builds the map that takes the present bounds onto rect. Cached rectangles are at least one
    // unit wide and high, so the scale has no zero to divide by.
    Transform(O2DLtGeneral(rect, GetBounds()));
}

void CBaseDo::RotateBy(int angle)
{
    // Records the angle only and turns no geometry. Both parts are brought into 0 to 35999: 35000
    // turned by 2000 gives 1000.
    m_rotationAngle = NormaliseAngle(m_rotationAngle + NormaliseAngle(angle));
}

namespace {

// The ratio that makes rect fit size (larger: cover, smaller: inside); none for an empty rectangle.
std::optional<double> FitRatio(const CRect& r, const CSize& size, bool inside)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return std::nullopt;
    // A rectangle of 200 by 100 and a size of 100 by 100 give the ratios 0.5 and 1: inside takes
    // 0.5 so that nothing sticks out, covering takes 1.
    const double rx = double(size.cx) / r.Width();
    const double ry = double(size.cy) / r.Height();
    return inside ? std::min(rx, ry) : std::max(rx, ry);
}

} // namespace

void CBaseDo::ScaleToFit(const CSize& size)
{
    const auto ratio = FitRatio(GetBounds(), size, false);
    // A ratio within a millionth of 1 is left alone, which spares the object an invalidation and
    // the rounding of another transform.
    if (ratio && std::abs(*ratio - 1.0) > 1e-6)
        Transform(O2DLtGeneral(O2DLtScale(*ratio)));
}

void CBaseDo::ScaleToFitInside(const CSize& size)
{
    const auto ratio = FitRatio(GetBounds(), size, true);
    if (ratio && std::abs(*ratio - 1.0) > 1e-6)
        Transform(O2DLtGeneral(O2DLtScale(*ratio)));
}

void CBaseDo::ShrinkToFit(const CSize& size)
{
    const CRect r = GetBounds();
    if (size.cx < r.Width() || size.cy < r.Height())
        ScaleToFit(size);
}

void CBaseDo::GrowToFit(const CSize& size)
{
    const CRect r = GetBounds();
    // With either side too short the larger ratio is above 1, so this only enlarges: 100 by 100
    // for a size of 200 by 50 becomes 200 by 200.
    if (r.Width() < size.cx || r.Height() < size.cy)
        ScaleToFit(size);
}

void CBaseDo::ShrinkToFitInside(const CSize& size)
{
    const CRect r = GetBounds();
    // With either side too long the smaller ratio is below 1, so this only reduces: 200 by 100 for
    // a size of 100 by 300 becomes 100 by 50.
    if (size.cx < r.Width() || size.cy < r.Height())
        ScaleToFitInside(size);
}

void CBaseDo::GrowToFitInside(const CSize& size)
{
    const CRect r = GetBounds();
    if (r.Width() < size.cx || r.Height() < size.cy)
        ScaleToFitInside(size);
}

const O2DLtGeneral& CBaseDo::GetLocalTransform() const
{
    // Static because a reference is returned, which has to outlive the call.
    static const O2DLtGeneral identity;
    return identity;
}

O2DLtGeneral CBaseDo::GetExtraTransform() const
{
    return {};
}

// ---- Rotation centre ----

CPoint CBaseDo::GetRotationCenter()
{
    const Lock lock(m_lock);
    // Asking for the centre settles it: from now on it moves with the object's transforms instead
    // of following its bounds, and it is written to the file. Use PeekRotationCenter to look
    // without this effect.
    if (!m_hasRotationCenter) {
        m_rotationCenter = GetTransformRect().CenterPoint();
        m_hasRotationCenter = true;
    }
    return m_rotationCenter;
}

CPoint CBaseDo::PeekRotationCenter()
{
    const Lock lock(m_lock);
    return m_hasRotationCenter ? m_rotationCenter : GetTransformRect().CenterPoint();
}

void CBaseDo::SetRotationCenter(const CPoint& centre)
{
    const Lock lock(m_lock);
    m_rotationCenter = centre;
    m_hasRotationCenter = true;
}

void CBaseDo::ResetRotationCenter()
{
    const Lock lock(m_lock);
    // Takes the centre of the bounds, where GetRotationCenter uses the transform rectangle; a
    // class may let the two differ.
    m_rotationCenter = GetBounds().CenterPoint();
    m_hasRotationCenter = true;
}

void CBaseDo::InvalidateRotationCenter()
{
    {
        const Lock lock(m_lock);
        // The next GetRotationCenter computes a new centre. The lock is released before the climb
        // below, which goes through the whole chain of parents whether or not m_invalidateParent
        // is set.
        m_hasRotationCenter = false;
    }
    InvalidateCachedGeometry();
    // Outside this object's lock: a parent's lock comes before its children's.
    if (CBaseDo* const parent = GetParentLink())
        parent->InvalidateRotationCenter();
}

void CBaseDo::GeometryChanged()
{
    InvalidateRotationCenter();
}

// ---- Snap points ----

void CBaseDo::RecalcSnapPoints()
{
    // Often already held by the caller, as UpdateCachedGeometry computes under it, so the lock has
    // to be recursive.
    const Lock lock(m_lock);
    m_outlineSnapPointsValid = false;
    const CRect r = GetFrameRect();
    m_snapPoints.RemoveAll();
    m_snapKinds.clear();
    // An empty frame leaves both lists empty, a case GetSnapPoints allows for.
    if (r.IsRectEmpty())
        return;
    const CPoint c = r.CenterPoint();
    m_snapPoints.Add(c);
    m_snapKinds.push_back(SnapCentre);
    // Top, bottom, right, left, at the indexes 1 to 4. A frame from (0, 0) to (100, 50) has its
    // centre at (50, 25) and these points at (50, 0), (50, 50), (100, 25) and (0, 25).
    const CPoint edges[] = {{c.x, r.top}, {c.x, r.bottom}, {r.right, c.y}, {r.left, c.y}};
    for (const CPoint& p : edges) {
        m_snapPoints.Add(p);
        m_snapKinds.push_back(SnapEdge);
    }
    AppendFramePoints(m_snapPoints, m_snapKinds, r, c);
    // The frame is in page space; snap points are kept in object space like the outline ones.
    if (const auto inverse = m_transform.GetInverse())
        inverse->ApplyTo(m_snapPoints);
    // Crossing the real outline is costly, so here it is done only for objects with something
    // connected to them.
    if (!m_connections.empty())
        RecalcOutlineSnapPoints();
}

void CBaseDo::RecalcOutlineSnapPoints()
{
    const Lock lock(m_lock);
    // Classes without outline points keep those of the frame, and are marked done so that the work
    // counts as finished.
    if (!HasOutlineSnapPoints()) {
        m_outlineSnapPointsValid = true;
        return;
    }
    O2DPolyPolyCurve outline;
    GetOutline(outline, true);
    // Measured in object space, so the box follows the shape's own axes and a rotated object keeps
    // its points at the same places of the shape.
    if (const auto inverse = m_transform.GetInverse())
        inverse->ApplyTo(outline);
    m_snapPoints.RemoveAll();
    m_snapKinds.clear();
    const CRect b = outline.GetBBox();
    if (b.IsRectEmpty())
        return;
    const CPoint c = b.CenterPoint();
    CrossingSet vertical(CrossingLess{true});
    CrossingSet horizontal(CrossingLess{false});
    O2DStraightLine verticalLine;
    // The two lines run through the middle of the box without end; the boxes passed to
    // CollectCrossings confine the search to curves near them.
    verticalLine.SetInfinite(O2DDblPoint(c.x, b.top), O2DDblPoint(c.x, b.bottom));
    O2DStraightLine horizontalLine;
    horizontalLine.SetInfinite(O2DDblPoint(b.left, c.y), O2DDblPoint(b.right, c.y));
    CollectCrossings(outline, verticalLine, CRect(c.x, b.top, c.x, b.bottom), vertical);
    CollectCrossings(outline, horizontalLine, CRect(b.left, c.y, b.right, c.y), horizontal);
    m_snapPoints.Add(c);
    m_snapKinds.push_back(SnapCentre);
    // Tries the middles of the box's sides first. In a triangle (20, 0), (0, 100), (100, 100) the
    // line x = 50 crosses at (50, 38) and (50, 100): the bottom point is met, while the top point
    // (50, 0) lies off the shape and is marked as missed.
    AppendEdgePoint(m_snapPoints, m_snapKinds, CPoint(c.x, b.top), vertical);
    AppendEdgePoint(m_snapPoints, m_snapKinds, CPoint(c.x, b.bottom), vertical);
    AppendEdgePoint(m_snapPoints, m_snapKinds, CPoint(b.right, c.y), horizontal);
    AppendEdgePoint(m_snapPoints, m_snapKinds, CPoint(b.left, c.y), horizontal);
    // The indexes 1 to 4 are top, bottom, right and left, as appended above. In the triangle the
    // top takes the one crossing left, (50, 38), and so lies on the shape.
    ReplaceMissedEdge(m_snapPoints, m_snapKinds, 1, vertical, true);
    ReplaceMissedEdge(m_snapPoints, m_snapKinds, 2, vertical, false);
    ReplaceMissedEdge(m_snapPoints, m_snapKinds, 3, horizontal, false);
    ReplaceMissedEdge(m_snapPoints, m_snapKinds, 4, horizontal, true);
    AppendFramePoints(m_snapPoints, m_snapKinds, b, c);
    m_outlineSnapPointsValid = true;
}

int CBaseDo::GetSnapPoints(O2DArrayPoint& points, std::vector<int>& kinds, bool extra, bool withUserConnections)
{
    const Lock lock(m_lock);
    // Done under the lock, so that the lists copied next cannot be rebuilt in between.
    UpdateCachedGeometry();
    O2DArrayPoint snaps = m_snapPoints;
    O2DArrayPoint user = m_userConnections;
    // The copies are taken from object space to the page; the stored lists stay as they are.
    if (m_transform.IsInvertible()) {
        m_transform.ApplyTo(snaps);
        m_transform.ApplyTo(user);
    }
    const int n = snaps.GetSize();
    int count = 0;
    // The centre is given in either mode. Of a whole list of 13, extra adds the eight frame points
    // at 5 to 12, making 9, and otherwise the four edge points follow, making 5.
    if (n > 0) {
        OC_VERIFY(m_snapKinds[0] == SnapCentre);
        points.Add(snaps[0]);
        kinds.push_back(m_snapKinds[0]);
        ++count;
    }
    const auto append = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            points.Add(snaps[i]);
            kinds.push_back(m_snapKinds[i]);
            ++count;
        }
    };
    // An empty frame (text along a line before anything is typed) gives no frame points at all, which is no
    // fault; a frame that gives some must give them whole.
    if (n > 0 && extra) {
        if (OC_VERIFY(n > 5))
            append(5, n);
    } else if (n > 0 && OC_VERIFY(n >= 2)) {
        append(1, std::min(n, 5));
    }
    // User connections are appended to points alone. They get no entry in kinds and are not in the
    // returned count, so kinds must not be indexed past that count for them.
    if (withUserConnections) {
        for (int i = 0; i < user.GetSize(); ++i)
            points.Add(user[i]);
    }
    return count;
}

bool CBaseDo::HasSnapPoints()
{
    const Lock lock(m_lock);
    UpdateCachedGeometry();
    return m_snapPoints.GetSize() > 0 || m_userConnections.GetSize() > 0;
}

bool CBaseDo::HasOutlineSnapPoints() const
{
    return true;
}

// ---- Hit tests ----

bool CBaseDo::HitTest(const CPoint& point, int, bool, bool, bool)
{
    // The plain answer is the render rectangle, effects included; tolerance and the other options
    // play no part in it.
    return GetRenderBounds().PtInRect(point);
}

bool CBaseDo::HitTestText(const CTextAtt* text, const CPoint& point, int tolerance)
{
    // Only objects with text attributes have text columns to hit.
    if (!text)
        return false;
    // The point is taken into column space, where the box is upright. A text transform that cannot
    // be inverted has no area to hit.
    const std::optional<O2DLtGeneral> inverse = text->GetTextTransform().GetInverse();
    if (!inverse)
        return false;
    O2DDblPoint p(point.x, point.y);
    inverse->ApplyTo(p);
    // The tolerance is mapped like the point: text enlarged twice turns a tolerance of 10 into a
    // slack of 5.
    const double slack = std::abs(inverse->ApplyTo(double(tolerance)));
    const Lettrix::CLayRect box = text->GetColumn().GetFlowBox();
    return p.x >= box.left - slack && p.x <= box.right + slack && p.y >= box.top - slack && p.y <= box.bottom + slack;
}

void CBaseDo::OnTextChanged() { InvalidateCachedGeometry(); }

bool CBaseDo::HitTestOutline(const CPoint& point)
{
    return HitTest(point);
}

// ---- Drawing ----

bool CBaseDo::Render(RenderTargetContext* context)
{
    // Draws nothing despite its name: it tells whether drawing is worthwhile, and DrawToContext
    // uses it as a test.
    if (!context || context->IsAborting() || !context->GetRenderTarget() || HasFlag(kFlagHidden) || DrawingHidden::Is(this))
        return false;
    return context->GetRenderTarget()->IsVisible(GetRenderBounds());
}

bool CBaseDo::IsVisibleIn(CRenderContextStack* stack)
{
    if (!stack || stack->AbortDraw())
        return false;
    // The context's flag brings back objects hidden by their own flag, but not those held back by
    // DrawingHidden below.
    if (HasFlag(kFlagHidden) && !stack->GetRCFlag(kShowHiddenObjects))
        return false;
    if (DrawingHidden::Is(this))
        return false;
    return stack->IsVisible(GetRenderBounds());
}

void CBaseDo::Draw(CRenderContextStack* stack)
{
    if (stack && !stack->AbortDraw() && IsVisibleIn(stack) && !IsEmpty()) {
        // Draw mode 1 goes round the bitmap and draws the real content, even for a frozen object.
        if ((UsesFreezeCacheInStack(stack) || m_frozen) && stack->GetDrawMode() != 1) {
            // Held until the bitmap has been drawn, so that Unfreeze on another thread cannot take
            // it away between building and use.
            const Lock lock(m_lock);
            if (!m_freezeBitmap)
                BuildFreezeBitmap();
            const CPtr<OrvexGDI::CLtBitmap> bitmap = m_freezeBitmap;
            if (OC_VERIFY(bitmap) && OC_VERIFY(dynamic_cast<OrvexGDI::CBitmapRC*>(stack)))
                stack->DrawBitmap(bitmap.get(), GetRenderBounds());
        } else {
            DrawCore(stack);
        }
    }
    // Reached whether or not anything was drawn: a render transform holds for one draw and must
    // not leak into the next.
    DropRenderTransform();
}

void CBaseDo::SetRenderTransform(const O2DLtGeneral& t)
{
    const Lock lock(m_lock);
    m_renderTransform = t;
}

O2DLtGeneral CBaseDo::GetRenderTransform() const
{
    const Lock lock(m_lock);
    return m_renderTransform;
}

void CBaseDo::DropRenderTransform()
{
    const Lock lock(m_lock);
    if (!m_renderTransform.IsIdentity())
        m_renderTransform.SetToIdentity();
}

void CBaseDo::DrawCore(CRenderContextStack* stack)
{
    // Repeats the tests of Draw, because BuildFreezeBitmap comes here directly. It must not go
    // through Draw, which for a frozen object would look for the very bitmap being made.
    if (!OC_VERIFY(stack) || !IsVisibleIn(stack) || IsEmpty())
        return;
    const double oldGamma = stack->GetGamma();
    // The object's gamma holds for its own drawing only; the old one is put back for what the
    // stack draws next.
    stack->SetGamma(m_gamma);
    m_effects->Draw(stack);
    stack->SetGamma(oldGamma);
}

void CBaseDo::DrawToContext(RenderTargetContext* context)
{
    if (context && !context->IsAborting() && Render(context) && !IsEmpty()) {
        if (UsesFreezeCacheInContext(context) || m_frozen) {
            const Lock lock(m_lock);
            // The bitmap is made at the first draw that needs it. When none can be made, as for
            // bounds of less than a pixel, nothing is drawn.
            if (!m_freezeBitmap)
                BuildFreezeBitmap();
            const CPtr<OrvexGDI::CLtBitmap> bitmap = m_freezeBitmap;
            if (OC_VERIFY(bitmap))
                context->GetRenderTarget()->DrawBitmap(bitmap.get(), GetRenderBounds(), nullptr, nullptr, 16);
        } else {
            RenderCore(context);
        }
    }
    DropRenderTransform();
}

void CBaseDo::RenderCore(RenderTargetContext* context)
{
    // Dereferences context and target untested; DrawToContext has checked both through Render.
    IRenderTarget* target = context->GetRenderTarget().get();
    const double oldGamma = target->GetIntensityGamma();
    target->SetIntensityGamma(m_gamma);
    m_effects->Render(context);
    target->SetIntensityGamma(oldGamma);
}

void CBaseDo::DrawPreview(CRenderContextStack* stack)
{
    Draw(stack);
}

void CBaseDo::RenderContent(RenderTargetContext*)
{
}

void CBaseDo::RenderTextPlain(RenderTargetContext*)
{
}

void CBaseDo::DrawTextPlain(CRenderContextStack*)
{
}

// ---- Freezing ----

void CBaseDo::Freeze()
{
    // A resolution of -1 is replaced, since BuildFreezeBitmap makes nothing for a negative one.
    if (m_freezeDpi == -1)
        m_freezeDpi = kDefaultFreezeDpi;
    FreezeAt(m_freezeDpi);
}

void CBaseDo::FreezeAt(int dpi)
{
    const Lock lock(m_lock);
    m_freezeDpi = dpi;
    // The old bitmap goes first: a failed build then leaves none, rather than one of another
    // resolution. The object still counts as frozen, and the next draw tries again.
    m_freezeBitmap = nullptr;
    BuildFreezeBitmap();
    m_frozen = true;
}

void CBaseDo::Unfreeze()
{
    const Lock lock(m_lock);
    m_freezeBitmap = nullptr;
    m_frozen = false;
}

void CBaseDo::DiscardFreezeCache()
{
    // Drops a bitmap that merely serves as a cache; that of a frozen object stays.
    if (!m_frozen && m_freezeBitmap)
        Unfreeze();
}

CPtr<OrvexGDI::CLtBitmap> CBaseDo::GetFreezeBitmap() const
{
    return m_freezeBitmap;
}

void CBaseDo::BuildFreezeBitmap()
{
    const Lock lock(m_lock);
    if (m_freezeDpi < 0)
        return;
    const CRect r = GetRenderBounds();
    // Sizes are in units of 72000 to the inch: a width of 144000 at 96 dpi makes 192 pixels.
    const CSize size(RoundAway(double(r.Width()) * m_freezeDpi / 72000.0),
                     RoundAway(double(r.Height()) * m_freezeDpi / 72000.0));
    OrvexGDI::CAlphaBitmapRC rc;
    // Leaves m_freezeBitmap as it was when the object is less than a pixel wide or high, or when
    // the surface cannot be made.
    if (size.cx <= 0 || size.cy <= 0 || !rc.Create(size, 32, r))
        return;
    // Lets the code that draws the content tell that it is filling a freeze bitmap and not the
    // screen.
    rc.SetRCFlag(kBaseDoFreezeRendering, true);
    rc.SetDrawQuality(16);
    rc.SetRasterDpi(96);
    DrawCore(&rc);
    // Has to come before the bitmap is detached, as the context gives it up there.
    rc.SetBitmapAlpha();
    m_freezeBitmap = rc.DetachLtBitmap();
}

bool CBaseDo::UsesFreezeCacheInContext(RenderTargetContext*) const
{
    return false;
}

bool CBaseDo::UsesFreezeCacheInStack(CRenderContextStack*) const
{
    return false;
}

// ---- Copying ----

CPtr<CBaseDo> CBaseDo::Clone()
{
    // The copy is made by class name, so a class has to be registered with the factory and return
    // its own name from GetRuntimeClassName, or its copies come out as another class or not at
    // all.
    std::unique_ptr<OCObject> made = OCObjectFactory::Create(GetRuntimeClassName());
    auto* object = dynamic_cast<CBaseDo*>(made.get());
    if (!OC_VERIFY(object))
        return nullptr;
    // Ownership passes to the counted pointer only after the cast has succeeded; before that the
    // unique pointer frees the object on the early return.
    made.release();
    CPtr<CBaseDo> copy(object);
    copy->CopyFrom(this);
    return copy;
}

CPtr<CBaseDo> CBaseDo::CloneWithResources()
{
    return Clone();
}

CPtr<CBaseDo> CBaseDo::Duplicate(bool keepName)
{
    CPtr<CBaseDo> copy = Clone();
    if (!copy)
        return nullptr;
    if (!keepName)
        copy->SetNameWithType(QString());
    // CopyFrom takes both identifiers over. They are cleared so that the duplicate neither shares
    // the original's ID nor joins its animation run when it gets owners.
    copy->ClearAnimationID();
    copy->ClearID();
    copy->m_layer = nullptr;
    copy->m_parent = nullptr;
    return copy;
}

CPtr<CBaseDo> CBaseDo::CloneAsGhost()
{
    CPtr<CBaseDo> copy = Clone();
    if (!copy)
        return nullptr;
    // A ghost stays in the original's run, unlike a duplicate, but needs an ID of its own. Without
    // a document it is left with none.
    copy->SetAnimationRun(m_animationRun);
    copy->SetGhost(true);
    copy->ClearID();
    if (CObjectDocument* document = GetObjectDocument())
        copy->SetID(document->NextID());
    return copy;
}

void CBaseDo::CopyFrom(CBaseDo* other)
{
    OCChangeStamp::Bump();
    if (!other || other == this)
        return;
    // Both objects are locked for the whole copy, so that neither changes half way.
    const CObjectPairLock lock(*this, *other);
    CopyDrawObjectPart(*other);
    m_effects->Assign(*other->m_effects);
    // Has to come before the cache is copied below, since it would otherwise mark the copied
    // rectangles as stale.
    InvalidateCachedGeometry();
    int cacheState = kCacheInvalid;
    CRect cachedRects[3];
    {
        // Taken as a writer takes it, so that the rectangles and state read are of one computation.
        const CacheWrite cache(*other);
        cacheState = other->m_cacheState.load(std::memory_order_relaxed);
        for (int i = 0; i < 3; ++i)
            cachedRects[i] = other->LoadCachedRect(i);
    }
    {
        // The two cache writes stand in blocks of their own, one ended before the other begins.
        // With the state copied along, the copy needs no recomputation for rectangles that were
        // valid in the source.
        const CacheWrite cache(*this);
        m_cacheState.store(cacheState, std::memory_order_relaxed);
        for (int i = 0; i < 3; ++i)
            StoreCachedRect(i, cachedRects[i]);
    }
    m_zOrder = other->m_zOrder;
    m_snapPoints = other->m_snapPoints;
    m_snapKinds = other->m_snapKinds;
    m_rotationCenter = other->m_rotationCenter;
    m_hasRotationCenter = other->m_hasRotationCenter;
    m_label = other->m_label;
    m_flags = other->m_flags;
    m_userConnections = other->m_userConnections;
    m_obstructing = other->m_obstructing;
    m_transform = other->m_transform;
    m_perspective = other->m_perspective;
    m_name = other->m_name;
    // Both objects now share one bitmap. That works because BuildFreezeBitmap replaces the pointer
    // and does not paint into the old bitmap.
    m_freezeBitmap = other->m_freezeBitmap;
    m_freezeDpi = other->m_freezeDpi;
    m_frozen = other->m_frozen;
    m_rotationAngle = other->m_rotationAngle;
    m_shearX = other->m_shearX;
    m_normalAngle = other->m_normalAngle;
    // The ID is copied as well, so two objects carry it until the caller clears or changes one, as
    // Duplicate and CloneAsGhost do.
    m_id = other->m_id;
    m_animationId = other->m_animationId;
    m_ghost = other->m_ghost;
    m_enhancePreview = other->m_enhancePreview;
    m_overlayObject = other->m_overlayObject;
    m_autogeneratedCropWindow = other->m_autogeneratedCropWindow;
    m_gamma = other->m_gamma;
    // Link numbers travel with copies, so that copied connectors find the copies of their ends.
    m_connectionIds = other->m_connectionIds;
    // The copy belongs to no layer or parent until SetOwners. The connected objects themselves are
    // not taken over either; CopyConnectionsFrom does that.
    m_layer = nullptr;
    m_parent = nullptr;
}

void CBaseDo::CopyConnectionsFrom(CBaseDo* other)
{
    // One-sided: the connected objects are not told and hold no link back to this one.
    if (other && other != this)
        m_connections = other->GetConnections();
}

// ---- Plain virtual answers ----

QString CBaseDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_Object"); }
void CBaseDo::SetWrapOutline(const CRect& borders, int wrapStyle, int wrapToSide)
{
    WrapOutlineRecord().Set(borders, wrapStyle, wrapToSide);
    // UpdateWrapOutline leaves a custom outline alone, so the flag is cleared first; style 0 then
    // empties the curve.
    if (wrapStyle == 0)
        SetCustomWrapFlag(false);
    UpdateWrapOutline();
}
bool CBaseDo::UsesLocalScale() const { return false; }
unsigned CBaseDo::GetPromptStringId() const { return 32967; }
bool CBaseDo::IsTextObject() const { return false; }
bool CBaseDo::IsFrameText(bool) const { return false; }
bool CBaseDo::IsArtisticText() const { return false; }
bool CBaseDo::CanHoldText() const { return false; }
bool CBaseDo::CanObstruct() const
{
    // Aids that stand on the page beside the design never stand in a connector's way: connectors and dimension
    // lines route themselves, guides, web areas and the key-frame camera are no part of what is printed. Those
    // that live above this floor are known by their registered class names.
    if (IsDesignGuide() || IsWebObject())
        return false;
    for (const char* kind : {ObjectKind::Connector, kDimensionLineClass, ObjectKind::KeyCamera}) {
        if (ObjectKind::Is(this, kind))
            return false;
    }
    return true;
}
// The stored wish counts only for kinds of object that can stand in the way at all.
bool CBaseDo::IsObstructing() const { return m_obstructing != 0 && CanObstruct(); }
bool CBaseDo::IsWebObject() const { return false; }
bool CBaseDo::IsDesignGuide() const { return false; }
bool CBaseDo::IsPrintable() const { return true; }
bool CBaseDo::IsOverlayObject() const { return m_overlayObject; }
bool CBaseDo::IsDrawnAsOverlay() const { return IsOverlayObject(); }
void CBaseDo::SetOverlayObject(bool on) { m_overlayObject = on; }
bool CBaseDo::IsGridLayoutObject() const { return false; }
bool CBaseDo::IsGuideOverlay() const { return false; }
bool CBaseDo::SetEmphasis(bool) { return false; }
bool CBaseDo::IsClosed() { return false; }
bool CBaseDo::HasLine() { return false; }
bool CBaseDo::AcceptsConnectors() const { return true; }
// Built on GetTextAttsConst, so a class that overrides that one alone is served in both forms.
CTextAtt* CBaseDo::GetTextAtts() { return const_cast<CTextAtt*>(GetTextAttsConst()); }
const CTextAtt* CBaseDo::GetTextAttsConst() const { return nullptr; }

Lettrix::CLogPos CBaseDo::GetTextLogPos(int index) const
{
    const CTextAtt* text = GetTextAttsConst();
    return text ? text->GetLogPos(index) : Lettrix::CLogPos();
}

Lettrix::CLayPos CBaseDo::GetTextLayPos(int index) const
{
    const CTextAtt* text = GetTextAttsConst();
    return text ? text->GetLayPos(index) : Lettrix::CLayPos();
}

void CBaseDo::GetGlyphOutline(O2DPolyPolyCurve& curves, int index, bool boxOnly)
{
    if (CTextAtt* text = GetTextAtts())
        text->GetGlyphOutline(curves, index, boxOnly);
}
bool CBaseDo::SupportsTextKind(int) { return false; }
bool CBaseDo::SupportsAttribute(int kind) { return kind == kTextAttributeKind && SupportsTextKind(kind); }
bool CBaseDo::Supports3dEffects() { return true; }
bool CBaseDo::SupportsGroupEffects() { return true; }
bool CBaseDo::SupportsEffectCache() const { return true; }
bool CBaseDo::SupportsLayerEffects() const { return true; }
bool CBaseDo::HasPreviewImage(CRenderContextStack*, const QString&, const CSize&) const { return false; }
bool CBaseDo::IsCurveText() const { return false; }
bool CBaseDo::HasSpecialBlend() { return false; }
bool CBaseDo::HasBlendModes() { return true; }
void CBaseDo::InvalidateEffects() { OCChangeStamp::Bump(); m_effects->InvalidateCache(); }
QString CBaseDo::GetSelectToolClass() const { return QStringLiteral("CSelectMt"); }
CBaseDo::CLineStyle* CBaseDo::GetLineStyle() { return nullptr; }
const CBaseDo::CLineStyle* CBaseDo::GetLineStyle() const { return nullptr; }
void CBaseDo::GetContextCommands(std::vector<int>& commands) const
{
    // A filled object whose text runs out of its shape offers the button that shrinks the text to fit. Laying
    // the text out to find out is no change to the object.
    const auto* filled = dynamic_cast<const CFilledDo*>(this);
    auto* text = filled ? const_cast<CTextAtt*>(filled->GetTextAttsConst()) : nullptr;
    if (text && text->IsOverflowed())
        commands.push_back(kCmdShrinkOverflow);
}
bool CBaseDo::IsLineOnly() { return false; }
bool CBaseDo::CanTakeFill() const { return true; }
bool CBaseDo::CanEditChild(CBaseDo* object)
{
    CBaseDo* const parent = GetParentLink();
    // The question climbs until an ancestor decides; with none that does, the answer is yes.
    return parent ? parent->CanEditChild(object) : true;
}
bool CBaseDo::IsEditable()
{
    // Outside a blend an object is editable without asking its parent.
    if (!IsInBlend())
        return true;
    CBaseDo* const parent = GetParentLink();
    return parent ? parent->CanEditChild(this) : true;
}
bool CBaseDo::CanTakeLineStyle() const { return true; }
bool CBaseDo::CanBeStenciled() const { return true; }
QString CBaseDo::GetTypeName() const { return LoadResString(231); }
QString CBaseDo::GetInfoText() const { return LoadResString(301); }
bool CBaseDo::IsCurveBased(const CVantilDoc*) const { return false; }
CPtr<CContainerDo> CBaseDo::GetChildContainer() { return AsContainer(); }
void CBaseDo::AsContainerPtr(CPtr<CContainerDo>& out) { out = AsContainer(); }
CPtr<CGroupDo> CBaseDo::AsGroup() { return nullptr; }
CPtr<const CGroupDo> CBaseDo::AsGroup() const { return nullptr; }
void CBaseDo::SetLabel(const QString& label) { m_label = label; }
unsigned CBaseDo::SetFlag(int bit, bool on)
{
    OCChangeStamp::Bump();
    // Checked before the shift, as shifting a 32-bit value by 32 or more is undefined. A refused
    // bit returns 0, and an accepted one its mask: bit 3 gives 8.
    if (!OC_VERIFY(bit >= 0 && bit < 32))
        return 0;
    const unsigned mask = 1u << bit;
    m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
    return mask;
}
const CBaseDo::CFill* CBaseDo::GetBrushFill(bool, bool) { return nullptr; }
const CBaseDo::CFill* CBaseDo::GetPenFill() { return nullptr; }
void CBaseDo::SetObstructing(bool on) { m_obstructing = on ? 1 : 0; }
void CBaseDo::SetChildrenFlag(bool) {}
void CBaseDo::Accept(CObjectVisitor& visitor) { visitor.VisitObject(CPtr<CBaseDo>(this)); }
void CBaseDo::AcceptEx(CObjectVisitor& visitor) { visitor.VisitObjectEx(CPtr<CBaseDo>(this)); }
void CBaseDo::OnColourSchemeChanged() { InvalidateEffects(); }
void CBaseDo::OnConnectedObjectChanged(CBaseDo*, int, void*) {}
void CBaseDo::SetGhost(bool on) { OCChangeStamp::Bump(); m_ghost = on; }
bool CBaseDo::IsSelectable() const { return true; }
bool CBaseDo::SetGuideFlag(bool) { return false; }
void CBaseDo::NotifyParentChanged(CBaseDo*)
{
    // Passes itself on rather than the argument, so each ancestor learns through which of its
    // direct children the change came.
    if (CBaseDo* const parent = GetParentLink())
        parent->NotifyParentChanged(this);
}
bool CBaseDo::IsInBlend() const
{
    const CBaseDo* const parent = GetParentLink();
    return parent ? parent->IsInBlend() : false;
}
bool CBaseDo::IsBlend() const { return false; }
bool CBaseDo::CanRotateChild(const CBaseDo*) const { return true; }
bool CBaseDo::CanRotate() const
{
    const CBaseDo* const parent = GetParentLink();
    // Turning is refused only inside a blend, and only when the direct parent says so.
    return !parent || !IsInBlend() || parent->CanRotateChild(this);
}
bool CBaseDo::IsAttachedTo(const CBaseDo*) const { return false; }
void CBaseDo::CommitConnections() {}
void CBaseDo::ClearID() { m_id = kNoId; }
void CBaseDo::ClearAnimationID() { m_animationId = kNoId; }
void CBaseDo::ClearIDs()
{
    ClearAnimationID();
    ClearID();
}
double CBaseDo::GetGamma() const { return m_gamma; }
double CBaseDo::SetGamma(double gamma)
{
    // The old value is returned so that a caller can put it back.
    const double old = m_gamma;
    m_gamma = gamma;
    return old;
}
CPtr<CContainerDo> CBaseDo::AsContainer() { return nullptr; }
void CBaseDo::Prepare3dEffects(int) {}
CDo3dBaseEffects* CBaseDo::Get3dEffects() { return nullptr; }
const CDo3dBaseEffects* CBaseDo::Get3dEffects() const { return nullptr; }

bool CBaseDo::Draw3dEffects(CRenderContextStack* stack)
{
    CDo3dBaseEffects* effect = Get3dEffects();
    return effect && effect->DrawEffect(stack);
}
CPtr<CObjectPosition> CBaseDo::CreatePosition(const O2DLtGeneral& transform)
{
    return MakePtr<CObjectPosition>(transform, CPtr<CBaseDo>(this), GetHost(), GetParent());
}
void CBaseDo::ApplyPosition(const CObjectPosition& position) { Transform(position.GetTransform()); }
void CBaseDo::RenderToAlphaBitmap(CExportTarget* target)
{
    if (!target)
        return;
    const CExportTarget::Options options = target->GetOptions();
    // When the bitmap cannot be made the object is still exported, as paths.
    if (options.acceptsBitmaps && options.rasteriseEffects && HasLayerEffects() && ExportAsBitmap(target))
        return;
    ExportAsPaths(target);
}

bool CBaseDo::ExportAsBitmap(CExportTarget* target)
{
    if (!target)
        return false;
    // Keeps the resolution positive and the bitmap within bounds, whatever the options say.
    const int dpi = std::clamp(target->GetOptions().dpi, 1, 2400);
    const CRect r = GetRenderBounds();
    // Rounded up so that no part of a pixel is cut off: a width of 100000 at 96 dpi is 133.3
    // pixels and gets 134.
    const CSize size(static_cast<LONG>(std::ceil(double(r.Width()) * dpi / 72000.0)),
                     static_cast<LONG>(std::ceil(double(r.Height()) * dpi / 72000.0)));
    OrvexGDI::CAlphaBitmapRC rc;
    if (size.cx <= 0 || size.cy <= 0 || !rc.Create(size, 32, r))
        return false;
    rc.SetDrawQuality(16);
    rc.SetDrawMode(2);
    rc.SetRasterDpi(dpi);
    Draw(&rc);
    rc.SetBitmapAlpha();
    CPtr<OrvexGDI::CLtBitmap> bitmap = rc.DetachLtBitmap();
    if (!bitmap)
        return false;
    target->AddBitmap(GetPlainName(0), bitmap, r);
    return true;
}

void CBaseDo::ExportAsPaths(CExportTarget* target)
{
    DrawObjectList curves;
    ConvertToCurves(curves);
    const QString name = GetPlainName(0);
    for (const CPtr<CBaseDo>& object : curves) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        // Only filled objects have the brush and pen needed here; other results of the conversion
        // are left out.
        if (!filled)
            continue;
        O2DPolyPolyCurve outline;
        filled->GetCurves(outline);
        const CPtr<OrvexGDI::CGDIBrush> brush =
            MakePtr<OrvexGDI::CGDIBrush>(filled->GetBrushFill(false, true), filled->GetTransparency());
        const CPtr<OrvexGDI::CGDIPen> pen =
            MakePtr<OrvexGDI::CGDIPen>(filled->GetPenFill(), filled->GetTransparency(), filled->GetLineStyle());
        // Each path carries the name of the exported object, not that of the curve it came from.
        // Brush and pen are lent for the length of the call.
        target->AddPath(name, outline, brush.get(), pen.get(), filled->IsShapeClosed());
    }
}
void CBaseDo::ApplyToText(int, int) {}
void CBaseDo::AcceptAttributeVisitor(CAttributeVisitor&) {}
void CBaseDo::RemapResources(CTextRoot*) {}
int CBaseDo::Toggle3dEffects(CRect* rect, int value)
{
    // Only objects with an enabled 3-D effect have a mode to switch.
    CDo3dBaseEffects* effect = Has3dEffects() ? Get3dEffects() : nullptr;
    if (!effect)
        return 0;
    // Switches only when the effect is in the mode the caller names; otherwise that mode is
    // returned and nothing changes. On a switch 1 becomes 0 and 0 becomes 1, and the mode before
    // the switch is returned.
    if (effect->GetMode() != value)
        return effect->GetMode();
    // The rectangle collects the bounds before and after the switch, so that a redraw covers both
    // looks.
    if (rect)
        *rect = UnionOf(*rect, GetRenderBounds(), UnionSkips::Null);
    effect->SetMode(value ? 0 : 1);
    // Has to stand before the second union, which would otherwise read the bounds cached for the
    // old mode.
    if (!value)
        InvalidateCachedGeometry();
    if (rect)
        *rect = UnionOf(*rect, GetRenderBounds(), UnionSkips::Null);
    return value;
}

// ---- Effects ----

bool CBaseDo::HasLayerEffects() const
{
    return m_effects->HasEnabledEffects();
}

bool CBaseDo::Has3dEffects() const
{
    const CDo3dBaseEffects* effect = Get3dEffects();
    return effect && effect->IsEnabled();
}

void CBaseDo::Copy3dEffectsFrom(const CBaseDo* other)
{
    Copy3dEffectsFromEffect(other ? other->Get3dEffects() : nullptr);
}

void CBaseDo::Copy3dEffectsFromEffect(const CDo3dBaseEffects* source)
{
    CDo3dBaseEffects* own = Get3dEffects();
    // Copying an effect onto itself is skipped, as is an object that has none.
    if (!own || own == source)
        return;
    // A missing or disabled source switches this object's effect off; no parameters are copied
    // then.
    if (!source || !source->IsEnabled()) {
        Set3dEffectsEnabled(false);
        return;
    }
    Set3dEffectsEnabled(true);
    own->SetParameters(source->GetParameters());
}

// ---- Animation run ----

CPtr<CAnimationRun> CBaseDo::GetAnimationRun() const
{
    return m_animationRun;
}

void CBaseDo::LeaveAnimationRun()
{
    OCChangeStamp::Bump();
    SetAnimationRun(nullptr);
}

const CTweenOptions& CBaseDo::GetTweenOptions() const
{
    // The reference returned points into the run or at the shared defaults. It outlives this local
    // pointer only while the object stays in its run, so it should not be kept.
    const CPtr<CAnimationRun> run = m_animationRun;
    return run ? *run->GetTweenOptions(this) : CAnimationRun::DefaultTweenOptions();
}

const CScriptOptions& CBaseDo::GetScriptOptions() const
{
    const CPtr<CAnimationRun> run = m_animationRun;
    return run ? *run->GetScriptOptions() : CAnimationRun::DefaultScriptOptions();
}

void CBaseDo::SetAnimationRun(const CPtr<CAnimationRun>& run)
{
    OCChangeStamp::Bump();
    // Leaving and joining the same run again would cost the object its own tween options, which go
    // with a leaving member.
    if (m_animationRun == run)
        return;
    // Leaves the old run before joining the new one, and before the assignment below, which may
    // release the last reference to the old run.
    if (m_animationRun)
        m_animationRun->RemoveObject(this);
    m_animationRun = run;
    if (m_animationRun)
        m_animationRun->AddObject(this);
}

// ---- Connections ----

void CBaseDo::NotifyConnectors(int code, void* data)
{
    // Works on a copy, so that a connected object may attach or detach during the notice; the copy
    // also keeps the objects alive until the loop ends.
    const DrawObjectList connections = GetConnections();
    for (const CPtr<CBaseDo>& other : connections) {
        if (other)
            other->OnConnectedObjectChanged(this, code, data);
    }
}

void CBaseDo::PruneConnectors()
{
    const Lock lock(m_lock);
    // Drops empty entries and objects that no longer say they are attached to this one.
    std::erase_if(m_connections, [this](const CPtr<CBaseDo>& other) { return !other || !other->IsAttachedTo(this); });
}

void CBaseDo::AttachConnector(CBaseDo* object)
{
    // An object is listed once, however often it attaches, so that it gets one notice for each
    // change.
    if (object && !HasConnector(object))
        m_connections.emplace_back(object);
}

void CBaseDo::DetachConnector(CBaseDo* object)
{
    std::erase_if(m_connections, [object](const CPtr<CBaseDo>& other) { return other.get() == object; });
}

bool CBaseDo::HasConnector(const CBaseDo* object) const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [object](const CPtr<CBaseDo>& other) { return other.get() == object; });
}

void CBaseDo::VisitConnectors(CObjectVisitor& visitor)
{
    const DrawObjectList connections = GetConnections();
    for (const CPtr<CBaseDo>& other : connections) {
        if (other)
            visitor.VisitObject(other);
    }
}

void CBaseDo::GetAttachedConnectors(DrawObjectList& list)
{
    // Pruned first, so that connectors that have moved elsewhere are not reported.
    PruneConnectors();
    for (const CPtr<CBaseDo>& other : GetConnections()) {
        if (AsConnector(other.get()))
            list.push_back(other);
    }
}

DrawObjectList CBaseDo::GetConnections() const
{
    const Lock lock(m_lock);
    return m_connections;
}

void CBaseDo::AddConnectionId(int id)
{
    // The value -1 is no link number but the order to empty the list.
    if (id == -1) {
        m_connectionIds.clear();
        return;
    }
    m_connectionIds.push_back(id);
}

// ---- Animation identifiers ----

void CBaseDo::CollectAnimationIDs(std::vector<qint32>& ids)
{
    // Written in depth order, the object before its children: a group with ID 7 and children 8 and
    // 9 gives 7, 8, 9. An object without an ID adds -1, so that positions stay aligned.
    ids.push_back(static_cast<qint32>(m_animationId));
    if (CPtr<CContainerDo> container = AsContainer()) {
        for (const CPtr<CBaseDo>& child : container->GetObjects()) {
            if (child)
                child->CollectAnimationIDs(ids);
        }
    }
}

void CBaseDo::RestoreAnimationIDs(std::vector<qint32>& ids)
{
    // Takes the front entry and passes the rest on, so the tree must have the shape it had in
    // CollectAnimationIDs. When the list runs out, the remaining objects keep their IDs.
    if (ids.empty())
        return;
    m_animationId = static_cast<quint32>(ids.front());
    ids.erase(ids.begin());
    if (CPtr<CContainerDo> container = AsContainer()) {
        for (const CPtr<CBaseDo>& child : container->GetObjects()) {
            if (child)
                child->RestoreAnimationIDs(ids);
        }
    }
}

// ---- Names ----

QString CBaseDo::GetDisplayName() const
{
    return m_name.isEmpty() ? GetTypeName() : m_name;
}

void CBaseDo::SetNameWithType(const QString* text)
{
    // Null means no change, while an empty text clears the name and gets no type added. "Box" on
    // an object of type "Curve" becomes "Box (Curve)".
    if (!text)
        return;
    m_name = *text;
    if (!m_name.isEmpty())
        m_name += QStringLiteral(" (") + GetTypeName() + QLatin1Char(')');
}

namespace {

// The key-frame camera lives above this floor, so it is known here by its registered class name.
QString AutomaticName(const CBaseDo& object, int number)
{
    if (object.GetRuntimeClassName() == QLatin1String("CKeyCameraDo"))
        return LoadResString(444);
    QString name = LoadResString(596);
    return name.replace(QStringLiteral("%d"), QString::number(number));
}

bool MakesAutomaticName(const QString& name, const CObjectDocument* document, int number)
{
    // The number -1 tells that the caller wants no automatic name; otherwise a name is made only
    // for an unnamed object in a key-frame animation.
    return name.isEmpty() && document && document->IsKeyframeAnimation() && number != -1;
}

} // namespace

QString CBaseDo::GetFullName(int number)
{
    if (MakesAutomaticName(m_name, GetObjectDocument(), number)) {
        // A getter that writes: the automatic name is stored, so later calls return it even when
        // they pass another number.
        SetNameWithType(AutomaticName(*this, number));
    }
    return m_name.isEmpty() ? GetTypeName() : m_name;
}

QString CBaseDo::GetPlainName(int number)
{
    if (MakesAutomaticName(m_name, GetObjectDocument(), number)) {
        SetNameWithType(AutomaticName(*this, number));
        return m_name;
    }
    const QString suffix = QStringLiteral(" (") + GetTypeName() + QLatin1Char(')');
    const qsizetype open = m_name.lastIndexOf(QLatin1Char('('));
    // Cuts the ending only when it is exactly this object's type. "Box (Curve)" has its bracket at
    // 4, so the text from 3 on is compared and "Box" is left, while "Box (2)" stays whole.
    if (open > 0 && m_name.mid(open - 1) == suffix)
        return m_name.left(open - 1);
    return m_name;
}

// ---- Owner links ----

CPtr<CBaseDo> CBaseDo::GetParent() const
{
    return CPtr<CBaseDo>(GetParentLink());
}

CSpread* CBaseDo::GetSpread() const
{
    const CObjectHost* const host = GetHost();
    return host ? host->GetSpread() : nullptr;
}

CVantilDoc* CBaseDo::GetDocument() const
{
    const CObjectHost* const host = GetHost();
    return host ? host->GetDocument() : nullptr;
}

CObjectDocument* CBaseDo::GetObjectDocument() const
{
    const CObjectHost* const host = GetHost();
    return host ? host->GetObjectDocument() : nullptr;
}

CPtr<CBaseDo> CBaseDo::GetTopParent() const
{
    // An object without a parent gets null, not itself.
    CBaseDo* top = GetParentLink();
    while (top && top->GetParentLink())
        top = top->GetParentLink();
    return CPtr<CBaseDo>(top);
}

void CBaseDo::SetOwners(CObjectHost* layer, CBaseDo* parent)
{
    OCChangeStamp::Bump();
    if (parent && !layer) {
        OC_VERIFY(layer);
        layer = parent->GetHost();
    }
    // Both links are stored before the notice goes out, so a handler sees the new owners.
    // Unchanged owners give no notice, but the steps below run all the same.
    if (GetHost() != layer || GetParentLink() != parent) {
        m_layer.store(layer, std::memory_order_release);
        m_parent.store(parent, std::memory_order_release);
        NotifyParentChanged(nullptr);
    }
    CObjectDocument* document = GetObjectDocument();
    if (!document)
        return;
    // Joins the run that the document holds under this ID. When it holds none, the present run
    // stays.
    if (m_animationId != kNoId) {
        if (const CPtr<CAnimationRun> run = document->FindAnimationRun(m_animationId))
            SetAnimationRun(run);
    }
    // Lifts the document's counters past the IDs this object brings along, so that NextID does not
    // hand one of them out again.
    document->RaiseMaxID(m_id);
    document->RaiseMaxAnimationID(m_animationId);
}

void CBaseDo::BeginOwnerHold()
{
    if (CObjectDocument* document = GetObjectDocument())
        document->BeginOwnerHold();
}

void CBaseDo::EndOwnerHold()
{
    CObjectDocument* document = GetObjectDocument();
    if (!document)
        return;
    document->EndOwnerHold();
    // Only when the outermost hold has ended. The owners are the same, so this sends no notice but
    // repeats the run lookup and raises the ID counters.
    if (!document->IsOwnerHoldActive())
        SetOwners(GetHost(), GetParentLink());
}

bool CBaseDo::IsOnLockedLayer() const
{
    const CObjectHost* const layer = GetHost();
    return layer && layer->IsLocked();
}

bool CBaseDo::IsHitTestable(bool respectLocks) const
{
    if (!GetHost() || IsOnLockedLayer())
        return false;
    if (respectLocks && HasFlag(kFlagLockedPosition))
        return false;
    // A frozen object is not hit, even when locks are to be ignored.
    return !m_frozen;
}

int CBaseDo::GetZOrder()
{
    CBaseDo* const parent = GetParentLink();
    if (m_zOrder != -1) {
        // A layer renumbers lazily after inserts and removals: its cached index holds when the object stands there.
        CObjectHost* const host = parent ? nullptr : GetHost();
        if (!host || host->GetObject(m_zOrder).get() == this)
            return m_zOrder;
    }
    if (auto* container = dynamic_cast<CContainerDo*>(parent)) {
        // The container numbers its children afresh; its own search is the answer when that leaves
        // this one without a number.
        container->RelinkChildren();
        return m_zOrder != -1 ? m_zOrder : container->IndexOf(this);
    }
    if (parent)
        return -1;
    const CPtr<CObjectHost> layer(GetHost());
    if (!layer)
        return -1;
    layer->RenumberObjects(0);
    // The search below serves a layer that still gave this object no index. The result is -1 when
    // the layer does not hold it.
    if (m_zOrder != -1)
        return m_zOrder;
    for (int i = 0; i < layer->GetObjectCount(); ++i) {
        if (layer->GetObject(i).get() == this)
            return i;
    }
    return -1;
}

// ---- Persistence ----

QString CBaseDo::GetRuntimeClassName() const
{
    return QStringLiteral("CBaseDo");
}

void CBaseDo::UpdateWrapOutline()
{
    // An outline set by hand is not overwritten by a computed one.
    if (IsCustomWrapOutline())
        return;
    WrapOutline& wrap = WrapOutlineRecord();
    if (wrap.GetStyle() == 0) {
        wrap.GetCurve().DeleteAll();
        return;
    }
    O2DPolyCurve curve;
    GetWrapOutline(curve);
    // Covers classes whose own wrap outline comes out without any curve; text then wraps around
    // the line bounds.
    if (curve.GetSize() == 0)
        curve.AddRect(GetLineBounds());
    wrap.GetCurve() = curve;
}

bool CBaseDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    DrawObject::GetProperties(node);
    // Values equal to their default are left out unless the node wants everything. The defaults
    // tested here must therefore match those in SetProperties, such as 1 for Obstructing and 1.0
    // for Gamma, or a left-out value would come back changed.
    const bool all = node->WritesDefaults();
    if (all || !m_name.isEmpty())
        node->PutValue("Name", CVariant(m_name));
    if (all || m_animationId != kNoId)
        node->PutValue("AnimationID", CVariant(m_animationId));
    if (all || m_id != kNoId)
        node->PutValue("ID", CVariant(m_id));
    if (all || m_ghost)
        node->PutValue("Ghost", CVariant(m_ghost));
    if (all || !m_transform.IsIdentity())
        node->PutValue("Transform", m_transform.ToVariant());
    if (all || m_shearX != 0.0)
        node->PutValue("ShearX", CVariant(m_shearX));
    if (all || m_normalAngle != 0)
        node->PutValue("NormalAngle", CVariant::FromAngle(m_normalAngle));
    if (all || m_rotationAngle != 0)
        node->PutValue("RotationAngle", CVariant::FromAngle(m_rotationAngle));
    // Written only when set: its presence is what marks the centre as explicit.
    if (m_hasRotationCenter)
        node->PutValue("RotationCenter", CVariant(static_cast<const POINT&>(m_rotationCenter)));
    if (all || m_frozen)
        node->PutValue("Frozen", CVariant(m_frozen));
    if (all || m_freezeDpi != kDefaultFreezeDpi)
        node->PutValue("FreezeDPI", CVariant(qint32(m_freezeDpi)));
    if (all || m_perspective != 0)
        node->PutValue("Perspective", CVariant(long(m_perspective)));
    if (all || m_flags != 0)
        node->PutValue("Flags", CVariant(static_cast<unsigned long>(m_flags)));
    if (all || !m_label.isEmpty())
        node->PutValue("Label", CVariant(m_label));
    if (all || m_obstructing != 1)
        node->PutValue("Obstructing", CVariant(qint32(m_obstructing)));
    m_effects->GetProperties(node->PutChild("Effects"));
    if (all || m_gamma != 1.0)
        node->PutValue("Gamma", CVariant(m_gamma));
    if (all || m_userConnections.GetSize() > 0) {
        // Kept in object space but stored in page space; a copy is converted so that the object's
        // own points stay as they are.
        O2DArrayPoint pageSpace = m_userConnections;
        m_transform.ApplyTo(pageSpace);
        node->PutValue("UserConnections", pageSpace.ToVariant());
    }
    if (all || m_enhancePreview)
        node->PutValue("EnhancePreview", CVariant(m_enhancePreview));
    if (all || m_overlayObject)
        node->PutValue("OverlayObject", CVariant(m_overlayObject));
    if (all || m_autogeneratedCropWindow)
        node->PutValue("AutogeneratedCropWindow", CVariant(m_autogeneratedCropWindow));
    // Writing an object also enters its run in the document, so that the run can be stored along
    // with its members.
    if (CObjectDocument* document = GetObjectDocument())
        document->RegisterAnimationRun(*this);
    StepProgress(node);
    return true;
}

bool CBaseDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    DrawObject::SetProperties(node);
    InvalidateCachedGeometry();
    // The order is not stored with the object; -1 makes GetZOrder work it out again.
    if (node->ResetsMissing())
        m_zOrder = -1;
    ReadValue(node, "Name", m_name, QString(), ToText);
    ReadValue(node, "AnimationID", m_animationId, kNoId, ToUInt);
    ReadValue(node, "ID", m_id, kNoId, ToUInt);
    ReadValue(node, "Ghost", m_ghost, false, ToBool);
    ReadValue(node, "Transform", m_transform, O2DLtGeneral(), [](const CVariant& v, O2DLtGeneral& out) {
        const auto t = O2DLtGeneral::FromVariant(v);
        if (t)
            out = *t;
        return t.has_value();
    });
    ReadValue(node, "ShearX", m_shearX, 0.0, ToDouble);
    ReadValue(node, "NormalAngle", m_normalAngle, 0, ToAngle);
    ReadValue(node, "RotationAngle", m_rotationAngle, 0, ToAngle);
    CVariant value;
    POINT centre{};
    // Both the presence of the value and its conversion decide. An unreadable centre counts as
    // none, and GetRotationCenter then computes one.
    m_hasRotationCenter = node->GetValue("RotationCenter", value) && value.ToPoint(centre);
    if (m_hasRotationCenter)
        m_rotationCenter = centre;
    else if (node->ResetsMissing())
        m_rotationCenter = CPoint();
    ReadValue(node, "Frozen", m_frozen, false, ToBool);
    ReadValue(node, "FreezeDPI", m_freezeDpi, kDefaultFreezeDpi, ToInt);
    ReadValue(node, "Perspective", m_perspective, 0, ToLongInt);
    ReadValue(node, "Flags", m_flags, 0u, ToFlags);
    ReadValue(node, "Label", m_label, QString(), ToText);
    ReadValue(node, "Obstructing", m_obstructing, 1, ToInt);
    // An absent child leaves the effects as they are, whatever the node's reset rule.
    if (IClassProperty* effects = node->GetChild("Effects"))
        m_effects->SetProperties(effects);
    ReadValue(node, "Gamma", m_gamma, 1.0, ToDouble);
    // The connections always follow the file, also when the node keeps missing values.
    std::optional<O2DArrayPoint> connections;
    if (node->GetValue("UserConnections", value))
        connections = O2DArrayPoint::FromVariant(value);
    // Comes after Transform has been read, since the inverse of the new matrix takes the stored
    // page points back to object space. Missing or unreadable points give an empty list.
    m_userConnections = connections.value_or(O2DArrayPoint());
    if (const auto inverse = m_transform.GetInverse())
        inverse->ApplyTo(m_userConnections);
    ReadValue(node, "EnhancePreview", m_enhancePreview, false, ToBool);
    ReadValue(node, "OverlayObject", m_overlayObject, false, ToBool);
    ReadValue(node, "AutogeneratedCropWindow", m_autogeneratedCropWindow, false, ToBool);
    StepProgress(node);
    return true;
}
