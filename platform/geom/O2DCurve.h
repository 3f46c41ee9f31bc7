#pragma once
// A curve of straight and cubic segments over integer points, open or closed.
//
// Point types: one byte per point, kind | move. Kinds (& 0x70): 0x10 node (on the curve); 0x20 first control
// point of a cubic (belongs to the node before); 0x30 second control point (belongs to the node after).
// Moves (& 0x0F): 1 sharp, 2 smooth, 3 symmetric, 4 smart; a node's move is its node point's. A straight
// segment is two consecutive nodes; a cubic is node, 0x20, 0x30, node. A closed curve's list ends with a copy
// of its first node (same point, same type); every operation keeps that.
//
// Arcs (AppendEllipse): the point at angle a (hundredths of a degree) is (cx + rx cos a, cy - ry sin a), so 0
// points right, 9000 up, and a positive sweep runs anticlockwise on screen. The sweep is cut into
// n = ceil(|sweep| / 9000) equal parts, one cubic each; part k runs from a_k = start + k sweep / n to a_k+1, its
// control points at P(a_k) + h P'(a_k) and P(a_k+1) - h P'(a_k+1) with h = 4/3 tan(theta / 4) for the part's
// signed angle theta in radians (0.5522847498 for a quarter) and P' the derivative by the angle in radians.
// Nodes and control points are computed in doubles (exact at whole quarter turns) and rounded half away from
// zero. Node types: interior arc nodes smooth; the arc's first and last nodes sharp, or smooth with smoothEnds;
// control points carry the move of the node they belong to. A sweep of 0 adds only the start node.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

class IClassProperty;
class O2DArrayPoint;
class O2DLtBase;

