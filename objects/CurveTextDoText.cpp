// Curve text: what the text tools ask of text on a path: where a column point lands on the path (the caret's
// transform), which glyph a click on the path is nearest to, the bands that make a hot spot of the text, glyph
// boxes along the path, moving the object onto another one, and making curve text from a selection.
#include "objects/CurveTextDo.h"

#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/CurveTextRenderer.h"
#include "text/TextRunEnumerator.h"
#include "render/CurveMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// Layout point (x, y) onto point p of the path, turned by angle (anticlockwise on the page, y down).
O2DLtGeneral CurveTextPointOnPath(double x, double y, double angle, const O2DDblPoint& p)
{
    // The page's y axis points down, so the turn uses s in the first row and -s in the second. At
    // 90 degrees c is 0 and s is 1, and the layout step (1, 0) becomes (0, -1), which is upwards
    // on the page.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The steps work in the order they are added: shift (x, y) to the origin, turn there, then
    // shift to p. Turning before the first shift would swing the text around the layout origin,
    // and (x, y) would no longer land exactly on p.
    O2DLtGeneral t(1, 0, -x, 0, 1, -y);
    t += O2DLtGeneral(c, s, 0, -s, c, 0);
    t += O2DLtGeneral(1, 0, p.x, 0, 1, p.y);
    return t;
}

// Halves go away from zero on both sides, so an offset and its mirror image round to the same
// length: 2.5 gives 3 and -2.5 gives -3. A plain floor(v + 0.5) would give -2 for the latter.
double CurveTextRoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// The four corners (left-top, right-top, right-bottom, left-bottom) of the box (0, -ascent, width, descent) of a
// glyph whose advance middle sits at distance x + width / 2 of the run, grown by grow; none off the path.
std::optional<std::array<O2DDblPoint, 4>> CurveTextGlyphCorners(const ICurveGlyphPlacer& placer, unsigned run,
                                                                 double x, double chord, double width, double ascent,
                                                                 double descent, double grow,
                                                                 const O2DLtGeneral& toPage, double* angle = nullptr)
{
    // The path is asked for the middle of the advance, not for the glyph's left edge, so that a
    // wide glyph on a bend leans evenly to both sides of its touching point.
    const double half = width / 2.0;
    const auto placed = placer.PlaceOnCurve(run, x + half, chord);
    if (!placed)
        return std::nullopt;
    const double c = std::cos(placed->angle);
    const double s = std::sin(placed->angle);
    // Steps back from the middle to the glyph's left edge, half an advance against the text
    // direction. The offset is rounded, not the point: with width 5, angle 0 and the middle at
    // (100, 50), half is 2.5, which rounds to 3, and the pen stands at (97, 50).
    const O2DDblPoint pen(placed->point.x - CurveTextRoundHalfAway(c * half), placed->point.y + CurveTextRoundHalfAway(s * half));
    O2DLtGeneral t = CurveTextPointOnPath(0.0, 0.0, placed->angle, pen);
    t += toPage;
    // In the glyph's own frame the pen is the origin and the baseline is y = 0, so the ascent is
    // negative. Because grow is added here, before the turn and toPage, it follows the glyph's
    // axes and takes any scaling of toPage.
    std::array<O2DDblPoint, 4> corners {O2DDblPoint(-grow, -ascent - grow), O2DDblPoint(width + grow, -ascent - grow),
                                        O2DDblPoint(width + grow, descent + grow), O2DDblPoint(-grow, descent + grow)};
    for (O2DDblPoint& p : corners)
        t.ApplyTo(p);
    // This is the angle on the path, before toPage, so it is comparable between glyphs of one line
    // but is not the angle seen on the page.
    if (angle)
        *angle = placed->angle;
    return corners;
}

CPoint CurveTextRounded(const O2DDblPoint& p) { return CPoint(int(std::lround(p.x)), int(std::lround(p.y))); }

} // namespace

// ---- The caret on the path ----

