/*
 * Keeps a path as two parallel arrays: m_points, and m_types, whose bytes mark a point as a node
 * or as the first or second control point of a cubic and carry its move type. The arrays must stay
 * equally long. A closed curve of two or more points ends with a copy of its first node, and the
 * node edits treat both as one. Appending to a curve reopens it, so closing comes last. Hit
 * testing and neighbour lookups walk from node to node until NextNode gives back the index it was
 * passed.
 */
#include "platform/geom/O2DCurve.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/detail/Flatten.h"
#include "platform/geom/detail/GeomMath.h"
#include "platform/geom/detail/Lib2Geom.h"
#include "platform/geom/detail/NodeList.h"
#include "platform/geom/detail/Persist.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

OC_IMPLEMENT_DYNCREATE(O2DCurve, "O2DCurve")

using namespace Orvex2D::detail;

namespace {

O2DDblPoint arcPoint(double rx, double ry, double cx, double cy, double a, O2DDblPoint* derivative)
{
    double c = 0;
    double s = 0;
    CosSinHundredths(a, c, s);
    // The derivative is per radian although a is in hundredths of a degree; AppendEllipse scales
    // it with a factor worked out in radians.
    if (derivative)
        *derivative = {-rx * s, -ry * c};
    return {cx + rx * c, cy - ry * s};
}

} // namespace

O2DCurve::O2DCurve() = default;
O2DCurve::O2DCurve(int) {}
O2DCurve::O2DCurve(const CRect& r) { AddRect(r); }
O2DCurve::O2DCurve(const O2DCurve&) = default;
O2DCurve& O2DCurve::operator=(const O2DCurve&) = default;
O2DCurve::~O2DCurve() = default;

std::unique_ptr<O2DCurve> O2DCurve::Clone() const { return std::make_unique<O2DCurve>(*this); }

bool operator==(const O2DCurve& a, const O2DCurve& b)
{
    return a.m_points == b.m_points && a.m_types == b.m_types && a.m_closed == b.m_closed;
}

size_t O2DCurve::checked(int i) const
{
    if (i < 0 || i >= GetPointCount())
        throw std::out_of_range("O2DCurve point index");
    return static_cast<size_t>(i);
}

bool O2DCurve::closedList() const
{
    // Stricter than m_closed: a single closed point has the flag but no closing copy, and after
    // ReplacePoints the ends may differ. Code that pairs index 0 with the last index has to ask
    // this, not the flag.
    return m_closed && m_points.size() >= 2 && IsNode(m_types, GetPointCount() - 1) &&
           m_points.back() == m_points.front();
}

// ---- Building ----

void O2DCurve::reopen() { m_closed = false; }

void O2DCurve::appendNode(const CPoint& p, int move)
{
    m_points.push_back(p);
    m_types.push_back(MakeType(kNode, move));
}

void O2DCurve::StartCurve(const CPoint& p)
{
    ReInit();
    appendNode(p, kSharp);
}

void O2DCurve::AddLine(const CPoint& p)
{
    // If the curve was closed, its closing copy becomes an ordinary node and the new line starts
    // there.
    reopen();
    appendNode(p, kSharp);
}

void O2DCurve::EndCurve()
{
    // AddCubicSimple stores smart handles as given, so a curve built with it gets them computed
    // here, once for the whole curve.
    const bool anySmart = std::any_of(m_types.begin(), m_types.end(), [](std::uint8_t t) { return Move(t) == kSmart; });
    if (anySmart)
        UpdateSmartPoints(m_closed);
}

void O2DCurve::ReInit()
{
    m_points.clear();
    m_types.clear();
    m_closed = false;
}

void O2DCurve::addCubic(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2)
{
    reopen();
    // The node shared with the previous segment takes the new cubic's t1, replacing the type it
    // ended with. This needs a non-empty curve: the public callers check for it, and AppendEllipse
    // starts one first.
    m_types.back() = MakeType(kNode, t1);
    m_points.insert(m_points.end(), {c1, c2, end});
    m_types.insert(m_types.end(), {MakeType(kControl1, t1), MakeType(kControl2, t2), MakeType(kNode, t2)});
}

void O2DCurve::AddCubic(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2, bool smart)
{
    if (!OC_VERIFY(!m_points.empty()))
        return;
    addCubic(c1, c2, end, t1, t2);
    if (smart)
        UpdateSmartPoints(m_closed);
}

