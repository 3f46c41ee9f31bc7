/*
 * Draws thin black marks around the pages of one sheet, straight onto a render target.
 * DrawAllPageMarks reads the print settings and the placements an imposition has worked out, then
 * hands each page's extents to the other two methods, which also work when called alone.
 * Everything is in sheet coordinates and nothing is kept between calls.
 */
#include "platform/print/PageMarksHelper.h"

#include "platform/gdi/DocPrintInfoBase.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/print/Imposition.h"

namespace OrvexUiGdi {

namespace {

constexpr double kMarkPenWidth = 250.0;   // a quarter point
constexpr int kTargetRadius = 7200;

CPtr<OrvexGDI::CGDIPen> MarkPen() { return MakePtr<OrvexGDI::CGDIPen>(RGB(0, 0, 0), BYTE(255), kMarkPenWidth); }

} // namespace

void CPageMarksHelper::DrawCropMarks(OrvexGDI::IRenderTarget* target, const CRect& data, const CRect& bleed)
{
    if (!target)
        return;
    const CPtr<OrvexGDI::CGDIPen> pen = MarkPen();
    // These are the inner ends of the marks, measured from the bleed, while the lines themselves
    // are aligned with the page edges. With data.left 100000 and bleed.left 91000, left is 82000
    // and the left-hand marks run from 64000 to 82000.
    const LONG left = bleed.left - kCropGap;
    const LONG right = bleed.right + kCropGap;
    const LONG top = bleed.top - kCropGap;
    const LONG bottom = bleed.bottom + kCropGap;
    // Horizontal marks on the page's top and bottom edges, vertical ones on its left and right edges.
    for (const LONG y : {data.top, data.bottom}) {
        target->DrawLine(POINT{left - kMarkLength, y}, POINT{left, y}, pen.get());
        target->DrawLine(POINT{right, y}, POINT{right + kMarkLength, y}, pen.get());
    }
    for (const LONG x : {data.left, data.right}) {
        target->DrawLine(POINT{x, top - kMarkLength}, POINT{x, top}, pen.get());
        target->DrawLine(POINT{x, bottom}, POINT{x, bottom + kMarkLength}, pen.get());
    }
}

void CPageMarksHelper::DrawRegistrationMarks(OrvexGDI::IRenderTarget* target, const CRect& bleed)
{
    if (!target)
        return;
    const CPtr<OrvexGDI::CGDIPen> pen = MarkPen();
    // Half a mark's length past the gap centres a target 18000 beyond the bleed. Its lines reach
    // 7200 either way, so it covers 10800 to 25200: clear of the bleed and inside the 27000 of
    // MarksMargin.
    const LONG reach = kCropGap + kMarkLength / 2;
    const CPoint centre = bleed.CenterPoint();
    const CPoint targets[] = {{centre.x, bleed.top - reach}, {centre.x, bleed.bottom + reach},
                              {bleed.left - reach, centre.y}, {bleed.right + reach, centre.y}};
    for (const CPoint& c : targets) {
        target->DrawLine(POINT{c.x - kTargetRadius, c.y}, POINT{c.x + kTargetRadius, c.y}, pen.get());
        target->DrawLine(POINT{c.x, c.y - kTargetRadius}, POINT{c.x, c.y + kTargetRadius}, pen.get());
        O2DCurve ring;
        ring.AppendEllipse(kTargetRadius / 2, kTargetRadius / 2, 0, 36000, c.x, c.y, false);
        O2DPolyCurve circle;
        circle.Add(ring);
        target->DrawPolyCurve(circle, nullptr, pen.get());
    }
}

void CPageMarksHelper::DrawAllPageMarks(const CDocPrintInfoBase& info, OrvexGDI::IRenderTarget* target,
                                        const CImposition& imposition, int sheet)
{
    const CDocPrintInfoBase::Settings& s = info.GetSettings();
    if (!target || (!s.cropMarks && !s.registrationMarks))
        return;
    // Marks go round each placement, not round the sheet, so an n-up sheet gets a set for every
    // page on it.
    for (const CPagePlacement& p : imposition.GetPagePlacements(sheet)) {
        if (s.cropMarks)
            DrawCropMarks(target, p.dataExtent, p.bleedExtent);
        if (s.registrationMarks)
            DrawRegistrationMarks(target, p.bleedExtent);
    }
}

} // namespace OrvexUiGdi
