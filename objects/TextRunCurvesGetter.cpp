/*
 * Collects text as separate curve objects while the enumerator feeds it runs and bars. OutputRun
 * splits a run's outline into its parts and FillPolygon closes a bar into a ring; both pass the
 * new object to AddCurveObject, which sets its look and appends it to the caller's list.
 */
#include "objects/TextRunCurvesGetter.h"

#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Kinds.h"
#include "text/TextFillAtt.h"

CTextRunCurvesGetter::CTextRunCurvesGetter(DrawObjectList& out, const O2DLtGeneral* transform, CFilledDo* source,
                                           bool transparencyOnly)
    : CTextRunEnumerator(transform), m_out(out), m_source(source), m_transparencyOnly(transparencyOnly)
{
}

void CTextRunCurvesGetter::OutputRun(const QString&, const std::vector<WORD>& glyphs, const std::vector<int>& advances)
{
    O2DPolyPolyCurve outline;
    GetOutline(glyphs, advances, outline);
    for (int i = 0; i < outline.GetSize(); ++i) {
        // Parts without curves add no object.
        if (outline.GetAt(i).GetSize() > 0)
            AddCurveObject(MakePtr<CPolyCurveDo>(outline.GetAt(i)));
    }
}

void CTextRunCurvesGetter::FillPolygon(const std::vector<CPoint>& points)
{
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    O2DArrayPoint ring;
    for (const CPoint& p : points) {
        CPoint mapped = p;
        GetTransform().ApplyTo(mapped);
        ring.Add(mapped);
    }
    AddCurveObject(MakePtr<CPolyCurveDo>(O2DPolyPolygon(ring, true), true));
}

void CTextRunCurvesGetter::AddCurveObject(const CPtr<CFilledDo>& object)
{
    if (!object)
        return;
    // The source's look comes first so that the run's own fill, set below, replaces the copied
    // brush. Without a source the object keeps its own defaults.
    if (m_source) {
        if (m_transparencyOnly)
            object->SetTransparency(m_source->GetTransparency());
        else
            object->CopyAttributesFrom(m_source, true);
    }
    const Lettrix::CGlyphAtts* atts = RunAtts();
    const Lettrix::CAtt* att = atts ? atts->Get(Lettrix::GlyphAttFill) : nullptr;
    // A text fill attribute that holds no fill leaves the brush as it is; the plain colour branch
    // is not tried for it.
    if (const auto* fill = dynamic_cast<const CTextFillAtt*>(att)) {
        if (fill->GetFill())
            object->SetBrushFill(fill->GetFill(), false, true);
    } else if (const auto* colour = dynamic_cast<const Lettrix::CColorAtt*>(att)) {
        // A plain colour (text made without the program's factory) paints the curve in that colour.
        const OrvexGDI::CFillSolid solid(colour->GetColour(), QString());
        object->SetBrushFill(&solid, false, true);
    }
    m_out.push_back(object);
}