void O2DCurve::AddCubicSimple(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2)
{
    if (!OC_VERIFY(!m_points.empty()))
        return;
    addCubic(c1, c2, end, t1, t2);
}

void O2DCurve::AppendEllipse(int rx, int ry, int start, int sweep, int cx, int cy, bool smoothEnds)
{
    const int endMove = smoothEnds ? kSmooth : kSharp;
    // The start point is rounded before the comparison, so a curve already ending there gets no
    // zero-length line.
    const CPoint first = RoundPoint(arcPoint(rx, ry, cx, cy, start, nullptr));
    if (m_points.empty())
        StartCurve(first);
    else if (!(m_points.back() == first))
        AddLine(first);
    reopen();
    // Retypes the node the arc starts from, even if it belonged to an earlier segment. With a
    // sweep of 0 this is all that happens beyond reaching the start point.
    m_types.back() = MakeType(kNode, endMove);
    if (sweep == 0)
        return;
    // Rounds up to pieces of at most 90 degrees: 9000 gives 1, 10000 gives 2 of 50 degrees, 36000
    // gives 4. Widening first keeps the absolute value of the lowest int in range.
    const long long parts = (std::llabs(static_cast<long long>(sweep)) + 8999) / 9000;
    const double theta = double(sweep) / double(parts) * kPi / 18000.0;
    // Handle length as a multiple of the derivative: about 0.552 for 90 degrees, so radius 1000
    // gets handles 552 long. A negative sweep makes h negative, which turns the handles to the
    // direction of travel.
    const double h = 4.0 / 3.0 * std::tan(theta / 4.0);
    for (long long k = 0; k < parts; ++k) {
        // Both angles are worked out from the start, not from the previous piece, so no error
        // builds up and neighbouring pieces share the same joint.
        const double a0 = start + double(sweep) * double(k) / double(parts);
        const double a1 = start + double(sweep) * double(k + 1) / double(parts);
        O2DDblPoint d0;
        O2DDblPoint d1;
        const O2DDblPoint p0 = arcPoint(rx, ry, cx, cy, a0, &d0);
        const O2DDblPoint p1 = arcPoint(rx, ry, cx, cy, a1, &d1);
        // Joints inside the arc are smooth; just the two outer ends follow smoothEnds.
        const int t1 = k == 0 ? endMove : kSmooth;
        const int t2 = k == parts - 1 ? endMove : kSmooth;
        addCubic(RoundPoint(p0 + d0 * h), RoundPoint(p1 - d1 * h), RoundPoint(p1), t1, t2);
    }
}

void O2DCurve::AppendArcSection(int rx, int ry, int start, int sweep, int cx, int cy, bool smoothEnds)
{
    AppendEllipse(rx, ry, start, sweep, cx, cy, smoothEnds);
}

void O2DCurve::AddRect(const CRect& r)
{
    StartCurve({r.left, r.top});
    // StartCurve has dropped any earlier content, so the result is always five points, the last
    // one the closing copy.
    appendNode({r.right, r.top}, kSharp);
    appendNode({r.right, r.bottom}, kSharp);
    appendNode({r.left, r.bottom}, kSharp);
    AddClose();
}

// Unlike AddRect, continues the existing curve and stops at the bottom-left corner: the left side
// is not added and the curve stays open.
void O2DCurve::AppendRect(const CRect& r)
{
    const CPoint topLeft(r.left, r.top);
    if (m_points.empty())
        StartCurve(topLeft);
    else if (!(m_points.back() == topLeft))
        AddLine(topLeft);
    AddLine({r.right, r.top});
    AddLine({r.right, r.bottom});
    AddLine({r.left, r.bottom});
}

void O2DCurve::AddPolyline(const O2DArrayPoint& points)
{
    // Each point as AddLine adds it: the curve opens, the point follows as a sharp node.
    if (points.IsEmpty())
        return;
    // Reached for a non-empty list only, so adding no points leaves a closed curve closed.
    reopen();
    m_points.insert(m_points.end(), points.begin(), points.end());
    m_types.insert(m_types.end(), size_t(points.GetSize()), MakeType(kNode, kSharp));
}