O2DLtGeneral CCurveTextDo::GetTransformAtLayPos(const Lettrix::CLayPos& pos) const
{
    const int run = m_currentTextCurve;
    if (!OC_VERIFY(run >= 0 && run < GetTextCurveCount()))
        return {};
    const auto at = pos.GetPos();
    const Lettrix::CLinePart* line = pos.GetLinePart();
    // Without a layout position or a line there is nothing to place on the path, so the caret
    // falls back to the object's own transform. A position off the path is treated the same way
    // further down.
    if (!at || !line)
        return GetTransform();
    const auto placer = MakePlacer();
    const auto placed = placer->PlaceOnCurve(unsigned(run), at->point.x, line->GetBaselinePos().y);
    if (!placed)
        return GetTransform();
    // The path part comes first and the object's transform after it, since the placer answers in
    // the object's coordinates and not in those of the page.
    O2DLtGeneral t = CurveTextPointOnPath(at->point.x, at->point.y, placed->angle, placed->point);
    t += GetTransform();
    return t;
}

O2DLtGeneral CCurveTextDo::GetExtraTransform() const
{
    const CTextAtt* text = GetTextAttsConst();
    if (!OC_VERIFY(text && m_currentTextCurve >= 0))
        return {};
    // The lock is held until the return value has been worked out, because the layout position
    // leads to a line of the composed text that is read in GetTransformAtLayPos.
    const auto guard = text->Lock();
    const Lettrix::CSelection* selection = text->GetSelection();
    // Without a selection the transform is the one for index 0, the start of the text.
    const int caret = selection ? selection->GetCaret().GetIndex() : 0;
    return GetTransformAtLayPos(text->GetLayPos(caret));
}

// Compares the click with the middle of every visible, placed glyph in all runs that have a curve,
// measured on the page. The result carries the run, the caret index and the distance, and is empty
// when no glyph could be placed. There is no distance limit, so the caller has to judge whether
// the hit is close enough.
std::optional<CCurveTextDo::CaretHit> CCurveTextDo::HitTestCaret(const CPoint& point) const
{
    const auto placer = MakePlacer();
    const O2DLtGeneral toPage = GetTransform();
    std::optional<CaretHit> best;
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        const auto guard = text->Lock();
        // Composing comes before the glyph count and the lines are read, so that both describe the
        // same layout.
        text->Compose();
        const int count = text->GetGlyphCount();
        for (const Lettrix::CLinePart& line : text->GetColumn().Lines()) {
            const double height = line.GetHeight();
            for (const Lettrix::CLaidGlyph& g : line.Laid()) {
                // Hidden glyphs have no visible middle to click on, and indices at or past the
                // glyph count would give a caret position outside the text.
                if (g.hidden || g.index >= count)
                    continue;
                const auto origin = line.GetGlyphPos(g.index);
                if (!origin)
                    continue;
                const auto placed = placer->PlaceOnCurve(unsigned(i), origin->x + g.advance / 2.0, origin->y);
                if (!placed)
                    continue;
                O2DDblPoint middle = placed->point;
                toPage.ApplyTo(middle);
                const double dx = point.x - middle.x;
                const double dy = point.y - middle.y;
                const double distance = std::hypot(dx, dy);
                // A tie keeps the earlier glyph, since an equal distance does not replace the best
                // one so far.
                if (best && distance >= best->distance)
                    continue;
                // Along the text's direction at the glyph (mapped to the page): a click ahead of the middle puts
                // the caret after the glyph, one behind it before.
                O2DDblPoint ahead(middle.x, middle.y);
                // A second point further along the text direction, with y subtracted because the
                // page's y points down. The line height is just a handy length: the sign of the
                // product below is what counts. Both points go through toPage before they are
                // subtracted, so a turned or mirrored object still gets its true direction on the
                // page.
                O2DDblPoint step(placed->point.x + std::cos(placed->angle) * height,
                                 placed->point.y - std::sin(placed->angle) * height);
                toPage.ApplyTo(step);
                const double tx = step.x - ahead.x;
                const double ty = step.y - ahead.y;
                // The dot product tells ahead from behind. With text running right, a middle at
                // (100, 50) and a click at (103, 40), dx is 3 and the product is positive, so
                // glyph 4 gives caret index 5. A click level with the middle also counts as after.
                const bool after = dx * tx + dy * ty >= 0.0;
                best = CaretHit {i, after ? std::min(g.index + 1, count) : g.index, distance};
            }
        }
    }
    return best;
}

