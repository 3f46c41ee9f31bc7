#pragma once
// CurveMetrics: each sub-curve of a poly-curve flattened into a polyline with an arc-length table, so that a
// caller finds the point and direction at a distance along a path, the distance along a path nearest to a
// point, and the distance at a vertex. Text on a path lays out and edits its glyphs with it. Built once per
// path and reused until the path changes; lookups are logarithmic in the polyline's length.
#include "platform/win/Point.h"

#include <memory>
#include <optional>
#include <vector>

class O2DCurve;
class O2DPolyCurve;

// One sub-curve's table. Distances are in document units along the polyline (or along x only).
class CurveMetricsCurve {
public:
    struct Segment {
        CPoint start;
        double length = 0.0;
        double startDistance = 0.0;
        double angle = 0.0;   // direction, radians anticlockwise on screen
    };
    struct PointOnCurve {
        CPoint point;
        double angle = 0.0;
    };

    // Create: a record without segments.
    CurveMetricsCurve() = default;
    explicit CurveMetricsCurve(const O2DCurve& curve, bool xOnly = false);
    // Flattens the curve (tolerance 1) into the table; a curve of fewer than two distinct points gives no
    // segments.
    void Build(const O2DCurve& curve);

    // Inspect
    bool IsClosed() const { return m_closed; }
    bool IsXOnly() const { return m_xOnly; }
    // Keeps the flag; a change drops the segments until the next Build.
    void SetXOnly(bool xOnly);
    const std::vector<Segment>& GetSegments() const { return m_segments; }
    const CPoint& GetEndPoint() const { return m_endPoint; }
    double GetLength() const;
    // 0 without segments; the distance at the vertex, the total length past the last one.
    double GetDistanceAt(int vertex) const;

    // The point and direction at distance d. A closed curve wraps either way; an open one wraps past its end
    // (by the whole-unit length) and extends its first segment backwards before its start. normalOffset moves
    // the point across the direction (to the right of travel on screen for a positive offset), chordOffset
    // across the chord from start to end. None without segments or for a distance that is not finite.
    std::optional<PointOnCurve> GetPointAtDistance(double d, double normalOffset = 0.0,
                                                   double chordOffset = 0.0) const;
    std::optional<CPoint> GetPointOnChordOffset(double d, double chordOffset) const;
    // The distance along the curve of the vertex or perpendicular foot nearest to q among vertices
    // first..last (negative first: 0; negative last: the end point), when nearer than best (which it
    // lowers). A closed curve never reports its end point, which repeats the start.
    bool ProjectPoint(const CPoint& q, double& best, int firstVertex, int lastVertex, double& along) const;

private:
    std::optional<PointOnCurve> pointAt(double d) const;

    bool m_closed = false;
    bool m_xOnly = false;
    CPoint m_endPoint{0, 0};
    std::vector<Segment> m_segments;
};

class CurveMetrics {
public:
    // Create
    CurveMetrics();
    ~CurveMetrics();
    CurveMetrics(const CurveMetrics&) = delete;
    CurveMetrics& operator=(const CurveMetrics&) = delete;

    // One record per sub-curve, replacing all records.
    void Build(const O2DPolyCurve& curves);
    // Refills the existing records from the sub-curves of the same index. A poly-curve with more sub-curves
    // than records is a failed check; the records there are refilled.
    void Rebuild(const O2DPolyCurve& curves);
    // Measures along x only (every angle 0); records whose flag changes lose their segments until Rebuild.
    void SetXOnly(bool xOnly);
    bool IsXOnly() const { return m_xOnly; }
    int GetCurveCount() const { return static_cast<int>(m_curves.size()); }
    // Null for an index without a record.
    const CurveMetricsCurve* GetCurve(int index) const;

    // As CurveMetricsCurve's, on the record of the sub-curve; nothing (0, none, false) for a bad index.
    double GetDistanceAt(int curve, int vertex) const;
    std::optional<CurveMetricsCurve::PointOnCurve> GetPointAtDistance(int curve, double d, double normalOffset,
                                                                      double chordOffset) const;
    // best may be null (then any vertex or foot counts); along must not be (a failed check and false).
    bool ProjectPoint(int curve, const CPoint& q, double* best, int firstVertex, int lastVertex,
                      double* along) const;

private:
    std::vector<std::unique_ptr<CurveMetricsCurve>> m_curves;
    bool m_xOnly = false;
};

// A 3 × 3 rotation matrix, row-major (m[0] m[1] m[2] is the first row), built from and taken apart into three
// Euler angles in radians; the 3-D rotate container keeps its rotation this way.
struct RotationMatrix {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // result = a · b.
    static void Multiply(RotationMatrix& result, const RotationMatrix& a, const RotationMatrix& b);
    // this = this · b.
    void MultiplyBy(const RotationMatrix& b);
    // The row vector (x, y, z) times the matrix, in place.
    void Transform(double& x, double& y, double& z) const;
    void SetRotationZ(double angle);
    void SetFromEuler(double a1, double a2, double a3);
    // The angles SetFromEuler takes back (exactly so for |a1| < π/2, |a2| ≤ π/2, |a3| ≤ π); near |a1| = π/2
    // only a1.
    void GetEuler(double& a1, double& a2, double& a3) const;
};
