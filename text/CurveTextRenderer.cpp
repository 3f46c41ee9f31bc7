/*
 * Places runs of text on the curves of a path, draws the spelling zigzag along them and measures
 * the page areas their lines cover. The placer turns a column x into a distance along the run's
 * curve; the squiggle code samples it at regular steps and draws the resulting points as
 * polylines, through either a render target or a context stack. For invalidation, a scope holds
 * the current placer and page transform under a lock, and the invalidaters of the runs ask it for
 * the box of each line they visit.
 */
#include "text/CurveTextRenderer.h"

#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/TransformSession.h"
#include "platform/textengine/Layout.h"
#include "render/CurveMetrics.h"
#include "render/DrawContext.h"

#include <algorithm>
#include <cmath>

CCurveRunPlacer::CCurveRunPlacer(std::shared_ptr<const CurveMetrics> metrics, std::vector<CurveRunPlace> runs)
    : m_metrics(std::move(metrics)), m_runs(std::move(runs))
{
}

// The one check on a column: a result that is not null means the metrics exist and the curve index
// is in range, so the callers use both without testing again. A run with curve -1 gives null.
const CurveRunPlace* CCurveRunPlacer::Run(unsigned column) const
{
    if (!m_metrics || column >= m_runs.size())
        return nullptr;
    const CurveRunPlace& run = m_runs[column];
    if (run.curve < 0 || run.curve >= m_metrics->GetCurveCount())
        return nullptr;
    return &run;
}

std::optional<ICurveGlyphPlacer::Placement> CCurveRunPlacer::PlaceOnCurve(unsigned column, double x, double chord) const
{
    const CurveRunPlace* run = Run(column);
    if (!run)
        return std::nullopt;
    // Column x counts from the start of the run: with start 40, x = 10 lies 50 along the curve.
    const auto at = m_metrics->GetPointAtDistance(run->curve, x + run->start, run->baselineOffset, chord);
    if (!at)
        return std::nullopt;
    return Placement {O2DDblPoint(at->point.x, at->point.y), at->angle};
}

double CCurveRunPlacer::GetRunStart(unsigned column) const
{
    const CurveRunPlace* run = Run(column);
    return run ? run->start : 0.0;
}

double CCurveRunPlacer::GetCurveLength(unsigned column) const
{
    const CurveRunPlace* run = Run(column);
    const CurveMetricsCurve* curve = run ? m_metrics->GetCurve(run->curve) : nullptr;
    return curve ? curve->GetLength() : 0.0;
}

std::pair<std::vector<CPoint>, std::vector<CPoint>> CurveSquigglePoints(const ICurveGlyphPlacer& placer, unsigned column,
                                                                      double start, double baseline, double lift,
                                                                      double width, int step)
{
    std::pair<std::vector<CPoint>, std::vector<CPoint>> lists;
    // A step of 0 would never advance the loop below. The negated comparison also turns away a NaN
    // width.
    if (step < 1 || !(width > 0.0))
        return lists;
    // A point belongs to the second list once x + runStart exceeds the length: on a curve of
    // length 100 with start 90, x = 10 still goes into the first and x = 12 into the second.
    // Separate lists keep a polyline from cutting straight across from the curve's end to its
    // start.
    const double runStart = placer.GetRunStart(column);
    const double length = placer.GetCurveLength(column);
    // Points lie at whole steps short of the width: width 10 and step 4 give 0, 4 and 8.
    for (int k = 0; double(k) * step < width; ++k) {
        const double x = start + double(k) * step;
        const auto at = placer.PlaceOnCurve(column, x, baseline);
        // The first x without a place ends the zigzag; points already gathered are kept.
        if (!at)
            break;
        // Alternately one period and none below the lift, across the direction of the path there.
        const double h = double(std::lround(k % 2 == 0 ? step + lift : lift));
        // With step 2 and lift 3 the depth h alternates between 5 and 3. At angle 0 it goes
        // entirely into y, at a quarter turn entirely into x.
        const double c = std::cos(at->angle);
        const double s = std::sin(at->angle);
        const CPoint point(LONG(std::lround(at->point.x + s * h)), LONG(std::lround(at->point.y + c * h)));
        (x + runStart <= length ? lists.first : lists.second).push_back(point);
    }
    return lists;
}

CCurveTextRenderer::CCurveTextRenderer(OrvexGDI::CRenderContextStack& stack, const ICurveGlyphPlacer& placer,
                                       const O2DLtGeneral* transform)
    : CTextRunRenderer(stack, transform)
{
    // The placer is handed over by address, so the caller must keep it alive for as long as this
    // renderer draws.
    SetCurvePlacer(&placer);
}

