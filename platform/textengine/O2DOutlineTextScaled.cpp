/*
 * Turns a line of text into closed curves in integer coordinates. Glyphs come either from the
 * caller's indices or from shaping the text; a pen then moves along the line, and each outline is
 * offset by it, transformed and rounded before it joins the result. Faces with colour glyphs
 * contribute boxes instead of outlines.
 */
#include "platform/textengine/O2DOutlineTextScaled.h"

#include "platform/fonts/Shaper.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/win/Point.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

CPoint MappedOutlinePoint(const O2DLtBase& transform, double x, double y)
{
    // Rounding comes after the transform, so a scale of 10 takes 0.4 to 4 and not to 0.
    O2DDblPoint p(x, y);
    transform.ApplyTo(p);
    return CPoint(LONG(std::lround(p.x)), LONG(std::lround(p.y)));
}

// One glyph's outline, moved to (x, y), as one poly-curve of closed curves.
void AppendGlyphOutline(const OCGlyphOutline& outline, double x, double y, const O2DLtBase& transform, O2DPolyPolyCurve& out)
{
    O2DPolyCurve glyph;
    O2DCurve curve;
    // Runs through the points in step with the operations: a move or a line uses one, a cubic
    // three, a close none. The outline must supply that many, as nothing here checks it.
    std::size_t point = 0;
    const auto at = [&](std::size_t i) {
        const OCGlyphOutline::Point& p = outline.points[i];
        return MappedOutlinePoint(transform, x + p.x, y + p.y);
    };
    const auto flush = [&] {
        // A contour of a single point is dropped. Flushing again after a close finds no curve to
        // add, so outlines with and without explicit closes both work.
        if (curve.GetPointCount() > 1) {
            curve.AddClose();
            glyph.Add(curve);
        }
        curve.ReInit();
    };
    for (const OCGlyphOutline::Op op : outline.ops) {
        switch (op) {
        case OCGlyphOutline::Op::MoveTo:
            flush();
            curve.StartCurve(at(point++));
            break;
        case OCGlyphOutline::Op::LineTo:
            curve.AddLine(at(point++));
            break;
        case OCGlyphOutline::Op::CubicTo:
            // The index is advanced afterwards because C++ does not fix the order in which
            // arguments are evaluated.
            curve.AddCubicSimple(at(point), at(point + 1), at(point + 2), 0, 0);
            point += 3;
            break;
        case OCGlyphOutline::Op::Close:
            flush();
            break;
        }
    }
    flush();
    if (glyph.GetSize() > 0)
        out.Add(glyph);
}

// A colour glyph is a picture without outlines: its outline is the box it is drawn in, its advance across and
// the face's ascent and descent, so that the text has bounds and can be picked.
OCGlyphOutline ColourGlyphBox(const OCFontFace& face, double em, double advance)
{
    const OCFaceMetrics& m = face.GetMetrics();
    const double scale = em / std::max(1, m.unitsPerEm);
    // Y grows downwards, so the ascent is negated: em 20, 1000 units, ascent 800 and descent 200
    // give a box from -16 to 4.
    const double top = -m.ascent * scale;
    const double bottom = m.descent * scale;
    OCGlyphOutline box;
    box.ops = {OCGlyphOutline::Op::MoveTo, OCGlyphOutline::Op::LineTo, OCGlyphOutline::Op::LineTo,
               OCGlyphOutline::Op::LineTo, OCGlyphOutline::Op::Close};
    box.points = {{0.0, top}, {advance, top}, {advance, bottom}, {0.0, bottom}};
    return box;
}

} // namespace

O2DOutlineTextScaled::O2DOutlineTextScaled(const LOGFONTW& font, const OCFontMap* map) : m_font(font, map)
{
    // A negative height is the em size itself, a positive one the height of ascent plus descent:
    // 24 with 1000 units, ascent 800 and descent 400 gives an em of 20. Zero leaves the initial
    // m_em.
    if (font.lfHeight < 0) {
        m_em = -double(font.lfHeight);
    } else if (font.lfHeight > 0 && m_font.GetFace()) {
        const OCFaceMetrics m = m_font.GetMetrics();
        m_em = font.lfHeight * double(m.unitsPerEm) / std::max(1, m.ascent + m.descent);
    }
}

void O2DOutlineTextScaled::GetOutlineApp(const POINT& origin, const QString& text, const unsigned short* glyphs,
                                         const int* advances, const O2DLtBase& transform, O2DPolyPolyCurve& out,
                                         bool) const
{
    const CPtr<OCFontFace>& face = m_font.GetFace();
    if (!face || text.isEmpty())
        return;
    struct Placed {
        unsigned glyph;
        double x;
        double y;
        double advance;
    };
    std::vector<Placed> placed;
    if (glyphs) {
        const double scale = m_em / face->GetMetrics().unitsPerEm;
        // Takes one glyph index per UTF-16 unit, so the array must be as long as the text.
        for (int i = 0; i < int(text.size()); ++i)
            placed.push_back({glyphs[i], 0.0, 0.0, face->GetAdvance(glyphs[i]) * scale});
    } else {
        OCShapeRun run;
        run.text = text;
        run.face = face;
        run.size = m_em;
        for (const OCShapedGlyph& g : OCShape(run))
            placed.push_back({g.glyph, g.xOffset, g.yOffset, g.xAdvance});
    }
    double pen = origin.x;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& g = placed[i];
        // Given advances are matched to placed glyphs, not characters, and shaping can produce a
        // different number of glyphs than the text has units.
        const double advance = advances ? advances[i] : g.advance;
        if (face->HasColourGlyphs())
            AppendGlyphOutline(ColourGlyphBox(*face, m_em, advance), pen + g.x, origin.y + g.y, transform, out);
        else
            AppendGlyphOutline(face->GetOutline(g.glyph, m_em), pen + g.x, origin.y + g.y, transform, out);
        // The pen keeps its fractions, so rounding errors do not add up along the line: ten
        // advances of 7.4 move it by 74, not 70.
        pen += advance;
    }
}
