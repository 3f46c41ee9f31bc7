/*
 * Cuts the selection along the outline drawn with the knife-shape tool and, for the inverse
 * command, deletes the pieces lying outside it. The outline is read from the current tool, the
 * view is switched to the freehand scissors, and these do the cutting; the pieces are then sorted
 * by area. One group scope spans cut and deletion, so a single undo takes back both.
 */
#include "commandtargets/KnifeShapeToolCt.h"

#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"
#include "tools/FreehandKnifeToolMt.h"
#include "tools/KnifeShapeToolMt.h"
#include "view/CurveJoin.h"
#include "view/SelectionDelete.h"
#include "view/ShapeBuilderRegions.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kKnifeUndoText = 228;   // "Vector Scissors"

// Whether most of the piece lies inside the cutter's region.
bool LiesInside(const CPtr<CBaseDo>& piece, const O2DPolyPolygon& cutter)
{
    O2DPolyPolygon own;
    if (!ShapeBuilderRegions::RegionOf(piece, own))
        return false;
    O2DPolyPolygon common;
    if (!O2DShapeMan::GpcPolygonClip(own, cutter, common, 1, nullptr, O2DFillRule::NonZero))
        return false;
    // Half is enough: a piece of area 100 that shares 50 with the cutter counts as inside, one
    // that shares 49 does not.
    return CurveJoin::RegionArea(common) * 2 >= CurveJoin::RegionArea(own);
}

} // namespace

BEGIN_MESSAGE_MAP(CKnifeShapeToolCt, CBaseCt)
    ON_COMMAND(CKnifeShapeToolCt::kCut, &CKnifeShapeToolCt::OnCut)
    ON_COMMAND(CKnifeShapeToolCt::kInverseCut, &CKnifeShapeToolCt::OnInverseCut)
END_MESSAGE_MAP()

void CKnifeShapeToolCt::OnCut() { CutWithShape(false); }

void CKnifeShapeToolCt::OnInverseCut() { CutWithShape(true); }

bool CKnifeShapeToolCt::CutWithShape(bool inverse)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    auto* shapeTool = view ? dynamic_cast<CKnifeShapeToolMt*>(AsBaseMt(view->GetMouseTool())) : nullptr;
    if (!OC_VERIFY(selection && !selection->IsEmpty() && shapeTool))
        return false;
    // Must be read before the tool is switched below, since the outline belongs to the knife-shape
    // tool; shapeTool is not used after the switch.
    const O2DPolyCurve outline = shapeTool->GetCutterOutline();
    if (outline.GetSize() == 0)
        return false;
    O2DPolyPolygon flat;
    O2DPolyPolygon cutterRegion;
    // An outline that encloses no region can still cut, but it has no outside, so Inverse Cut then
    // ends as a plain cut.
    const bool hasRegion = CurveJoin::CurveRegion(outline, flat, cutterRegion);

    view->SetMouseToolByClass(QStringLiteral("CFreehandKnifeToolMt"), true);
    auto* knife = dynamic_cast<CFreehandKnifeToolMt*>(AsBaseMt(view->GetMouseTool()));
    if (!OC_VERIFY(knife))
        return false;
    // Opened before the cut and alive until the method returns, so that the deletion joins the
    // same undo step.
    CCmdGroupScope group(document, LoadResString(kKnifeUndoText));
    if (!knife->CutAlongCurve(outline))
        return false;
    if (!inverse || !hasRegion)
        return true;
    // The other side of the cutter goes, in the same step.
    CSelection outside(document);
    CSelection kept(document);
    // By now the selection holds the pieces of the cut, not the objects selected before it.
    const int spread = selection->GetSpreadIndex();
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        (LiesInside(object, cutterRegion) ? kept : outside).AddObjectOnSpread(object, spread);
    if (outside.IsEmpty())
        return true;
    DeleteSelected(outside);
    // The deleted pieces leave the selection too, and the view is then told what is left.
    selection->CopyFrom(kept);
    view->OnSelectionChanged(&kept);
    return true;
}
