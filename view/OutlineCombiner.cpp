/*
 * Checks the input of a shape combination and leaves the geometry to CurveJoin. Combine works on
 * draw objects and keeps its one result in m_results; CombineClosedCurves works on bare curves and
 * passes out on to be filled. Both test their input before the join starts.
 */
#include "view/OutlineCombiner.h"

#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "view/CurveJoin.h"

OutlineCombiner::OutlineCombiner(const CPtr<CBaseDo>& seed, int operation) : m_seed(seed), m_operation(operation) {}

bool OutlineCombiner::Combine()
{
    // Cleared first, so a failed call does not leave an earlier result behind.
    m_results.clear();
    if (m_inputs.empty() || !m_seed || !CurveJoin::IsOperation(m_operation))
        return false;
    CurveJoin join(m_seed, m_operation);
    for (const CPtr<CBaseDo>& input : m_inputs)
        join.AddObject(input);
    if (!join.Compute() || !join.GetResult())
        return false;
    m_results.push_back(join.GetResult());
    return true;
}

bool CombineClosedCurves(const O2DPolyPolyCurve& curves, O2DPolyCurve& out, int operation)
{
    // This interface numbers the operations its own way.
    int code = -1;
    switch (operation) {
    case 0: code = CurveJoin::Add; break;
    case 1: code = CurveJoin::Intersect; break;
    case 2: code = CurveJoin::Subtract; break;
    default: return false;
    }
    if (curves.GetSize() < 2)
        return false;
    std::vector<const O2DPolyCurve*> sources;
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& set = curves.GetAt(i);
        if (set.GetSize() == 0)
            return false;
        // Every curve of a set is tested, so a single open one refuses the whole call.
        for (int c = 0; c < set.GetSize(); ++c) {
            if (!set.GetAt(c).IsClosed())
                return false;
        }
        sources.push_back(&set);
    }
    return CurveJoin::CombineCurves(sources, code, out);
}
