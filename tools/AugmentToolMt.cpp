/*
 * Adds the stroke's traced outline to the selected objects it touches. ApplyStroke collects them,
 * combines them into one object, unites the outline with that and puts the result in their place.
 * Where there is nothing to collect or to combine, insertNewShape turns the outline itself into an
 * object. The first object's layer, z-order and parent have to be read before the removal command
 * runs, because the insertion after it needs them. The commands of one stroke share one group
 * scope, so they are undone together.
 */
#include "tools/AugmentToolMt.h"

#include "commands/CmdCheckInvalidContainers.h"
#include "commands/CmdObjectRemove.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace VMT = VectorManipulationToolHelper;

namespace {

constexpr unsigned kAddUndoText = 224;   // "Freeform Paint"
constexpr unsigned kAddStatus = 239;
constexpr UINT kAddCursor = 2257;

// The frame's children again, with shape in place of its outline object.
CPtr<CPortholeDo> reframe(CPortholeDo& frame, const CPtr<CBaseDo>& shape)
{
    // The old frame is only read: its other children are cloned into a new object, so the frame
    // itself can go to the removal command unchanged. With three children and outline index 1,
    // children 0 and 2 are cloned and shape goes between them. A null child is passed over.
    auto rebuilt = MakePtr<CPortholeDo>();
    rebuilt->SetStyle(frame.GetStyle());
    rebuilt->SetOrder(frame.GetOrder());
    const int outline = frame.GetShapeIndex();
    for (int i = 0; i < frame.GetCount(); ++i) {
        if (const CPtr<CBaseDo> child = frame.GetChild(i))
            rebuilt->Add(i == outline ? shape : child->Clone());
    }
    return rebuilt;
}

} // namespace

CAugmentToolMt::CAugmentToolMt() = default;
CAugmentToolMt::~CAugmentToolMt() = default;

void CAugmentToolMt::BuildContextBar()
{
    for (const int command : {2403, 2402, 2829, 0})
        AddContextBarControl(command);
    AddNibControls();
    // Select-on-Create, then the Pressure Studio for the pen's response.
    for (const int command : {0, 1752, 0, 2854})
        AddContextBarControl(command);
    // The how-to for growing the selected shapes, or for painting a new one.
    if (CVantilView* view = GetView()) {
        const CSelection* selection = GetSelection();
        view->SetHowToTopic(selection && !selection->IsEmpty() ? 31 : 30);
    }
}

bool CAugmentToolMt::GetCursor(HCURSOR& out) const
{
    // During a pan the base class chooses, so the pan cursor shows instead of this tool's own.
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kAddCursor);
    return true;
}

bool CAugmentToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = OCVersionString(kAddStatus);
    return true;
}

int CAugmentToolMt::GetStrokeSpread() const
{
    // Selected objects decide the spread, as they are what a stroke can grow. Otherwise the view's
    // current spread counts, and 0 stands in when there is no view or no spread.
    const CSelection* selection = GetSelection();
    if (selection && !selection->IsEmpty())
        return selection->GetSpreadIndex();
    const CPtr<CSpread> spread = GetView() ? GetView()->GetCurrentSpread() : nullptr;
    return spread ? spread->GetIndex() : 0;
}

void CAugmentToolMt::insertNewShape(const O2DPolyCurve& outline)
{
    // The caller must have checked the view and the document; both are used here without a test.
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    // Built from the traced outline rather than the flattened polygons, so curves stay curves.
    auto shape = MakePtr<CPolyCurveDo>(outline);
    shape->SetPerspective(view->GetProjectionPlane());
    CObjectDefaults::Of(document).ApplyTo(shape.get(), true, false);
    view->InsertNewObject(document, CPtr<CBaseDo>(shape), QString(), nullptr, false, false);
}

