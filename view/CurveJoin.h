#pragma once
// CurveJoin: the boolean combination of closed shapes (add, subtract, intersect) as one new curve object. The
// shapes are flattened, combined polygon by polygon in the order given, and the result's edges are laid back
// onto the shapes' own curves where they follow them; the result takes the first shape's look.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CPolyCurveDo;

class CurveJoin {
public:
    // Operation codes, as the polygon clipper numbers them.
    enum Operation { Subtract = 0, Intersect = 1, Add = 3 };

    CurveJoin(const CPtr<CBaseDo>& first, int operation);
    // The shapes after the first, in order.
    void AddObject(const CPtr<CBaseDo>& object);

    // Combines the shapes; true when the result is one curve object with at least one curve. A bad operation
    // is a failed check and gives no result.
    bool Compute();
    // The new curve object (not in any layer), or null.
    const CPtr<CPolyCurveDo>& GetResult() const { return m_result; }

private:
    CPtr<CBaseDo> m_first;
    int m_operation = Add;
    std::vector<CPtr<CBaseDo>> m_others;
    CPtr<CPolyCurveDo> m_result;
};
