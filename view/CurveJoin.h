#pragma once
// CurveJoin: the boolean combination of closed shapes (add, subtract, intersect) as one new curve object. The
// shapes are flattened, combined polygon by polygon in the order given, and the result's edges are laid back
// onto the shapes' own curves where they follow them; the result takes the first shape's look.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CPolyCurveDo;
class O2DPolyCurve;
class O2DPolyPolygon;

class CurveJoin {
public:
    // Operation codes, as the polygon clipper numbers them.
    enum Operation { Subtract = 0, Intersect = 1, Xor = 2, Add = 3 };

    CurveJoin(const CPtr<CBaseDo>& first, int operation);
    // The shapes after the first, in order.
    void AddObject(const CPtr<CBaseDo>& object);

    // Combines the shapes; true when the result is one curve object with at least one curve. A bad operation
    // is a failed check and gives no result; a shape without area or an empty result gives none either.
    bool Compute();
    // The new curve object (not in any layer), or null.
    const CPtr<CPolyCurveDo>& GetResult() const { return m_result; }

    // ---- Geometry shared with the other shape combiners ----
    static bool IsOperation(int operation);
    // Combines the first curve set with the others by the operation and lays the result back onto their
    // segments; result curves of perimeter at most 1000 units are dropped. False, out unchanged, when there are
    // fewer than two sets, a set has no area (a point, an open line), a clip fails or nothing remains.
    static bool CombineCurves(const std::vector<const O2DPolyCurve*>& curves, int operation, O2DPolyCurve& out);
    // The curves flattened, and their region as oriented contours (non-zero rule); false without area.
    static bool CurveRegion(const O2DPolyCurve& curves, O2DPolyPolygon& flat, O2DPolyPolygon& region);
    // Net area of oriented contours that do not cross (holes run against their outer contour).
    static double RegionArea(const O2DPolyPolygon& region);
    // Closed curves fitted to each polygon, its sharp corners kept as corners, for results that cannot be laid
    // back onto the shapes' own segments.
    static void FitCurvesToPolygon(const O2DPolyPolygon& polygons, O2DPolyCurve& out);
    // Drops the curves whose flattened outline is at most maxPerimeter units long.
    static void RemoveSmallCurves(O2DPolyCurve& curves, double maxPerimeter);

private:
    CPtr<CBaseDo> m_first;
    int m_operation = Add;
    std::vector<CPtr<CBaseDo>> m_others;
    CPtr<CPolyCurveDo> m_result;
};
