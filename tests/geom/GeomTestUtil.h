#pragma once
// Small helpers shared by the geometry tests.
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline std::ostream& operator<<(std::ostream& os, const CPoint& p) { return os << "(" << p.x << "," << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const CRect& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace GeomTest {

inline std::vector<CPoint> Points(const O2DArrayPoint& a) { return a.GetData(); }

inline std::vector<int> Types(const O2DCurve& c) { return {c.GetTypes().begin(), c.GetTypes().end()}; }

// Signed area (shoelace / 2) summed over every contour: outer contours count positive, holes negative when
// the set is oriented as Orient(1).
inline double SignedArea(const O2DPolyPolygon& set)
{
    double sum = 0;
    for (int i = 0; i < set.GetPolyCount(); ++i) {
        const O2DArrayPoint c = set.GetPolyAt(i);
        for (int k = 0; k < c.GetSize(); ++k) {
            const CPoint& a = c[k];
            const CPoint& b = c[(k + 1) % c.GetSize()];
            sum += double(a.x) * b.y - double(b.x) * a.y;
        }
    }
    return sum / 2;
}

inline O2DArrayPoint Square(int l, int t, int r, int b, bool close = true)
{
    O2DArrayPoint a{{l, t}, {r, t}, {r, b}, {l, b}};
    if (close)
        a.AddClose();
    return a;
}

// Counts the "Verify failed" reports made while it lives.
class VerifyCounter {
public:
    VerifyCounter() : m_start(OCAssertFailureCount()) {}
    long Count() const { return OCAssertFailureCount() - m_start; }

private:
    long m_start;
};

// A closed curve keeps its closing copy: same point and type as the first node.
inline void ExpectClosedInvariant(const O2DCurve& c)
{
    ASSERT_TRUE(c.IsClosed());
    ASSERT_GE(c.GetPointCount(), 2);
    EXPECT_EQ(c.GetFirstPoint(), c.GetLastPoint());
    EXPECT_EQ(c.GetType(0), c.GetType(c.GetPointCount() - 1));
    EXPECT_EQ(c.GetType(0) & 0x70, 0x10);
}

} // namespace GeomTest
