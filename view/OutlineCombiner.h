#pragma once
// Combining whole shapes. OutlineCombiner combines the outlines of draw objects with a polygon operation into one
// editable curve object that takes the seed's look (the join and the cutter's cutting use it);
// CombineClosedCurves combines closed curves into one poly-curve (picture frames unite and cut their frame
// curves with it). Both refuse shapes without area and empty results, so a caller that gets false keeps its
// objects as they are.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CPolyCurveDo;
class O2DPolyCurve;
class O2DPolyPolyCurve;

class OutlineCombiner {
public:
    // Polygon operation codes.
    enum Operation { Subtract = 0, Intersect = 1, Xor = 2, Add = 3 };

    OutlineCombiner(const CPtr<CBaseDo>& seed, int operation);

    // The objects combined with the seed, in order; the caller fills them before Combine.
    std::vector<CPtr<CBaseDo>> m_inputs;

    // True when the combination gave a shape, which is then the one new curve object in the results. False,
    // with no result, without inputs, for a bad operation, when a shape has no area or a clip fails, and when
    // nothing remains (a subtraction that covers the seed).
    bool Combine();
    const std::vector<CPtr<CPolyCurveDo>>& GetResults() const { return m_results; }

private:
    CPtr<CBaseDo> m_seed;
    int m_operation;
    std::vector<CPtr<CPolyCurveDo>> m_results;
};

// Combines curves[0] with the others: operation 0 union, 1 intersection, 2 difference. False, out unchanged,
// with fewer than two curves, a curve that is open or has no area, another operation or an empty result.
bool CombineClosedCurves(const O2DPolyPolyCurve& curves, O2DPolyCurve& out, int operation);
