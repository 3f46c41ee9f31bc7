/*
 * Builds a closed ellipse from the dragged rectangle for the new hotspot, and draws the matching
 * ellipse as feedback during the drag.
 */
#include "tools/ImageMapCircleMt.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"

bool CImageMapCircleMt::CreateHotspotFromRect(int spreadIndex, const CRect& rect)
{
    O2DCurve curve;
    // Half axes and centre are integer halves, so a rectangle 101 wide gets a half axis of 50. The
    // sweep from 0 to 36000 is a full turn.
    curve.AppendEllipse(rect.Width() / 2, rect.Height() / 2, 0, 36000, (rect.left + rect.right) / 2,
                        (rect.top + rect.bottom) / 2, true);
    curve.SetIsClosed(true);
    return CreateHotspot(spreadIndex, curve, true);
}

void CImageMapCircleMt::RenderShape(OrvexGDI::CAlphaBitmapRC& context, const CRect& tile)
{
    CPenSession pen(context, MakePtr<OrvexGDI::CGDIPen>(kFeedbackColour, BYTE(255), double(PixelsToTile(1))));
    CBrushSession brush(context, MakePtr<OrvexGDI::CGDIBrush>(kFeedbackColour, kFeedbackOpacity));
    context.Ellipse(tile);
}