void O2DCurve::AddCurve(const O2DCurve& c, bool merge)
{
    // An empty curve takes over c whole, its closed flag included; in the other case the result is
    // open even if c was closed.
    if (m_points.empty()) {
        *this = O2DCurve(c);
        return;
    }
    if (c.m_points.empty())
        return;
    reopen();
    // A B joined with B C gives A B C, not a doubled B. With merge the first point of c goes even
    // where it differs, so c's first segment then starts at this curve's last point, which keeps
    // its own type.
    const bool skipFirst = merge || m_points.back() == c.m_points.front();
    const size_t from = skipFirst ? 1 : 0;
    m_points.insert(m_points.end(), c.m_points.begin() + from, c.m_points.end());
    m_types.insert(m_types.end(), c.m_types.begin() + from, c.m_types.end());
}

void O2DCurve::InsertNewStart(const CPoint& p)
{
    // The closing copy would no longer match the new first point.
    reopen();
    m_points.insert(m_points.begin(), p);
    m_types.insert(m_types.begin(), MakeType(kNode, kSharp));
}

void O2DCurve::AddClose()
{
    if (m_points.empty())
        return;
    // A single point gets the flag but no copy.
    m_closed = true;
    if (m_points.size() == 1)
        return;
    // A B C becomes A B C A. For A B C A the points stay and only the last type is replaced, so
    // closing twice adds nothing. Both branches leave the types one short, which the push below
    // makes good.
    if (!(m_points.back() == m_points.front()))
        m_points.push_back(m_points.front());
    else
        m_types.pop_back();
    m_types.push_back(m_types.front());
}

void O2DCurve::SetIsClosed(bool closed)
{
    if (closed)
        AddClose();
    else
        m_closed = false;
}

// ---- Reading ----

int O2DCurve::GetOnCurveCount() const
{
    // The closing copy counts too: a closed triangle gives 4.
    return static_cast<int>(
        std::count_if(m_types.begin(), m_types.end(), [](std::uint8_t t) { return Kind(t) == kNode; }));
}

const CPoint& O2DCurve::GetPoint(int i) const { return m_points[checked(i)]; }
std::uint8_t O2DCurve::GetType(int i) const { return m_types[checked(i)]; }
int O2DCurve::GetPointMoveType(int i) const { return Move(GetType(i)); }

