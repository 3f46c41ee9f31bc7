#pragma once
// A set of polygons (contours) sharing one closed flag. All contours' points sit in one list (the base), so
// GetBBox and transforms see them all; the counts say where each contour ends. Points added through the base
// beyond the counts form one further contour.
#include "platform/geom/O2DArrayPoint.h"

#include <vector>

class O2DPolyPolygon : public O2DArrayPoint {
public:
    // Create
    O2DPolyPolygon() = default;
    // One contour (none when points is empty).
    explicit O2DPolyPolygon(const O2DArrayPoint& points, bool closed = false);
    // Appends a contour (an empty one too).
    void AddPolygon(const O2DArrayPoint& points);
    // Appends every contour of other, in order (the closed flag stays this set's).
    void AddPolygons(const O2DPolyPolygon& other);
    // Removes every contour.
    void RemoveAll();

    // Inspect
    int GetPolyCount() const;
    // A copy of contour i; out of range throws std::out_of_range.
    O2DArrayPoint GetPolyAt(int i) const;
    // Points per contour.
    std::vector<int> GetCounts() const;
    // No points.
    bool IsEmpty() const { return m_points.empty(); }
    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }

    // Change
    void Translate(int dx, int dy);
    // Mode 1: contours at even nesting depth run +1 (clockwise on screen), at odd depth -1; mode 0 the
    // reverse. Degenerate contours (direction 0) are left as they are.
    void Orient(int mode);
    // Per contour: direction +1, -1 or 0 (positive, negative or no shoelace area) and nesting depth (how many
    // other contours contain it; 0 outermost).
    void GetDirectionsAndDepths(std::vector<int>& dirs, std::vector<int>& depths) const;

    friend bool operator==(const O2DPolyPolygon&, const O2DPolyPolygon&) = default;

private:
    std::vector<int> m_counts;
    bool m_closed = false;
};
