/*
 * Punches a stencil's outline out of the objects under it, as a command made of smaller commands.
 * Do finds the targets, lets buildResults work out all replacements without touching the page,
 * then runs one removal followed by the insertions and records each in m_steps. Undo and Redo only
 * replay m_steps, so the geometry is computed once. When nothing can be cut, m_steps stays empty
 * and the page and selection are unchanged.
 */
#include "decor/stencil/PunchCommand.h"

#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "decor/stencil/ObjectIntersectionVisitor.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"

#include <algorithm>

namespace {

constexpr unsigned kPunchText = 2240;   // "Punch"
constexpr int kPunchFlattenTolerance = 250;

// The part of target inside the outline: a cropped frame of a copy of target, shaped by the outline.
CPtr<CPortholeDo> makePunchFrame(const CPtr<CBaseDo>& target, const O2DPolyCurve& outline)
{
    // Without a copy there is no frame, but buildResults still replaces the target by its pieces.
    const CPtr<CBaseDo> copy = target->Duplicate(false);
    if (!copy)
        return nullptr;
    auto shape = MakePtr<CPolyCurveDo>(target, true);
    shape->BeginEdit() = outline;
    shape->EndEdit();
    auto frame = MakePtr<CPortholeDo>();
    frame->SetStyle(CPortholeDo::Cropped);
    frame->SetOrder(0);
    // The copy goes in first and the cutting shape after it, at positions 0 and 1 of a new frame.
    frame->InsertChildAt(copy, frame->GetCount());
    frame->InsertChildAt(shape, frame->GetCount());
    return frame;
}

} // namespace

// The scope is held as a plain pointer and is also handed to the insertions as their parent, so it
// must outlive the command. The stencil is kept alive by m_punch.
PunchCommand::PunchCommand(CSpread* spread, const CPtr<CBaseDo>& punch, int targetMode, bool discardHole,
                           CNodeScope* scope, Subtraction subtraction)
    : SpreadCommand(spread), m_punch(punch), m_targetMode(targetMode), m_discardHole(discardHole), m_scope(scope),
      m_subtraction(std::move(subtraction))
{
}

PunchCommand::~PunchCommand() = default;

QString PunchCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kPunchText);
    return text;
}

PunchCommand::ObjectList PunchCommand::FindTargets() const
{
    CSpread* spread = GetSpread();
    if (!spread || !m_punch)
        return {};
    // Outlines are compared, not just bounds, and a group is punched as one object rather than
    // child by child.
    ObjectIntersectionVisitor visitor(*m_punch, false, true);
    visitor.SetScope(m_scope);
    switch (m_targetMode) {
    case WholeSpread:
        visitor.VisitSpread(spread);
        return visitor.GetHits();
    case CurrentLayer:
    case TopmostOnLayer:
        if (CLayer* layer = spread->GetCurrentLayer())
            visitor.VisitLayer(layer);
        break;
    default:
        return {};
    }
    if (m_targetMode == CurrentLayer)
        return visitor.GetHits();
    CPtr<CBaseDo> top;
    unsigned topOrder = 0;
    for (const CPtr<CBaseDo>& hit : visitor.GetHits()) {
        const auto order = static_cast<unsigned>(hit->GetZOrder());
        // On equal z-order the hit visited first wins.
        if (!top || order > topOrder) {
            top = hit;
            topOrder = order;
        }
    }
    return top ? ObjectList{top} : ObjectList{};
}