// ---- Measures along the path ----

CRect CCurveTextDo::GetGlyphRunBox(int i, const Lettrix::CLinePart& line, int first, int last) const
{
    // Unites the placed boxes of the glyphs first to last, both included, in the object's
    // coordinates: the object's transform is not applied here, unlike in GetRunBBox.
    const auto placer = MakePlacer();
    const double ascent = line.GetBaselinePos().y - line.GetTop();
    const double descent = line.GetBottom() - line.GetBaselinePos().y;
    double minX = std::numeric_limits<double>::max(), minY = minX;
    // lowest() is needed for the upper bounds, as min() of a double is the smallest positive value
    // and would spoil boxes that lie wholly at negative coordinates.
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Lettrix::CLaidGlyph& g : line.Laid()) {
        if (g.index < first || g.index > last || g.hidden)
            continue;
        const auto origin = line.GetGlyphPos(g.index);
        if (!origin)
            continue;
        const auto corners = CurveTextGlyphCorners(*placer, unsigned(i), origin->x, origin->y, g.advance, ascent,
                                                   descent, 0.0, O2DLtGeneral());
        if (!corners)
            continue;
        for (const O2DDblPoint& p : *corners) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // The bounds are still crossed when no glyph in the range was visible and on the path; the
    // answer is then an empty box.
    if (minX > maxX)
        return CRect();
    // Rounds outwards so that no part of a glyph box is cut off: 10.2 to 19.7 becomes 10 to 20.
    return CRect(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)));
}

CRect CCurveTextDo::GetRunBBox(int i) const
{
    const O2DLtGeneral transform = GetTransform();
    return runGlyphBox(i, *MakePlacer(), &transform);
}

// The caller supplies the placer, so one placer can serve several runs, and the transform that
// decides which coordinates the box is in. A run without text or without a curve gives an empty
// box.
CRect CCurveTextDo::runGlyphBox(int i, const CCurveRunPlacer& placer, const O2DLtGeneral* transform) const
{
    CTextAtt* text = RunText(i);
    if (!text || GetCurveIndex(i) < 0)
        return CRect();
    const auto guard = text->Lock();
    text->Compose();
    CTextRunBBoxGetter getter(transform);
    // The getter needs the placer and the run's index before it visits the column, for it is these
    // that put the glyphs on the right curve.
    getter.SetCurvePlacer(&placer);
    getter.SetColumnIndex(unsigned(i));
    getter.VisitColumn(text->GetColumn());
    return getter.GetResult();
}

void CCurveTextDo::AddGlyphOutlines(O2DPolyPolyCurve& curves, int maxGlyphs) const
{
    if (!HasPlacedText())
        return;
    const auto placer = MakePlacer();
    const O2DLtGeneral transform = GetTransform();
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        const auto guard = text->Lock();
        // A negative limit means no limit. A run over the limit is left out whole and not cut
        // short: with a limit of 10, a run of 11 glyphs adds no outlines, while shorter runs still
        // do.
        if (maxGlyphs >= 0 && text->GetGlyphCount() > maxGlyphs)
            continue;
        text->Compose();
        CTextRunOutlineGetter getter(curves, &transform);
        getter.SetCurvePlacer(placer.get());
        getter.SetColumnIndex(unsigned(i));
        getter.VisitColumn(text->GetColumn());
    }
}

void CCurveTextDo::TransformTexts(const O2DLtGeneral& t)
{
    // Runs that have text but no curve are included as well, unlike in the loops that draw or
    // measure, so their fills do not fall behind.
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text)
            continue;
        // The fills follow; the glyphs themselves are placed by the path, so the text transform stays as it is.
        const O2DLtGeneral kept = text->GetTextTransform();
        text->Transform(t);
        text->SetTextTransform(kept);
        text->Compose();
    }
}