void CCurveTextRendererTarget::DrawSquiggle(const CPoint& start, int width)
{
    const Lettrix::CLinePart* line = CurrentLine();
    const CBaseDrawContext* context = DrawContext();
    // Without an edit view nothing is drawn. These tests come before the transform is pushed, so
    // an early return leaves the target's push and pop in balance.
    if (width <= 0 || !line || !context || !context->GetEditView())
        return;
    OrvexGDI::IRenderTarget& target = Target();
    target.PushWorldTransform(GetTransform());
    // One device pixel in local units; the zigzag is two of them deep.
    const O2DLtGeneral toWorld = target.GetDeviceToWorldTransform();
    const double pixel = std::max(std::hypot(toWorld.GetM11(), toWorld.GetM21()), 1e-9);
    // The points are whole local units, so the step never falls below 1: a pixel of 15 units gives
    // 30, one of 0.26 gives 1.
    const int step = std::max(1, int(std::ceil(2.0 * pixel)));
    const double baseline = line->GetBaselinePos().y;
    const auto [before, after] = CurveSquigglePoints(*GetCurvePlacer(), GetColumnIndex(), start.x, baseline,
                                                     start.y - baseline, width, step);
    const auto pen = MakePtr<CGDIPen>(RGB(255, 0, 0), 255, pixel);
    target.SetPixelAligned(true);
    // The stretch past the end of an open curve continues from its start, drawn first.
    for (const std::vector<CPoint>* list : {&after, &before}) {
        // A single point makes no line.
        if (list->size() < 2)
            continue;
        std::vector<POINT> raw(list->begin(), list->end());
        const int count = int(raw.size());
        target.DrawPolyPolyline(raw.data(), &count, 1, pen.get());
    }
    target.SetPixelAligned(false);
    target.PopWorldTransform();
}

void CCurveTextRenderer::DrawSquiggle(const CPoint& start, int width)
{
    OrvexGDI::CRenderContextStack& stack = Stack();
    const Lettrix::CLinePart* line = CurrentLine();
    if (stack.GetDrawMode() != 0 || stack.GetRCFlag(OrvexGDI::RCFlagNoSquiggles) || width <= 0 || !line)
        return;
    // Must be open before the current transform is read below, so that the measured scale includes
    // the object's own transform.
    OrvexGDI::CTransformSession transform(stack, GetTransform());
    // Two device pixels in local units.
    const O2DLtGeneral toDevice = stack.GetCurrentTransform();
    const double scale = std::hypot(toDevice.GetM11(), toDevice.GetM21());
    // This scale runs from local to device, hence the division: a scale of 0.1 gives a step of 20.
    // The 1e-9 floor avoids dividing by zero and keeps the result, at most about 2000000000,
    // within an int.
    const int step = std::max(1, int(std::ceil(2.0 / std::max(scale, 1e-9))));
    const double baseline = line->GetBaselinePos().y;
    const auto [before, after] = CurveSquigglePoints(*GetCurvePlacer(), GetColumnIndex(), start.x, baseline,
                                                     start.y - baseline, width, step);
    OrvexGDI::CPenSession pen(stack, MakePtr<CGDIPen>(RGB(255, 0, 0), 255, 0.0));
    // The stretch past the end of an open curve continues from its start, drawn first.
    for (const std::vector<CPoint>* list : {&after, &before}) {
        if (list->size() < 2)
            continue;
        std::vector<POINT> raw(list->begin(), list->end());
        stack.PolyLine(raw.data(), int(raw.size()));
    }
}

CCurveTextRendererTarget::CCurveTextRendererTarget(OrvexGDI::IRenderTarget& target, const ICurveGlyphPlacer& placer,
                                                   const O2DLtGeneral* transform)
    : CTextRunRendererTarget(target, transform)
{
    SetCurvePlacer(&placer);
}

void CCurveTextInvalidScope::Set(std::shared_ptr<const ICurveGlyphPlacer> placer, const O2DLtGeneral& toPage)
{
    // Both members change under one lock, so a reader never pairs the new placer with the old
    // transform.
    std::lock_guard guard(m_lock);
    m_placer = std::move(placer);
    m_toPage = toPage;
}

std::optional<CRect> CCurveTextInvalidScope::LineBounds(unsigned run, const Lettrix::CLinePart& line) const
{
    std::shared_ptr<const ICurveGlyphPlacer> placer;
    O2DLtGeneral toPage;
    {
        // Only the copying happens under the lock. The copied shared_ptr keeps this placer alive
        // while the line is measured, even if Set replaces it meanwhile.
        std::lock_guard guard(m_lock);
        placer = m_placer;
        toPage = m_toPage;
    }
    if (!placer)
        return std::nullopt;
    CTextRunBBoxGetter getter(&toPage);
    getter.SetCurvePlacer(placer.get());
    getter.SetColumnIndex(run);
    getter.VisitLine(line);
    const CRect& box = getter.GetResult();
    if (box.IsRectEmpty())
        return std::nullopt;
    return box;
}

CCurveTextInvalidater::CCurveTextInvalidater(std::shared_ptr<const CCurveTextInvalidScope> scope, unsigned run)
    : m_scope(std::move(scope)), m_run(run)
{
}

void CCurveTextInvalidater::VisitLine(const Lettrix::CLinePart& line)
{
    // Without a scope the line is measured as straight text. With one, a line that has no box adds
    // nothing to the area.
    if (!m_scope) {
        Lettrix::CVInvalidater::VisitLine(line);
        return;
    }
    if (const auto box = m_scope->LineBounds(m_run, line))
        UnionBBox({double(box->left), double(box->top), double(box->right), double(box->bottom)});
}

std::unique_ptr<Lettrix::CVInvalidater> CCurveTextInvalidater::Clone() const
{
    // The copy shares the scope, so a later Set reaches the clone too.
    return std::make_unique<CCurveTextInvalidater>(*this);
}
