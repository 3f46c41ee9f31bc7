#include "objects/GuideLines.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/win/Rect.h"

#include <cmath>

namespace {

constexpr double kGuidePhi = 1.618033988749895;
constexpr int kGuideSpiralTurns = 3;
constexpr int kGuideQuarterTurn = 9000;   // hundredths of a degree

// Half away from zero for the non-negative lengths here: x + 0.5 truncated.
int guideRound(double x)
{
    return static_cast<int>(std::trunc(x + 0.5));
}

int guideGolden(int length)
{
    return guideRound(length / kGuidePhi);
}

void guideSegment(O2DPolyCurve& set, const CPoint& from, const CPoint& to)
{
    O2DCurve line;
    line.StartCurve(from);
    line.AddLine(to);
    set.Add(line);
}

void guideFrame(O2DPolyCurve& rectangles, const CRect& g)
{
    guideSegment(rectangles, CPoint(g.left, g.top), CPoint(g.right, g.top));
    guideSegment(rectangles, CPoint(g.left, g.top), CPoint(g.left, g.bottom));
    guideSegment(rectangles, CPoint(g.right, g.bottom), CPoint(g.right, g.top));
    guideSegment(rectangles, CPoint(g.right, g.bottom), CPoint(g.left, g.bottom));
}

void guideArc(O2DCurve& spiral, const CPoint& c1, const CPoint& c2, const CPoint& end)
{
    spiral.AddCubic(c1, c2, end, O2DCurve::kSmooth, O2DCurve::kSmooth, true);
}

// One turn of four quarter arcs in q, cutting a square from its bottom, left, top and right in turn; q becomes
// what is left. a is the first arc's control-arm length; the next turn's is returned.
int guideSpiralTurn(int a, CRect& q, O2DCurve& spiral, O2DPolyCurve& rectangles, O2DPolyCurve* tangents)
{
    if (tangents)
        guideSegment(*tangents, CPoint(q.right, q.top), CPoint(q.left, q.bottom));

    const int oldBottom = q.bottom;
    int s = guideGolden(q.bottom - q.top);
    guideSegment(rectangles, CPoint(q.left, q.bottom - s), CPoint(q.right, q.bottom - s));
    guideArc(spiral, CPoint(q.right - a, q.bottom), CPoint(q.left, q.bottom - s + a), CPoint(q.left, q.bottom - s));
    if (tangents) {
        guideSegment(*tangents, CPoint(q.left, q.top), CPoint(q.right, q.bottom - s));
        guideSegment(*tangents, CPoint(q.left, oldBottom - (q.bottom - s - q.top)), CPoint(q.right, oldBottom));
    }
    q.bottom -= s;
    a = guideGolden(a);

    s = guideGolden(q.right - q.left);
    guideSegment(rectangles, CPoint(q.left + s, q.top), CPoint(q.left + s, q.bottom));
    guideArc(spiral, CPoint(q.left, q.bottom - a), CPoint(q.left + s - a, q.top), CPoint(q.left + s, q.top));
    q.left += s;
    a = guideGolden(a);

    s = guideGolden(q.bottom - q.top);
    guideSegment(rectangles, CPoint(q.left, q.top + s), CPoint(q.right, q.top + s));
    guideArc(spiral, CPoint(q.left + a, q.top), CPoint(q.right, q.top + s - a), CPoint(q.right, q.top + s));
    q.top += s;
    // The third arc hands on a truncated length, not a rounded one.
    a = static_cast<int>(std::trunc(a / kGuidePhi));

    s = guideGolden(q.right - q.left);
    guideSegment(rectangles, CPoint(q.right - s, q.top), CPoint(q.right - s, q.bottom));
    guideArc(spiral, CPoint(q.right, q.top + a), CPoint(q.right - s + a, q.bottom), CPoint(q.right - s, q.bottom));
    q.right -= s;
    return guideGolden(a);
}

} // namespace

DivineCurves BuildDivineCurves(const CRect& page)
{
    DivineCurves out;
    const int h = page.bottom - page.top;
    const int w = page.right - page.left;
    const int dx = (guideGolden(h) + page.left - page.right) / 2;
    CRect q(page.left - dx, page.top, page.right + dx, page.bottom);
    guideFrame(out.rectangles, q);
    out.spiral.StartCurve(CPoint(q.right, q.bottom));
    int a = (q.bottom - q.top) / 3;
    for (int turn = 0; turn < kGuideSpiralTurns; ++turn)
        a = guideSpiralTurn(a, q, out.spiral, out.rectangles, turn == 0 ? &out.tangents : nullptr);

    if (h < w && h > 0) {
        const CPoint centre((page.right + page.left) / 2, (page.bottom + page.top) / 2);
        O2DLtGeneral turnAndScale{O2DLtRotate(kGuideQuarterTurn)};
        const double k = static_cast<double>(w) / h;
        turnAndScale += O2DLtScale(k, k);
        const O2DLtGeneral t(centre, turnAndScale);
        t.ApplyTo(out.spiral);
        t.ApplyTo(out.rectangles);
        t.ApplyTo(out.tangents);
    }
    return out;
}

O2DPolyCurve BuildThirdsCurve(const CRect& page)
{
    O2DPolyCurve curve;
    curve.AddRect(page);
    const int l = page.left, t = page.top, r = page.right, b = page.bottom;
    guideSegment(curve, CPoint(l + (r - l) / 3, t), CPoint(l + (r - l) / 3, b));
    guideSegment(curve, CPoint(r - (r - l) / 3, t), CPoint(r - (r - l) / 3, b));
    guideSegment(curve, CPoint(l, t + (b - t) / 3), CPoint(r, t + (b - t) / 3));
    guideSegment(curve, CPoint(l, b - (b - t) / 3), CPoint(r, b - (b - t) / 3));
    return curve;
}