class O2DCurve : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr std::uint8_t kNode = 0x10;
    static constexpr std::uint8_t kControl1 = 0x20;
    static constexpr std::uint8_t kControl2 = 0x30;
    static constexpr std::uint8_t kKindMask = 0x70;
    static constexpr std::uint8_t kMoveMask = 0x0F;
    static constexpr int kSharp = 1;
    static constexpr int kSmooth = 2;
    static constexpr int kSymmetric = 3;
    static constexpr int kSmart = 4;

    // Create
    O2DCurve();
    // The flag is not used.
    explicit O2DCurve(int flag);
    // AddRect(r).
    explicit O2DCurve(const CRect& r);
    O2DCurve(const O2DCurve&);
    O2DCurve& operator=(const O2DCurve&);
    ~O2DCurve() override;
    std::unique_ptr<O2DCurve> Clone() const;

    // Build. Adding to a closed curve opens it first (its closing copy stays as an ordinary node).
    // Empties the curve (open) and places the first node, sharp.
    void StartCurve(const CPoint& p);
    // A straight segment to p, a sharp node; on an empty curve the first node.
    void AddLine(const CPoint& p);
    // Recomputes the smart handles when any point has move 4.
    void EndCurve();
    // Empty and open.
    void ReInit();
    // A cubic from the last node: c1 gets 0x20 | t1 and the last node's move becomes t1; c2 gets 0x30 | t2 and
    // end 0x10 | t2. smart recomputes the smart handles afterwards. Refused on an empty curve ("Verify failed").
    void AddCubic(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2, bool smart);
    // The same, never recomputed.
    void AddCubicSimple(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2);
    // An elliptical arc (see the top of this file). An empty curve starts at the arc's start; otherwise a
    // straight segment joins when the last node differs from it. Angles beyond a turn are used as given.
    void AppendEllipse(int rx, int ry, int start, int sweep, int cx, int cy, bool smoothEnds);
    void AppendArcSection(int rx, int ry, int start, int sweep, int cx, int cy, bool smoothEnds);
    // Replaces the content with top-left, top-right, bottom-right, bottom-left, closed; corners as given.
    void AddRect(const CRect& r);
    // The same four corners appended (a straight segment joining when the last node differs from the first
    // corner), not closed.
    void AppendRect(const CRect& r);
    // Straight segments to each point, sharp nodes, as AddLine.
    void AddPolyline(const O2DArrayPoint& points);
    // On an empty curve a copy of c (closed flag too). Otherwise c follows: merge drops c's first node so that
    // its first segment leaves our last node; without merge a straight segment joins, left out when the two
    // ends coincide.
    void AddCurve(const O2DCurve& c, bool merge);
    // A straight segment from p to the old first node (opens a closed curve).
    void InsertNewStart(const CPoint& p);
    // A straight segment back to the first node when the last differs, then closed.
    void AddClose();
    // true: as AddClose; false: open, the points unchanged.
    void SetIsClosed(bool closed);
    bool IsClosed() const { return m_closed; }

    // Read (an index out of range throws std::out_of_range)
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // Nodes, the closing copy included.
    int GetOnCurveCount() const;
    const CPoint& GetPoint(int i) const;
    std::uint8_t GetType(int i) const;
    int GetPointMoveType(int i) const;
    const std::vector<CPoint>& GetPoints() const { return m_points; }
    const std::vector<std::uint8_t>& GetTypes() const { return m_types; }
    const CPoint& GetFirstPoint() const { return GetPoint(0); }
    const CPoint& GetLastPoint() const { return GetPoint(GetPointCount() - 1); }
    // Bounding box of every point (control points too); an empty CRect for an empty curve.
    CRect GetBBox() const;

    // Navigate by point index
    // The next / previous node; i itself when there is none.
    int GetNextOnCurvePoint(int i) const;
    int GetPrevOnCurvePoint(int i) const;
    // i for a node; for a control point the next node (the previous when there is none).
    int GetOnCurvePoint(int i) const;
    // The points from the node before to the node after (inclusive) with their indices; through the closing
    // copy of a closed curve (reported as index 0); an open end gives one side. Outputs are replaced.
    void GetNeighbors(int node, O2DArrayPoint* points, std::vector<int>* indices) const;
    // The nearest node (first on ties); -1 for an empty curve.
    int FindClosestOnCurvePoint(const CPoint& p) const;

    // Edit
    // A node carries its handles; a handle makes the opposite handle follow its node's move (smooth and smart:
    // onto the line through the node, keeping its length; symmetric: mirrored; sharp: left alone). The
    // closing copy stays equal to the first node.
    void SetPoint(int i, const CPoint& p);
    // Every point at once, as given (no handle follows its node); false, and nothing changed, unless there are
    // as many points as the curve has.
    bool ReplacePoints(const std::vector<CPoint>& points);
    // Any point; on a closed curve the first node and its copy change together.
    void SetMoveType(int i, int move);
    // Node move 1 to 4: 2 and 3 align the node's handles (3 also equalises their lengths); 4 gives straight
    // neighbouring segments control points and recomputes the smart handles. Returns the node's new index;
    // i unchanged for a control point or a bad move ("Verify failed").
    int ChangeOnCurveType(int i, int move);
    // Removes the node and its handles, joining its neighbours (a cubic when either side was one). Returns the
    // index now at its place: the next node, the new last node when i was last, 0 when the first node of a
    // closed curve went; -1 when the curve is left empty.
    int RemoveOnCurvePoint(int i);
    // Removes count points from first, whatever they are.
    void DeleteNodes(int first, int count);
    // Splits segment seg (its first node's index) at t; the new node, placed at at, comes right after seg's
    // node (and the split's control points). Cubics split by de Casteljau; the node is smooth when both sides
    // are cubic, else sharp. Returns the new node's index; -1 when seg starts no segment ("Verify failed").
    int AppendNode(int seg, const CPoint& at, float t);
    // Handles for a smooth segment from startNode to end: c1 continues the node's incoming tangent, c2 mirrors
    // c1 about the chord's perpendicular bisector, both a third of the chord long; without an incoming tangent
    // the chord's thirds.
    void GenControlPoints(int startNode, const CPoint& end, CPoint& c1, CPoint& c2) const;
    // Recomputes every smart node's handles: d = unit(next - prev); outgoing P + d |next - P| / 3, incoming
    // P - d |P - prev| / 3; an open end aims a third of the way to its neighbour; closed wraps.
    void UpdateSmartPoints(bool closed);
    // Runs the other way; first and second control points swap kinds.
    void Reverse();
    // Closed curves: the list starts at that node. Open curves are left alone ("Verify failed").
    void Rotate(int node);

    // Test
    // The nearest point of the curve: true within tol. seg gets the first node of its segment, t the
    // parameter 0..1 on it and at the point rounded; they are filled whenever the curve has a point, ties
    // keeping the earlier segment.
    bool HitTest(const CPoint& p, int tol, int* seg, float* t, CPoint* at) const;

    // Flatten: appends every node and subdivision points, the chord deviation at most max(tol, 1) units and at
    // most 16 halvings per cubic, rounded, repeats dropped; a closed curve ends on its first node.
    void ExpandAdaptive(O2DArrayPoint& out, int tol) const;
    // The same with another limit on the halvings (0..16).
    void ExpandAdaptive(O2DArrayPoint& out, int tol, int maxDepth) const;

    // Decorated edge: the curve becomes a polyline whose motif (scissor profile, O2DScissorManager) repeats
    // every wavelength units along it, each point moved by amplitude x the motif's offset to the left of travel.
    // A closed curve takes a whole number of periods (at least one). phase shifts the motif's start. Wavelength
    // <= 0 or an unknown profile: "Verify failed", unchanged. The closed flag is kept.
    void CrazyScissors(int wavelength, int amplitude, int profile, int phase);

    // Persist: "Points", "Types" and "Closed". A type list of another length than the points is refused.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // Same points, types and closed flag.
    friend bool operator==(const O2DCurve& a, const O2DCurve& b);

private:
    friend class O2DDblCurve;
    friend class O2DLtBase;

    size_t checked(int i) const;
    void reopen();
    void appendNode(const CPoint& p, int move);
    void addCubic(const CPoint& c1, const CPoint& c2, const CPoint& end, int t1, int t2);
    bool closedList() const;
    void setNodeMove(int i, int move);
    int inHandle(int node) const;
    int outHandle(int node) const;
    void alignHandles(int node, bool equalLengths);
    void moveNode(int i, const CPoint& p);
    void moveHandle(int i, const CPoint& p);
    double nearestOnSegment(int a, int b, const O2DDblPoint& q, double& t, O2DDblPoint& foot) const;
    int makeNeighboursCubic(int node);

    std::vector<CPoint> m_points;
    std::vector<std::uint8_t> m_types;
    bool m_closed = false;
};