void CAugmentToolMt::ApplyStroke(O2DPolyCurve& outline, int, UINT, const CPoint&)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    // A stroke that traced to nothing (painted only with Ctrl, for one) makes nothing.
    if (!view || !document || IsPanning() || outline.GetSize() == 0)
        return;
    // A copy of the list, taken before any command runs, since the commands can alter the
    // document's own selection.
    const CSelection::ObjectList saved = document->GetSelection()->GetObjects();
    CSelection candidates(document);
    VMT::CollectStrokeTargets(candidates, *view, *document, outline.GetBBox(), nullptr, false);
    // Tested before the group scope opens, so a refused stroke leaves the document as it was.
    if (candidates.HasGuideOverlay() || candidates.HasStencil() || candidates.HasKeyframedObject())
        return;
    O2DPolyPolygon polygons;
    VMT::FlattenStroke(outline, polygons, GetStrokeTolerance());
    CCmdGroupScope group(document, LoadResString(kAddUndoText));
    if (candidates.IsEmpty()) {
        insertNewShape(outline);
        return;
    }
    // Sorting must come before front() and the reversed copy are taken: the first object gives the
    // result its place, and the order decides whose look is kept.
    candidates.SortObjects(CSelection::SortHierarchy, false);
    const CSelection::ObjectList sorted = candidates.GetObjects();
    const CPtr<CBaseDo> first = sorted.front();
    const bool hasContainer = std::any_of(sorted.begin(), sorted.end(), [](const CPtr<CBaseDo>& object) {
        return dynamic_cast<CContainerDo*>(object.get()) != nullptr;
    });
    // Set only when the first object is a porthole and not a clip frame. Portholes further down
    // the list do not count here.
    const auto frame = dynamic_cast<CClipFrameDo*>(first.get()) ? CPtr<CPortholeDo>() : first.Cast<CPortholeDo>();
    // The candidates from the last to the first: the merged shape takes the look of the one visited first.
    const VMT::ObjectList visited(sorted.rbegin(), sorted.rend());
    CPtr<CBaseDo> merged;
    std::vector<int> skipped;
    // A frame offers its content. With a container present everything is combined without the
    // stroke and skipped stays empty, so all candidates are replaced. Otherwise skipped receives
    // the positions that were left out.
    if (frame)
        merged = frame->GetContent();
    else if (hasContainer)
        merged = CPtr<CBaseDo>(VMT::CombineObjects(visited, 3, nullptr, nullptr));
    else
        merged = CPtr<CBaseDo>(VMT::CombineObjects(visited, 3, &polygons, &skipped));
    // Nothing has been removed yet, so the candidates stay untouched beside the new shape.
    if (!merged) {
        insertNewShape(outline);
        return;
    }
    // Only what the stroke merges leaves: a frame takes its own place alone, and shapes the stroke does not touch
    // stay as they are.
    CSelection removal(document);
    const int spread = candidates.GetSpreadIndex();
    // The numbers in skipped are positions in visited, not in sorted, so this loop has to walk
    // visited. With three entries and skipped holding 1, entries 0 and 2 are removed.
    for (size_t i = 0; i < visited.size(); ++i) {
        const bool skip = std::find(skipped.begin(), skipped.end(), int(i)) != skipped.end();
        if (!skip && (!frame || visited[i] == first))
            removal.AddObjectOnSpread(visited[i], spread);
    }
    const CPtr<CLayer> layer(first->GetLayerLink());
    const int position = first->GetZOrder();
    const CPtr<CBaseDo> parent = first->GetParent();
    VMT::ObjectList results;
    VMT::ApplyOptions options;
    options.view = view;
    options.op = 3;
    options.regroup = true;
    VMT::ApplyStrokeToObject(merged, {&outline, &polygons}, options, results);
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectRemove>(QString(), true)), &removal);
    // Wrapping the new shape in a rebuilt frame keeps the frame's style, order and other children.
    if (frame && !results.empty())
        results = {CPtr<CBaseDo>(reframe(*frame, results.front()))};
    // One object replaced by one can take the old z-order, layer and parent. With several on
    // either side there is no single place to hand on, so the insertion gets none.
    if (removal.GetCount() == 1 && results.size() == 1)
        view->InsertNewObjectAt(document, results.front(), position, QString(), layer, parent, false, false);
    else
        view->InsertNewObjects(document, results, QString(), false, false);
    auto check = MakePtr<CCmdCheckInvalidContainers>(document, nullptr);
    check->AddContainers(results, true);
    document->DoCommand(CPtr<OCCmd>(check));
    if (GetSelectOnCreate() && !saved.empty()) {
        CSelection::ObjectList still;
        // An object without a layer link is no longer in the document and is left out. If none
        // remain, the selection is not touched.
        for (const CPtr<CBaseDo>& object : saved) {
            if (object && object->GetLayerLink())
                still.push_back(object);
        }
        if (!still.empty())
            view->SetSelectionObjects(still, spread, false);
    }
}