bool PunchCommand::buildResults(const ObjectList& targets, ObjectList& removed, std::vector<Result>& results) const
{
    // Only a StencilDrawObject that yields a curve can punch; otherwise the result is false and Do
    // changes nothing.
    auto* stencil = dynamic_cast<StencilDrawObject*>(m_punch.get());
    const CPtr<O2DPolyCurve> outline = stencil ? stencil->GetScissoredCurve() : nullptr;
    if (!outline || !m_subtraction)
        return false;
    O2DPolyPolygon polygons;
    outline->ExpandAdaptive(polygons, kPunchFlattenTolerance);
    auto* parent = dynamic_cast<CContainerDo*>(m_scope);

    auto crop = MakePtr<CGroupDo>();
    int cropPosition = -1;
    CPtr<CLayer> cropLayer;
    for (const CPtr<CBaseDo>& target : targets) {
        // Position and layer are noted while every target is still in place, before Do removes any
        // of them.
        const int position = target->GetZOrder();
        const CPtr<CLayer> layer = target->GetLayer();
        ObjectList pieces;
        if (!m_subtraction(target, *outline, polygons, pieces))
            continue;   // left as it is, and not framed
        // The framed copies take their place from the first target that was really cut. With
        // targets at 7, 5 and 2 where the one at 7 is refused, cropPosition is 5.
        if (!cropLayer) {
            cropPosition = position;
            cropLayer = layer;
        }
        if (CPtr<CPortholeDo> frame = makePunchFrame(target, *outline))
            crop->InsertChildAt(frame, 0);
        // Pieces may be empty when the target was wholly inside the outline; it is still removed,
        // and Do skips the empty result.
        removed.push_back(target);
        results.push_back({std::move(pieces), position, parent, layer});
    }
    if (!m_discardHole && crop->GetCount() > 0 && !results.empty()) {
        // A single frame is taken out of the group before it is inserted on its own; kept holds
        // it, so it survives the removal.
        const CPtr<CBaseDo> kept = crop->GetCount() == 1 ? crop->GetChild(0) : CPtr<CBaseDo>(crop);
        if (crop->GetCount() == 1)
            crop->RemoveAt(0);
        results.push_back({ObjectList{kept}, cropPosition, parent, cropLayer});
    }
    // Insertion runs from the last target back to the first, with the framed copies ahead of them
    // all: results A, B, copies become copies, B, A. The copies and the first target's pieces
    // share one position, so this order matters for their stacking.
    std::reverse(results.begin(), results.end());
    return !removed.empty();
}

bool PunchCommand::Do(IOCCmdTarget*)
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_punch)
        return false;
    const ObjectList targets = FindTargets();
    if (targets.empty())
        return true;
    ObjectList removed;
    std::vector<Result> results;
    if (!buildResults(targets, removed, results))
        return true;

    // Sent only once there is something to change, so a punch that hits nothing causes no editing
    // broadcasts.
    broadcast(Broadcast::ObjectsEditing);
    const int spreadIndex = document->GetSpreadIndex(GetSpread());
    CSelection doomed(document);
    for (const CPtr<CBaseDo>& object : removed)
        doomed.AddObjectOnSpread(object, spreadIndex);
    auto removal = MakePtr<CCmdObjectRemove>(QString(), true);
    removal->BaseDo(&doomed);
    m_steps.push_back(removal);
    for (const Result& result : results) {
        if (result.objects.empty())
            continue;
        auto insert = MakePtr<CCmdObjectInsert>(document, GetSpread(), result.layer.get(), result.parent,
                                                result.position, 0, QString());
        insert->AddObjects(result.objects);
        insert->BaseDo(nullptr);
        m_steps.push_back(insert);
    }
    selectPunch();
    broadcast(Broadcast::ObjectsEdited);
    return true;
}

// Steps are undone last to first: the inserted pieces must go before the removed objects return to
// their old places.
bool PunchCommand::Undo()
{
    broadcast(Broadcast::ObjectsEditing);
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        (*it)->Undo();
    broadcast(Broadcast::ObjectsEdited);
    return true;
}

bool PunchCommand::Redo()
{
    broadcast(Broadcast::ObjectsEditing);
    for (const CPtr<OCCmd>& step : m_steps)
        step->Redo();
    // A first performance that changed nothing left the selection alone, so its redo does too.
    if (!m_steps.empty())
        selectPunch();
    broadcast(Broadcast::ObjectsEdited);
    return true;
}

PunchCommand::ObjectList PunchCommand::GetInsertedObjects() const
{
    ObjectList objects;
    for (const CPtr<OCCmd>& step : m_steps) {
        if (const auto* insert = dynamic_cast<const CCmdObjectInsert*>(step.get()))
            objects.insert(objects.end(), insert->GetObjects().begin(), insert->GetObjects().end());
    }
    return objects;
}

void PunchCommand::broadcast(int code) const
{
    if (CVantilDoc* document = GetDocument())
        document->BroadcastHint(code);
}

// The two hints enclose the change so that listeners hear of it before and after. Testing
// selection is enough, as it is null whenever the document is.
void PunchCommand::selectPunch() const
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return;
    document->BroadcastHint(Broadcast::SelectionChanging);
    selection->RemoveAll();
    selection->AddObjectOnSpread(m_punch, document->GetSpreadIndex(GetSpread()));
    document->BroadcastHint(Broadcast::SelectionChanged);
}