// ---- Hot spot ----

void CCurveTextDo::GetHotSpotOutline(O2DPolyPolyCurve& target)
{
    const auto placer = MakePlacer();
    const O2DLtGeneral toPage = GetTransform();
    const CLineStyle* lineStyle = GetLineStyle();
    // The hot spot grows by the full line width on each side, cut to a whole number: 3.7 gives 3.
    // An object without a visible line gets bands of the bare glyph boxes.
    const double grow = lineStyle && !lineStyle->IsNone() ? std::trunc(lineStyle->GetWidth()) : 0.0;
    for (int i = 0; i < GetTextCurveCount(); ++i) {
        CTextAtt* text = RunText(i);
        if (!text || GetCurveIndex(i) < 0)
            continue;
        const auto guard = text->Lock();
        text->Compose();
        for (const Lettrix::CLinePart& line : text->GetColumn().Lines()) {
            std::vector<const Lettrix::CLaidGlyph*> glyphs;
            for (const Lettrix::CLaidGlyph& g : line.Laid())
                glyphs.push_back(&g);
            const int n = int(glyphs.size());
            if (n == 0)
                continue;
            const double ascent = line.GetBaselinePos().y - line.GetTop();
            const double descent = line.GetBottom() - line.GetBaselinePos().y;
            const auto first = line.GetGlyphPos(glyphs.front()->index);
            // Only the first glyph's position is looked up; the following ones are found by adding
            // up advances. Hidden glyphs therefore stay in the list, which keeps the sum in step
            // with the line.
            double x = first ? first->x : glyphs.front()->x;
            const double chord = first ? first->y : line.GetBaselinePos().y;
            // A band along the line: the tops of the glyphs forwards, their bottoms back, closed.
            std::vector<CPoint> band(std::size_t(2 * n + 3));
            std::optional<std::array<O2DDblPoint, 4>> previous;
            double previousAngle = 0.0;
            bool placedAll = true;
            for (int k = 0; k < n; ++k) {
                const double advance = glyphs[std::size_t(k)]->advance;
                double angle = 0.0;
                const auto corners = CurveTextGlyphCorners(*placer, unsigned(i), x, chord, advance, ascent, descent,
                                                           grow, toPage, &angle);
                if (!corners) {
                    placedAll = false;
                    break;
                }
                // The sum is rounded before the whole-number halving, which drops the remainder
                // towards zero: 10.4 and 13.0 add up to 23.4, then 23, and give 11.
                const auto mid = [](const O2DDblPoint& a, const O2DDblPoint& b) {
                    return CPoint(int(std::lround(a.x + b.x)) / 2, int(std::lround(a.y + b.y)) / 2);
                };
                // Tops fill the slots from 0 upwards and bottoms from 2n + 1 downwards, so reading
                // the band in order runs round the outline. For two glyphs the tops are 0 to 2,
                // the bottoms 5 down to 3, and 6 closes it.
                const std::size_t top = std::size_t(k);
                const std::size_t bottom = std::size_t(2 * n + 1 - k);
                if (k == 0) {
                    band[top] = CurveTextRounded((*corners)[0]);
                    band[bottom] = CurveTextRounded((*corners)[3]);
                } else if (angle >= previousAngle) {
                    band[top] = mid((*corners)[0], (*previous)[1]);
                    band[bottom] = mid((*corners)[2], (*previous)[3]);
                } else {
                    band[top] = mid((*corners)[1], (*previous)[0]);
                    band[bottom] = mid((*corners)[3], (*previous)[2]);
                }
                // The last glyph also supplies the far end of the band. A line of one glyph passes
                // through both this branch and the first one, filling slots 0 and 3, then 1 and 2,
                // with 4 as the closing point.
                if (k == n - 1) {
                    band[std::size_t(n)] = CurveTextRounded((*corners)[1]);
                    band[std::size_t(n + 1)] = CurveTextRounded((*corners)[2]);
                }
                previous = corners;
                previousAngle = angle;
                x += advance;
            }
            // One glyph off the path drops the band of the whole line, since its slots would
            // otherwise stay at their initial values and pull the outline away. Other lines and
            // runs are still added.
            if (!placedAll)
                continue;
            band[std::size_t(2 * n + 2)] = band[0];
            O2DArrayPoint points;
            for (const CPoint& p : band)
                points.Add(p);
            O2DPolyCurve polygon;
            polygon.AddCurves(O2DPolyPolygon(points, true));
            target.Add(polygon);
        }
    }
}

