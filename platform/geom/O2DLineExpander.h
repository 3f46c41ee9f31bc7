#pragma once
// Offsets polylines sideways (callers build line bands from the offsets). A positive distance lies left of
// travel on screen: the normal (dy, -dx) for a direction (dx, dy), which is the inside of a -1 polygon.
class O2DArrayDblPoint;

class O2DLineExpander {
public:
    enum CapStyle { CapButt = 0, CapRound = 1, CapSquare = 2 };
    enum JoinStyle { JoinMiter = 0, JoinRound = 1, JoinBevel = 2 };

    // Settings. The cap style and the convex flag are kept for the band builders; a one-sided offset has
    // neither caps nor a convexity choice, so they do not change GenerateOffsetPolyline.
    void SetEnsureConvex(bool ensure) { m_ensureConvex = ensure; }
    void SetMiterLimit(double limit) { m_miterLimit = limit; }
    void SetCapStyle(int style) { m_capStyle = style; }
    void SetJoinStyle(int style) { m_joinStyle = style; }
    // With the test on, a closed path's distance changes sign where needed so that positive lies inside.
    void SetDirectionTest(bool test) { m_directionTest = test; }
    bool GetEnsureConvex() const { return m_ensureConvex; }
    int GetCapStyle() const { return m_capStyle; }

    // The polyline offset by d: outer corners joined by the join style (a miter longer than the limit times
    // |d| becomes a bevel; round joins flattened to 0.25 units), inner corners at the crossing of the offset
    // edges; repeated points skipped. A closed path (its closing copy optional) gives a closed result ending
    // with a copy of its first point. out is replaced; empty for fewer than 2 distinct points.
    void GenerateOffsetPolyline(const O2DArrayDblPoint& pts, bool closed, double d, O2DArrayDblPoint& out) const;

private:
    bool m_ensureConvex = false;
    double m_miterLimit = 10.0;
    int m_capStyle = CapButt;
    int m_joinStyle = JoinMiter;
    bool m_directionTest = false;
};
