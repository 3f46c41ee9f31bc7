#include "tools/EraseToolMt.h"

#include "commands/CmdCheckInvalidContainers.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/AnimationOptions.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/ui/VantilView.h"

namespace VMT = VectorManipulationToolHelper;

namespace {

constexpr unsigned kEraseUndoText = 223;   // "Vector Erase"
constexpr unsigned kEraseStatus = 238;
constexpr UINT kEraseCursor = 2255;
// Told round the selection change when an object of an animation run was erased, so that the run follows.
constexpr int kEraseRunBeforeHint = 6;
constexpr int kEraseRunAfterHint = 7;

// One candidate that the stroke changes, and what takes its place.
struct Replacement {
    CPtr<CBaseDo> candidate;
    VMT::ObjectList pieces;
};

// Whether the stroke may not touch the candidates at all: guide overlays, stencils and key-framed objects.
bool refusesStroke(CSelection& candidates)
{
    return candidates.HasGuideOverlay() || candidates.HasStencil() || candidates.HasKeyframedObject();
}

} // namespace

CEraseToolMt::CEraseToolMt() = default;
CEraseToolMt::~CEraseToolMt() = default;

void CEraseToolMt::BuildContextBar()
{
    for (const int command : {2403, 2402, 2829, 0})
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(28);
    AddNibControls();
    // The Pressure Studio for the pen's response.
    for (const int command : {0, 2854})
        AddContextBarControl(command);
}

COLORREF CEraseToolMt::GetStrokeColour() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetAnimationOptions().GetBackgroundColour() : CFreehandMt::GetHighlightColour();
}

bool CEraseToolMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kEraseCursor);
    return true;
}

bool CEraseToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = OCVersionString(kEraseStatus);
    return true;
}

void CEraseToolMt::ApplyStroke(O2DPolyCurve& outline, int spread, UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return;
    if (outline.GetSize() == 0) {
        // Nothing was painted that could be traced: the press was a click.
        SelectAtPoint(flags, point);
        return;
    }
    CSelection candidates(document);
    VMT::CollectStrokeTargets(candidates, *view, *document, outline.GetBBox(), nullptr, true);
    if (candidates.IsEmpty() || refusesStroke(candidates))
        return;
    const bool solo = view->GetSoloScope() != nullptr;
    O2DPolyPolygon polygons;
    VMT::FlattenStroke(outline, polygons, GetStrokeTolerance());
    const VMT::Stroke stroke{&outline, &polygons};
    VMT::ApplyOptions options;
    options.view = view;
    options.op = 0;
    options.regroup = !solo;
    candidates.SortObjects(CSelection::SortStacking, false);
    // A lone candidate in an animation run hands its place in the run to its first piece.
    const quint32 runId = candidates.GetCount() == 1 ? candidates.GetObjects().front()->GetAnimationID() : CBaseDo::kNoId;

    // Only candidates whose outline the stroke reaches change; the others stay exactly as they are.
    std::vector<Replacement> replaced;
    for (const CPtr<CBaseDo>& candidate : candidates.GetObjects()) {
        if (!VMT::OutlineMeetsRegion(*candidate, polygons))
            continue;
        Replacement replacement{candidate, {}};
        if (VMT::ApplyStrokeToObject(candidate, stroke, options, replacement.pieces))
            replaced.push_back(std::move(replacement));
    }
    if (replaced.empty())
        return;
    if (runId != CBaseDo::kNoId && !replaced.front().pieces.empty())
        replaced.front().pieces.front()->SetAnimationID(runId);

    CCmdGroupScope group(document, LoadResString(kEraseUndoText));
    CSelection removal(document);
    for (const Replacement& r : replaced)
        removal.AddObjectOnSpread(r.candidate, spread);
    std::vector<CPtr<CCmdObjectInsert>> inserts;
    VMT::ObjectList all;
    int offset = 0;
    const CPtr<CSpread> current = view->GetCurrentSpread();
    for (const Replacement& r : replaced) {
        const int pieces = int(r.pieces.size());
        if (pieces > 0) {
            CBaseDo* container = nullptr;
            if (const CPtr<CBaseDo> parent = r.candidate->GetParent(); dynamic_cast<CContainerDo*>(parent.get()))
                container = parent.get();
            auto insert = MakePtr<CCmdObjectInsert>(document, current.get(), r.candidate->GetLayerLink(), container,
                                                    offset + r.candidate->GetZOrder(), 0, QString());
            insert->AddObjects(r.pieces);
            inserts.push_back(insert);
            all.insert(all.end(), r.pieces.begin(), r.pieces.end());
        }
        // An erased-away candidate frees its place for the pieces after it.
        offset += pieces - 1;
    }
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectRemove>(QString(), true)), &removal);
    for (const CPtr<CCmdObjectInsert>& insert : inserts)
        document->DoCommand(CPtr<OCCmd>(insert));
    if (!solo) {
        auto check = MakePtr<CCmdCheckInvalidContainers>(document, nullptr);
        check->AddContainers(all, true);
        document->DoCommand(CPtr<OCCmd>(check));
    }
    view->SetSelectionObjects(all, spread, true);
    if (runId != CBaseDo::kNoId) {
        document->BroadcastHint(kEraseRunBeforeHint);
        document->BroadcastHint(kEraseRunAfterHint);
    }
}
