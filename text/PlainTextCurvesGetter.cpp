/*
 * Gathers each text run and each filled polygon as one set of curves with one colour, appended to
 * m_runs in the order the calls arrive.
 */
#include "text/PlainTextCurvesGetter.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAtts.h"

COLORREF CPlainTextCurvesGetter::RunColour() const
{
    const Lettrix::CGlyphAtts* atts = RunAtts();
    const Lettrix::CColorAtt* fill = atts ? atts->GetFlat().GetFillAtt() : nullptr;
    // Black stands in when the run has no attributes or no fill.
    return fill ? fill->GetColour() : RGB(0, 0, 0);
}

void CPlainTextCurvesGetter::OutputRun(const QString&, const std::vector<WORD>& glyphs, const std::vector<int>& advances)
{
    O2DPolyPolyCurve outline;
    GetOutline(glyphs, advances, outline);
    Run run;
    run.colour = RunColour();
    // Flattens the outline's two levels, so that the whole run becomes one entry.
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyCurve& piece = outline.GetAt(i);
        for (int c = 0; c < piece.GetSize(); ++c)
            run.curves.Add(piece.GetAt(c));
    }
    // A run of blanks has no outline and makes no curve object.
    if (run.curves.GetSize() > 0)
        m_runs.push_back(std::move(run));
}

void CPlainTextCurvesGetter::FillPolygon(const std::vector<CPoint>& points)
{
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    Run run;
    run.colour = RunColour();
    run.curves.Add(TransformedPolygon(points));
    m_runs.push_back(std::move(run));
}