CRect O2DCurve::GetBBox() const
{
    if (m_points.empty())
        return {};
    // Control points are included, so the box encloses the curve but can be larger than it.
    CRect r(m_points.front(), m_points.front());
    for (const CPoint& p : m_points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

int O2DCurve::GetNextOnCurvePoint(int i) const
{
    checked(i);
    return NextNode(m_types, i);
}

int O2DCurve::GetPrevOnCurvePoint(int i) const
{
    checked(i);
    return PrevNode(m_types, i);
}

int O2DCurve::GetOnCurvePoint(int i) const
{
    checked(i);
    if (IsNode(m_types, i))
        return i;
    const int next = NextNode(m_types, i);
    // A control point belongs to the node after it: in a cubic at 0 to 3, both 1 and 2 give 3. The
    // node before is used if none follows.
    return next != i ? next : PrevNode(m_types, i);
}

void O2DCurve::GetNeighbors(int node, O2DArrayPoint* points, std::vector<int>* indices) const
{
    if (points)
        points->RemoveAll();
    if (indices)
        indices->clear();
    node = GetOnCurvePoint(node);
    const int last = GetPointCount() - 1;
    const bool wrap = closedList();
    if (wrap && node == last)
        node = 0;
    auto put = [&](int i) {
        // The closing copy is reported as index 0, so the caller sees one index for the shared
        // node.
        const int reported = (wrap && i == last) ? 0 : i;
        if (points)
            points->Add(m_points[reported]);
        if (indices)
            indices->push_back(reported);
    };
    int prev = PrevNode(m_types, node);
    int prevEnd = node;
    // The segment before the first node of a closed curve is the one that ends at the closing
    // copy. For the closed triangle A B C A, node 0 reports 2, 0, 1.
    if (wrap && node == 0) {
        prev = PrevNode(m_types, last);
        prevEnd = last;
    }
    if (prev != node && prev != prevEnd) {
        // Stops short of prevEnd, which is the node itself or its copy and is added once below.
        for (int i = prev; i < prevEnd; ++i)
            put(i);
    }
    put(node);
    const int next = NextNode(m_types, node);
    for (int i = node + 1; next != node && i <= next; ++i)
        put(i);
}

int O2DCurve::FindClosestOnCurvePoint(const CPoint& p) const
{
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = 0; i < GetPointCount(); ++i) {
        if (!IsNode(m_types, i))
            continue;
        const double d = ToDbl(m_points[i]).Distance(ToDbl(p));
        // Strictly nearer, so a tie keeps the lower index and the closing copy does not win over
        // node 0. An empty curve gives -1.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

// ---- Editing ----

int O2DCurve::inHandle(int node) const
{
    const int last = GetPointCount() - 1;
    // On a closed curve the handle leading into node 0 sits before the closing copy: with two
    // cubics at 0 to 6 it is 5. outHandle mirrors this, giving 1 for node 6.
    if (closedList() && (node == 0 || node == last))
        node = last;
    return node > 0 && Kind(m_types[node - 1]) == kControl2 ? node - 1 : -1;
}

int O2DCurve::outHandle(int node) const
{
    const int last = GetPointCount() - 1;
    if (closedList() && node == last)
        node = 0;
    return node < last && Kind(m_types[node + 1]) == kControl1 ? node + 1 : -1;
}

void O2DCurve::setNodeMove(int i, int move)
{
    m_types[i] = MakeType(Kind(m_types[i]), move);
    const int last = GetPointCount() - 1;
    // Both ends take the same type, as they are one node to the user of the curve.
    if (closedList() && (i == 0 || i == last)) {
        m_types[0] = m_types[i];
        m_types[last] = m_types[i];
    }
}

void O2DCurve::moveNode(int i, const CPoint& p)
{
    const int last = GetPointCount() - 1;
    // The shift, the handles and wrap must all be found before any point is written: closedList
    // compares the two ends, so after moving just one of them the curve would no longer pass as
    // closed.
    const CSize delta = p - m_points[i];
    const int in = inHandle(i);
    const int out = outHandle(i);
    const bool wrap = closedList() && (i == 0 || i == last);
    m_points[i] = p;
    if (wrap) {
        m_points[0] = p;
        m_points[last] = p;
    }
    // Both handles move by the same shift as the node, so the tangents there keep direction and
    // length.
    if (in >= 0)
        m_points[in] += delta;
    if (out >= 0)
        m_points[out] += delta;
}

void O2DCurve::moveHandle(int i, const CPoint& p)
{
    m_points[i] = p;
    const bool first = Kind(m_types[i]) == kControl1;
    const int node = first ? i - 1 : i + 1;
    // The node may be missing where the types do not form whole cubics; the handle has then moved
    // alone.
    if (node < 0 || node >= GetPointCount() || !IsNode(m_types, node))
        return;
    const int opposite = first ? inHandle(node) : outHandle(node);
    if (opposite < 0)
        return;
    const O2DDblPoint at = ToDbl(m_points[node]);
    const O2DDblPoint handle = ToDbl(p);
    const int move = Move(m_types[node]);
    if (move == kSymmetric) {
        // Reflects the handle through the node: node (10,10) and handle (13,14) put the opposite
        // one at (7,6).
        m_points[opposite] = RoundPoint(at * 2.0 - handle);
        return;
    }
    const O2DDblPoint d = Unit(handle - at);
    // Smart handles dragged by hand behave as smooth ones until recomputed.
    if ((move == kSmooth || move == kSmart) && !(d == O2DDblPoint()))
        m_points[opposite] = RoundPoint(at - d * Length(ToDbl(m_points[opposite]) - at));
}

void O2DCurve::SetPoint(int i, const CPoint& p)
{
    checked(i);
    if (IsNode(m_types, i))
        moveNode(i, p);
    else
        moveHandle(i, p);
}

bool O2DCurve::ReplacePoints(const std::vector<CPoint>& points)
{
    if (points.size() != m_points.size())
        return false;
    // Positions are stored raw: handles do not follow their nodes, and a closed curve needs its
    // last point equal to its first in the new list too.
    m_points = points;
    return true;
}

void O2DCurve::SetMoveType(int i, int move)
{
    checked(i);
    // Changes the type alone; ChangeOnCurveType also moves or adds handles to suit it.
    setNodeMove(i, move);
}

void O2DCurve::alignHandles(int node, bool equalLengths)
{
    const int in = inHandle(node);
    const int out = outHandle(node);
    if (in < 0 || out < 0)
        return;
    const O2DDblPoint at = ToDbl(m_points[node]);
    const O2DDblPoint a = ToDbl(m_points[in]);
    const O2DDblPoint b = ToDbl(m_points[out]);
    // The common direction runs from the incoming handle to the outgoing one. If the two coincide
    // there is none, and they stay where they are.
    const O2DDblPoint d = Unit(b - a);
    if (d == O2DDblPoint())
        return;
    double lenIn = Length(at - a);
    double lenOut = Length(b - at);
    // Lengths 10 and 20 both become 15.
    if (equalLengths)
        lenIn = lenOut = (lenIn + lenOut) / 2.0;
    m_points[in] = RoundPoint(at - d * lenIn);
    m_points[out] = RoundPoint(at + d * lenOut);
}

int O2DCurve::makeNeighboursCubic(int node)
{
    const int last = GetPointCount() - 1;
    const bool wrap = closedList() && node == 0;
    // The segment before: into the node, or into the closing copy for the first node of a closed curve.
    const int into = wrap ? last : node;
    const int prev = PrevNode(m_types, into);
    // Adjacent nodes mean a straight segment. Handles at its thirds keep its shape: (0,0) to
    // (30,0) gets (10,0) and (20,0).
    if (prev != into && prev == into - 1) {
        const O2DDblPoint a = ToDbl(m_points[prev]);
        const O2DDblPoint b = ToDbl(m_points[into]);
        m_points.insert(
            m_points.begin() + into, {RoundPoint(a + (b - a) / 3.0), RoundPoint(a + (b - a) * (2.0 / 3.0))});
        // The handle at the far node takes that node's type; the one next to the changed node is
        // smart, so that UpdateSmartPoints can place it.
        m_types.insert(m_types.begin() + into, {MakeType(kControl1, Move(m_types[prev])), MakeType(kControl2, kSmart)});
        // Two points went in before the node, so its index grows by 2. For node 0 of a closed
        // curve they went in near the end, and it stays.
        if (!wrap)
            node += 2;
    }
    const int next = NextNode(m_types, node);
    if (next != node && next == node + 1) {
        const O2DDblPoint a = ToDbl(m_points[node]);
        const O2DDblPoint b = ToDbl(m_points[next]);
        m_points.insert(
            m_points.begin() + next, {RoundPoint(a + (b - a) / 3.0), RoundPoint(a + (b - a) * (2.0 / 3.0))});
        m_types.insert(m_types.begin() + next, {MakeType(kControl1, kSmart), MakeType(kControl2, Move(m_types[next]))});
    }
    return node;
}

int O2DCurve::ChangeOnCurveType(int i, int move)
{
    checked(i);
    if (!OC_VERIFY(IsNode(m_types, i)) || !OC_VERIFY(move >= kSharp && move <= kSmart))
        return i;
    // The first node and its copy are one, and makeNeighboursCubic expects it as 0.
    if (closedList() && i == GetPointCount() - 1)
        i = 0;
    setNodeMove(i, move);
    if (move == kSmooth || move == kSymmetric) {
        alignHandles(i, move == kSymmetric);
    } else if (move == kSmart) {
        // The node can shift by 2 here, so callers must go on with the returned index.
        i = makeNeighboursCubic(i);
        UpdateSmartPoints(m_closed);
    }
    return i;
}

int O2DCurve::RemoveOnCurvePoint(int i)
{
    checked(i);
    i = GetOnCurvePoint(i);
    if (!closedList())
        return RemoveOpenNode(m_points, m_types, i);
    const int last = GetPointCount() - 1;
    // The count includes the closing copy, so 2 means a single real node: removing it leaves an
    // empty curve and returns -1.
    if (GetOnCurveCount() <= 2) {
        ReInit();
        return -1;
    }
    if (i != 0 && i != last)
        return RemoveInteriorNode(m_points, m_types, i);
    // The first node: start the list at the next node, which leaves the old first node inside it.
    const int next = NextNode(m_types, 0);
    Rotate(next);
    // After the rotation the old first node sits at last - next. A B C A with next 1 becomes B C A
    // B, and A is at 3 - 1 = 2.
    RemoveInteriorNode(m_points, m_types, last - next);
    return 0;
}

void O2DCurve::DeleteNodes(int first, int count)
{
    // The sum is taken in 64 bits, as two large ints could wrap and pass the test.
    if (first < 0 || count < 0 || first + static_cast<long long>(count) > GetPointCount())
        throw std::out_of_range("O2DCurve::DeleteNodes");
    // A plain cut of nodes and handles alike: nothing is retyped and m_closed stays, so the range
    // should leave whole segments behind.
    m_points.erase(m_points.begin() + first, m_points.begin() + first + count);
    m_types.erase(m_types.begin() + first, m_types.begin() + first + count);
}

int O2DCurve::AppendNode(int seg, const CPoint& at, float t)
{
    checked(seg);
    const int next = NextNode(m_types, seg);
    if (!OC_VERIFY(IsNode(m_types, seg) && next != seg))
        return -1;
    if (next == seg + 1) {
        // On a straight segment the point goes in exactly as given and t plays no part.
        m_points.insert(m_points.begin() + next, at);
        m_types.insert(m_types.begin() + next, MakeType(kNode, kSharp));
        return next;
    }
    if (!OC_VERIFY(IsCubic(m_types, seg, next)))
        return -1;
    const O2DDblPoint c[4] = {
        ToDbl(m_points[seg]), ToDbl(m_points[seg + 1]), ToDbl(m_points[seg + 2]), ToDbl(m_points[next])};
    O2DDblPoint left[4];
    O2DDblPoint right[4];
    SplitCubic(c, std::clamp(double(t), 0.0, 1.0), left, right);
    // The outer handles keep their types, which must be read before the erase.
    const std::uint8_t first = m_types[seg + 1];
    const std::uint8_t second = m_types[seg + 2];
    m_points.erase(m_points.begin() + seg + 1, m_points.begin() + next);
    m_types.erase(m_types.begin() + seg + 1, m_types.begin() + next);
    // The new node is at itself, not the point the split computes for t, so the two should match,
    // as the results of HitTest do.
    m_points.insert(m_points.begin() + seg + 1,
        {RoundPoint(left[1]), RoundPoint(left[2]), at, RoundPoint(right[1]), RoundPoint(right[2])});
    m_types.insert(m_types.begin() + seg + 1, {first, MakeType(kControl2, kSmooth), MakeType(kNode, kSmooth),
                                               MakeType(kControl1, kSmooth), second});
    // The order is now seg, two handles, new node: splitting a cubic at 0 to 3 gives seven points
    // with the new node at 3.
    return seg + 3;
}

void O2DCurve::GenControlPoints(int startNode, const CPoint& end, CPoint& c1, CPoint& c2) const
{
    checked(startNode);
    const O2DDblPoint s = ToDbl(m_points[startNode]);
    const O2DDblPoint e = ToDbl(end);
    const O2DDblPoint chord = e - s;
    const double len = Length(chord);
    // The incoming tangent: from the point before the node, else from the node before it.
    const int last = GetPointCount() - 1;
    // For the first node of a closed curve the incoming segment ends at the closing copy.
    const int into = (closedList() && startNode == 0) ? last : startNode;
    O2DDblPoint tangent;
    if (into > 0) {
        tangent = Unit(s - ToDbl(m_points[into - 1]));
        const int prev = PrevNode(m_types, into);
        // A handle lying on its node gives no direction, so the previous node supplies it.
        if (tangent == O2DDblPoint() && prev != into)
            tangent = Unit(s - ToDbl(m_points[prev]));
    }
    // Without a tangent the handles go to the thirds of the chord, a straight line. A zero chord
    // must leave here too, before the division by len.
    if (tangent == O2DDblPoint() || len == 0) {
        c1 = RoundPoint(s + chord / 3.0);
        c2 = RoundPoint(s + chord * (2.0 / 3.0));
        return;
    }
    const O2DDblPoint first = s + tangent * (len / 3.0);
    // Mirror about the perpendicular bisector of the chord: swaps the ends, keeps the handle's length.
    const O2DDblPoint u = chord / len;
    const O2DDblPoint mid = (s + e) / 2.0;
    // From (0,0) to (30,0) with tangent (0,1), first is (0,10), its offset from mid along u is
    // -15, and second becomes (30,10).
    const O2DDblPoint second = first - u * (2.0 * Dot(first - mid, u));
    c1 = RoundPoint(first);
    c2 = RoundPoint(second);
}

void O2DCurve::UpdateSmartPoints(bool closed) { UpdateSmartHandles(m_points, m_types, closed); }

void O2DCurve::Reverse()
{
    std::reverse(m_points.begin(), m_points.end());
    std::reverse(m_types.begin(), m_types.end());
    // Read backwards, a cubic's second handle comes first, so the two kinds swap. Without this the
    // reversed list would hold no valid cubic.
    for (std::uint8_t& t : m_types) {
        if (Kind(t) == kControl1)
            t = MakeType(kControl2, Move(t));
        else if (Kind(t) == kControl2)
            t = MakeType(kControl1, Move(t));
    }
}

void O2DCurve::Rotate(int node)
{
    checked(node);
    if (!OC_VERIFY(closedList()) || !OC_VERIFY(IsNode(m_types, node)))
        return;
    const int last = GetPointCount() - 1;
    if (node == 0 || node == last)
        return;
    // [node .. last] then [1 .. node]: the old copy becomes an ordinary node, node gets a new copy.
    std::vector<CPoint> points(m_points.begin() + node, m_points.end());
    std::vector<std::uint8_t> types(m_types.begin() + node, m_types.end());
    // Starts at 1 because the node at 0 is already there as the old closing copy. A B C A turned
    // to node 1 is B C A plus B, so the length does not change.
    points.insert(points.end(), m_points.begin() + 1, m_points.begin() + node + 1);
    types.insert(types.end(), m_types.begin() + 1, m_types.begin() + node + 1);
    m_points.swap(points);
    m_types.swap(types);
}

// ---- Testing and flattening ----

double O2DCurve::nearestOnSegment(int a, int b, const O2DDblPoint& q, double& t, O2DDblPoint& foot) const
{
    if (IsCubic(m_types, a, b)) {
        const O2DDblPoint c[4] = {
            ToDbl(m_points[a]), ToDbl(m_points[a + 1]), ToDbl(m_points[a + 2]), ToDbl(m_points[b])};
        // t is the Bezier parameter here, but the share of the straight length for a line;
        // AppendNode takes it as the former.
        t = ToCubic(c[0], c[1], c[2], c[3]).nearestTime(ToGeom(q));
        foot = CubicPoint(c, t);
        return q.Distance(foot);
    }
    const O2DDblPoint s = ToDbl(m_points[a]);
    const O2DDblPoint e = ToDbl(m_points[b]);
    const double d = SegmentDistance(q, s, e, &t);
    foot = s + (e - s) * t;
    return d;
}

namespace {

// Squared distance from q to the bounding box of points a..b.
double CurveSegmentBoxDistanceSquared(const std::vector<CPoint>& points, int a, int b, const O2DDblPoint& q)
{
    double left = points[a].x, right = left, top = points[a].y, bottom = top;
    for (int i = a + 1; i <= b; ++i) {
        left = std::min(left, double(points[i].x));
        right = std::max(right, double(points[i].x));
        top = std::min(top, double(points[i].y));
        bottom = std::max(bottom, double(points[i].y));
    }
    // Zero while q is within the box's range on that axis. For a box of x 10 to 20 and y 0 to 5, q
    // (7,9) gives 3 and 4, so 25.
    const double dx = q.x < left ? left - q.x : (q.x > right ? q.x - right : 0.0);
    const double dy = q.y < top ? top - q.y : (q.y > bottom ? q.y - bottom : 0.0);
    return dx * dx + dy * dy;
}

} // namespace

bool O2DCurve::HitTest(const CPoint& p, int tol, int* seg, float* t, CPoint* at) const
{
    if (m_points.empty())
        return false;
    const O2DDblPoint q = ToDbl(p);
    int bestSeg = 0;
    double bestT = 0;
    O2DDblPoint bestAt = ToDbl(m_points.front());
    // The first point is the starting candidate, so a curve of a single point can be hit too, with
    // segment 0 and t 0.
    double best = q.Distance(bestAt);
    // A segment lies within the box of its points, so a box farther away than some segment's distance cannot
    // hold the nearest point. The segment with the nearest box gives that bound first, which spares the
    // nearest-point search on almost every segment of a long outline.
    int nearestBox = -1;
    double nearestBoxDistance = 0;
    for (int a = 0, b = NextNode(m_types, 0); b != a; a = b, b = NextNode(m_types, a)) {
        const double box = CurveSegmentBoxDistanceSquared(m_points, a, b, q);
        if (nearestBox < 0 || box < nearestBoxDistance) {
            nearestBox = a;
            nearestBoxDistance = box;
        }
    }
    double bound = best;
    if (nearestBox >= 0) {
        double u = 0;
        O2DDblPoint foot;
        // Only the distance is kept from this search. Taking the segment as the best one now would
        // break the rule that ties go to the earlier segment.
        bound = std::min(bound, nearestOnSegment(nearestBox, NextNode(m_types, nearestBox), q, u, foot));
    }
    for (int a = 0, b = NextNode(m_types, 0); b != a; a = b, b = NextNode(m_types, a)) {
        const double limit = std::min(best, bound);
        // The first segment is always searched, so that it can replace the starting candidate even
        // on a tie. Elsewhere a box exactly at the limit is still searched, as its segment may be
        // the nearest.
        if (a != 0 && CurveSegmentBoxDistanceSquared(m_points, a, b, q) > limit * limit)
            continue;
        double u = 0;
        O2DDblPoint foot;
        const double d = nearestOnSegment(a, b, q, u, foot);
        // Strictly nearer only, so that ties keep the earlier segment (the first one may tie its start).
        if (d < best || (a == 0 && d <= best)) {
            best = d;
            bestSeg = a;
            bestT = u;
            bestAt = foot;
        }
    }
    // The results describe the nearest place even when it lies beyond tol and the answer is false;
    // for an empty curve they stay untouched.
    if (seg)
        *seg = bestSeg;
    if (t)
        *t = static_cast<float>(bestT);
    if (at)
        *at = RoundPoint(bestAt);
    // Compares the exact distance, not that to the rounded point in at.
    return best <= tol;
}

void O2DCurve::ExpandAdaptive(O2DArrayPoint& out, int tol) const { ExpandAdaptive(out, tol, 16); }

void O2DCurve::ExpandAdaptive(O2DArrayPoint& out, int tol, int maxDepth) const
{
    std::vector<FlatVertex> flat;
    // A tolerance below 1 is raised to 1, and the depth limit caps the subdivision whatever the
    // caller passes.
    FlattenNodes(m_points, m_types, std::max(tol, 1), std::clamp(maxDepth, 0, 16), flat);
    bool first = true;
    CPoint lastAdded;
    for (const FlatVertex& v : flat) {
        const CPoint p = RoundPoint(v.at);
        // Neighbours that round to the same point are added once. Points already in out are not
        // compared, so the first new one may repeat its last.
        if (!first && p == lastAdded)
            continue;
        out.Add(p);
        lastAdded = p;
        first = false;
    }
}

// ---- Persistence ----

bool O2DCurve::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue(u"Points", CVariant(std::vector<POINT>(m_points.begin(), m_points.end())));
    node->PutValue(u"Types", CVariant(IntListToText(std::vector<int>(m_types.begin(), m_types.end()))));
    node->PutValue(u"Closed", CVariant(m_closed));
    return true;
}

bool O2DCurve::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    CVariant scratch;
    // A value missing from the node leaves either an empty default or the curve's present state,
    // depending on ResetsMissing.
    std::vector<CPoint> points = reset ? std::vector<CPoint>() : m_points;
    std::vector<std::uint8_t> types = reset ? std::vector<std::uint8_t>() : m_types;
    bool closed = reset ? false : m_closed;
    bool ok = true;
    if (const CVariant* value = node->PeekValue("Points", scratch)) {
        std::vector<POINT> raw;
        ok = value->ToPointArray(raw);
        points.assign(raw.begin(), raw.end());
    }
    // Once a read has failed the later ones are skipped, and all failures end in the one report
    // below.
    const CVariant* value = ok ? node->PeekValue("Types", scratch) : nullptr;
    if (value) {
        const auto list = TextToIntList(value->ToString());
        ok = list.has_value();
        types.clear();
        for (int t : list.value_or(std::vector<int>())) {
            // Checked before the cast, which would turn 256 into 0 and hide the bad value.
            ok = ok && t >= 0 && t <= 0xFF;
            types.push_back(static_cast<std::uint8_t>(t));
        }
    }
    if (const CVariant* closedValue = ok ? node->PeekValue("Closed", scratch) : nullptr)
        ok = closedValue->ToBool(closed);
    // Also catches a node that brings points but no types, unless their number fits the types
    // already at hand.
    if (!ok || types.size() != points.size()) {
        node->ReportLoadError(IClassProperty::ReadFailed, nullptr);
        return false;
    }
    // The members change only after all checks, so a failed load leaves the curve as it was.
    m_points = std::move(points);
    m_types = std::move(types);
    m_closed = closed;
    return true;
}
