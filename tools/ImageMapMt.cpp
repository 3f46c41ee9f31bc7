/*
 * Ties the web layer's visibility to the tool's activation and is the common route by which a
 * finished curve becomes a hotspot object in that layer.
 */
#include "tools/ImageMapMt.h"

#include "objects/ImageMapDo.h"
#include "platform/geom/O2DCurve.h"
#include "tools/WebToolLayer.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kCreateHotspotText = 1046;

} // namespace

void CImageMapMt::OnActivate()
{
    RefreshRulers();
    if (CVantilView* view = GetView()) {
        WebToolLayer::Show(*view);
        view->SetHowToTopic(GetHowToTopic());
    }
}

void CImageMapMt::OnDeactivate()
{
    CBaseMt::OnDeactivate();
    if (CVantilView* view = GetView())
        WebToolLayer::HideUnlessKept(*view);
}

bool CImageMapMt::GetCursor(HCURSOR& out) const
{
    if (GetHitMode() == HitMode::Pan)
        return CBaseMt::GetCursor(out);
    out = WebToolLayer::Cursor(GetToolCursor());
    return true;
}

bool CImageMapMt::CreateHotspot(int spreadIndex, const O2DCurve& curve, bool mapToPlane)
{
    CVantilView* view = GetView();
    // Fewer than three points enclose no area, so such a curve is refused and nothing is inserted;
    // the same false is returned when there is no view.
    if (!view || curve.GetPointCount() < 3)
        return false;
    return WebToolLayer::Insert(*view, spreadIndex, CPtr<CBaseDo>(MakePtr<CImageMapDo>(curve)), kCreateHotspotText,
                                mapToPlane);
}
