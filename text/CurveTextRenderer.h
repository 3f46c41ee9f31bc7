#pragma once
// Text laid along a path. CCurveRunPlacer answers the run enumerators where each glyph of a run goes on its
// curve (from a snapshot of the path's measures and the runs' placements, so that a drawing thread never reads
// a path being rebuilt); CCurveTextRenderer draws the runs so placed and bends the zigzag under misspelt words
// along the curve.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/Layout.h"
#include "text/TextRunRenderer.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CurveMetrics;

// Where one run of text lies: the curve of the path that carries it (-1: none), the distance along that curve
// where its column starts, and the offset of its baseline away from the curve.
struct CurveRunPlace {
    int curve = -1;
    double start = 0.0;
    double baselineOffset = 0.0;
};

class CCurveRunPlacer : public ICurveGlyphPlacer {
public:
    CCurveRunPlacer(std::shared_ptr<const CurveMetrics> metrics, std::vector<CurveRunPlace> runs);

    std::optional<Placement> PlaceOnCurve(unsigned column, double x, double chord) const override;
    double GetRunStart(unsigned column) const override;
    double GetCurveLength(unsigned column) const override;

private:
    const CurveRunPlace* Run(unsigned column) const;

    std::shared_ptr<const CurveMetrics> m_metrics;
    std::vector<CurveRunPlace> m_runs;
};

// The zigzag under a misspelt stretch of a run on a curve: start is the column x where the stretch begins,
// lift the distance of the zigzag below the baseline, step the zigzag's period. The points that lie up to the
// curve's end come first; those past it (wrapped back to the curve's start) second.
std::pair<std::vector<CPoint>, std::vector<CPoint>> CurveSquigglePoints(const ICurveGlyphPlacer& placer, unsigned column,
                                                                      double start, double baseline, double lift,
                                                                      double width, int step);

class CCurveTextRenderer : public CTextRunRenderer {
public:
    // transform maps the object's local space to the stack's.
    CCurveTextRenderer(OrvexGDI::CRenderContextStack& stack, const ICurveGlyphPlacer& placer,
                       const O2DLtGeneral* transform);

    void DrawSquiggle(const CPoint& start, int width) override;
};

// The export and print path: spelling marks are left out there, as for straight text.
class CCurveTextRendererTarget : public CTextRunRendererTarget {
public:
    CCurveTextRendererTarget(OrvexGDI::IRenderTarget& target, const ICurveGlyphPlacer& placer,
                             const O2DLtGeneral* transform);
    // The zigzag under a misspelt word follows the path, for the editing view only.
    void DrawSquiggle(const CPoint& start, int width) override;
};

// What the invalid areas of a curve text's runs are measured with: a snapshot of the runs' placement on the path
// and the object's transform, which the object refreshes whenever either changes. Composing under a story's lock
// thus never reaches back into the object (whose lock comes first).
class CCurveTextInvalidScope {
public:
    void Set(std::shared_ptr<const ICurveGlyphPlacer> placer, const O2DLtGeneral& toPage);
    // The page box of line laid as a line of run; none before the first Set or for a line off the path.
    std::optional<CRect> LineBounds(unsigned run, const Lettrix::CLinePart& line) const;

private:
    mutable std::mutex m_lock;   // guards both members
    std::shared_ptr<const ICurveGlyphPlacer> m_placer;
    O2DLtGeneral m_toPage;
};

// The invalidater of one run's layout: the areas of its lines as they lie on the path, on the page.
class CCurveTextInvalidater : public Lettrix::CVInvalidater {
public:
    CCurveTextInvalidater(std::shared_ptr<const CCurveTextInvalidScope> scope, unsigned run);
    void VisitLine(const Lettrix::CLinePart& line) override;
    std::unique_ptr<Lettrix::CVInvalidater> Clone() const override;

private:
    std::shared_ptr<const CCurveTextInvalidScope> m_scope;
    unsigned m_run = 0;
};