// ---- Documents ----

void CCurveTextDo::RemapResources(CTextRoot* root)
{
    CFilledDo::RemapResources(root);
    // The loop hands the root to runs 1 and up; run 0 is not touched here.
    for (int i = 1; i < GetTextCurveCount(); ++i)
        if (CTextAtt* text = RunText(i))
            text->SetRoot(root);
}

// ---- Placing ----

void CCurveTextDo::CenterOn(CBaseDo& other)
{
    const CRect ours = GetRenderBounds();
    const CRect theirs = other.GetRenderBounds();
    // Centres are halved as whole numbers: bounds of 0 to 10 and 100 to 121 have centres 5 and
    // 110, so dx is 105.
    const LONG dx = (theirs.left + theirs.right) / 2 - (ours.left + ours.right) / 2;
    const LONG dy = (theirs.top + theirs.bottom) / 2 - (ours.top + ours.bottom) / 2;
    if (dx == 0 && dy == 0)
        return;
    const O2DLtGeneral move(1, 0, double(dx), 0, 1, double(dy));
    const O2DLtGeneral back(1, 0, double(-dx), 0, 1, double(-dy));
    // This moves the effects and fills along with the path, which is why they need the opposite
    // move afterwards. Both matrices hold whole numbers, so the two moves cancel out.
    Transform(move);
    // Effects and glyph fills keep their place on the page.
    TransformEffects(back);
    TransformTexts(back);
    InvalidateCachedGeometry();
}

// The first poly curve in the selection gives the path, wherever it stands in the list; a shape is
// considered only when there is no poly curve at all. Returns null if no usable path or text is
// found.
CPtr<CCurveTextDo> CCurveTextDo::CreateFromSelection(const DrawObjectList& selection, CFilledDo* text)
{
    if (!text)
        return nullptr;
    CFilledDo* curveObject = nullptr;
    O2DPolyCurve path;
    for (const CPtr<CBaseDo>& object : selection) {
        if (auto* poly = dynamic_cast<CPolyCurveDo*>(object.get())) {
            curveObject = poly;
            if (const CPtr<O2DPolyCurve> curves = poly->GetTransformedCurves())
                path = *curves;
            // The search ends here even if this poly curve has no curves. The shapes are not tried
            // then, and the empty path ends in a null result below.
            break;
        }
    }
    if (!curveObject) {
        for (const CPtr<CBaseDo>& object : selection) {
            if (auto* shape = dynamic_cast<CQShapeDo*>(object.get())) {
                curveObject = shape;
                O2DPolyPolyCurve curves;
                shape->GetCurves(curves);
                // A shape's groups of curves are flattened into one path, in their existing order.
                for (int i = 0; i < curves.GetSize(); ++i)
                    for (int j = 0; j < curves.GetAt(i).GetSize(); ++j)
                        path.Add(curves.GetAt(i).GetAt(j));
                break;
            }
        }
    }
    if (!curveObject || path.GetSize() == 0)
        return nullptr;
    // The new object is built from copies, so the selected objects stay as they are. These two
    // pointers keep the copies alive while the raw pointers taken from them are in use.
    const CPtr<CBaseDo> curveCopy = curveObject->Clone();
    const CPtr<CBaseDo> textCopy = text->Clone();
    auto* curveFilled = dynamic_cast<CFilledDo*>(curveCopy.get());
    auto* textFilled = dynamic_cast<CFilledDo*>(textCopy.get());
    if (!curveFilled || !textFilled)
        return nullptr;
    auto result = MakePtr<CCurveTextDo>();
    result->FitTextToPath(*textFilled, curveFilled, path);
    return result;
}
