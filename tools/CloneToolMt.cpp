/*
 * Turns one stroke into new objects by a fixed series of steps. ApplyStroke gathers candidates
 * from the stroke's bounding box, flattens the stroke to polygons and clips a flattened copy of
 * each candidate against them. What remains is mapped back to curves, holes are grouped with their
 * outlines, and the finished objects collect in a list. The document is changed at the very end,
 * inside one command group, so an early return leaves it as it was.
 */
#include "tools/CloneToolMt.h"

#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/geom/O2DMapCurves.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/ui/VantilView.h"

#include <vector>

namespace VMT = VectorManipulationToolHelper;

namespace {

constexpr unsigned kCloneUndoText = 226;   // "Vector Clone"
constexpr unsigned kCloneStatus = 245;
constexpr UINT kCloneCursor = 2259;

} // namespace

CCloneToolMt::CCloneToolMt() = default;
CCloneToolMt::~CCloneToolMt() = default;

bool CCloneToolMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kCloneCursor);
    return true;
}

bool CCloneToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = OCVersionString(kCloneStatus);
    return true;
}

void CCloneToolMt::ApplyStroke(O2DPolyCurve& outline, int, UINT, const CPoint&)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document || outline.GetSize() == 0)
        return;
    CSelection candidates(document);
    VMT::CollectStrokeTargets(candidates, *view, *document, outline.GetBBox(), nullptr, true);
    // One such object among the candidates drops the whole stroke; the remaining shapes are not
    // cloned without it.
    if (candidates.HasGuideOverlay() || candidates.HasStencil() || candidates.HasKeyframedObject())
        return;
    O2DPolyPolygon polygons;
    VMT::FlattenStroke(outline, polygons, GetStrokeTolerance());
    VMT::ObjectList copies;
    for (const CPtr<CBaseDo>& candidate : candidates.GetObjects()) {
        // From here on the work is done on this curve copy, and the candidate is read just once,
        // to build it.
        auto copy = MakePtr<CPolyCurveDo>(candidate, true);
        const CPtr<O2DPolyCurve> curves = copy->GetPolyCurve();
        if (!curves)
            continue;
        O2DPolyPolygon flat;
        curves->ExpandAdaptive(flat, 1);
        // Closing gives an open curve an area, which the clip needs to find an inside.
        flat.SetClosed(true);
        O2DPolyPolygon inside;
        std::vector<int> holes;
        O2DShapeMan::GpcPolygonClip(flat, polygons, inside, 1, &holes);
        if (inside.IsEmpty())
            continue;
        // The pieces follow the shape's and the stroke's own segments; fitted afresh, a cut edge could bulge
        // past the shape it was copied from.
        O2DPolyCurve pieces;
        const std::vector<const O2DPolyCurve*> sourceCurves{curves.get(), &outline};
        const std::vector<const O2DPolyPolygon*> sourcePolygons{&flat, &polygons};
        // A result other than 0 means the mapping failed; the clipped polygons are then converted
        // directly, so the piece is not lost.
        if (O2DMapCurves::MapExpandedCurves(sourceCurves, sourcePolygons, inside, pieces, 4) != 0)
            VMT::PolygonsToCurves(pieces, inside);
        copy->BeginEdit() = pieces;
        copy->EndEdit();
        copy->SetPerspective(view->GetProjectionPlane());
        // A hole stays a hole of the outline around it, not a filled piece of its own.
        std::vector<VMT::CurveGroup> groups;
        VMT::GroupHolesWithOutlines(pieces, holes, groups);
        VMT::CurveGroupsToObjects(*copy, copies, groups);
    }
    if (copies.empty())
        return;
    // The group opens after the empty check, so a stroke that cut nothing adds no undo step.
    CCmdGroupScope group(document, LoadResString(kCloneUndoText));
    view->InsertNewObjects(document, copies, QString(), false, false);
}
