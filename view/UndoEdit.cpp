#include "view/UndoEdit.h"

#include "document/BroadcastCodes.h"
#include "document/DocumentResourceVisitor.h"
#include "document/Layer.h"
#include "document/ResourceManager.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Connector.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "view/ActiveViewLink.h"

#include <algorithm>
#include <optional>

namespace {

// One connector end that runs to the edited object or to something inside it, by its path of child indexes.
struct EditedAttachment {
    CPtr<CBaseDo> connector;
    int end = 0;
    int connectionId = 0;
    std::vector<int> path;
};

bool IsInside(const CBaseDo* object, const CBaseDo* root)
{
    for (const CBaseDo* at = object; at; at = at->GetParentLink()) {
        if (at == root)
            return true;
    }
    return false;
}

void CollectAttachments(const CPtr<CBaseDo>& root, const CPtr<CBaseDo>& object, std::vector<int>& path,
                        std::vector<EditedAttachment>& out)
{
    DrawObjectList connectors;
    object->GetAttachedConnectors(connectors);
    for (const CPtr<CBaseDo>& connector : connectors) {
        const IConnector* links = AsConnector(connector.get());
        // A connector inside the edited object is copied with it and joins the copies by itself.
        if (!links || IsInside(connector.get(), root.get()))
            continue;
        for (int end = 0; end < 2; ++end) {
            if (links->GetEndObject(end).get() == object.get())
                out.push_back({connector, end, links->GetConnectionId(end), path});
        }
    }
    const CPtr<CContainerDo> container = object->AsContainer();
    if (!container || container.get() != object.get())
        return;
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (!child)
            continue;
        path.push_back(i);
        CollectAttachments(root, child, path, out);
        path.pop_back();
    }
}

// One end of a connector inside the edited object that runs to an object outside it. Copying the saved state
// gives the object new children, whose connectors carry no end objects of their own.
struct OutsideEnd {
    CPtr<CBaseDo> connector;   // as it was before the restore
    std::vector<int> path;     // its place inside the edited object
    int end = 0;
    int connectionId = 0;
    CPtr<CBaseDo> object;
};

void CollectOutsideEnds(const CPtr<CBaseDo>& root, const CPtr<CBaseDo>& object, std::vector<int>& path,
                        std::vector<OutsideEnd>& out)
{
    if (const IConnector* links = AsConnector(object.get()); links && object != root) {
        for (int end = 0; end < links->GetConnectionCount(); ++end) {
            const CPtr<CBaseDo> endObject = links->GetEndObject(end);
            if (endObject && !IsInside(endObject.get(), root.get()))
                out.push_back({object, path, end, links->GetConnectionId(end), endObject});
        }
        return;
    }
    const CPtr<CContainerDo> container = object->AsContainer();
    if (!container || container.get() != object.get())
        return;
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (!child)
            continue;
        path.push_back(i);
        CollectOutsideEnds(root, child, path, out);
        path.pop_back();
    }
}

CPtr<CBaseDo> ObjectAtPath(const CPtr<CBaseDo>& root, const std::vector<int>& path)
{
    CPtr<CBaseDo> at = root;
    for (int index : path) {
        const CPtr<CContainerDo> container = at ? at->AsContainer() : nullptr;
        if (!container || index >= container->GetCount())
            return nullptr;
        at = container->GetChild(index);
    }
    return at;
}

// Copying the saved state may replace the object's children by copies; the connectors outside that ran to the
// old children are attached to the new ones in the same places.
void Reattach(const CPtr<CBaseDo>& root, const std::vector<EditedAttachment>& attachments)
{
    for (const EditedAttachment& attachment : attachments) {
        IConnector* links = AsConnector(attachment.connector.get());
        const CPtr<CBaseDo> target = ObjectAtPath(root, attachment.path);
        if (!links || !target || links->GetEndObject(attachment.end).get() == target.get())
            continue;
        links->SetConnection(attachment.end, target.get(), attachment.connectionId);
    }
}

// The restored copy of each inner connector takes over the outside ends of the connector it replaces, which lets
// go of the outside object.
void ReattachOutsideEnds(const CPtr<CBaseDo>& root, const std::vector<OutsideEnd>& ends)
{
    for (const OutsideEnd& outside : ends) {
        const CPtr<CBaseDo> restored = ObjectAtPath(root, outside.path);
        IConnector* links = AsConnector(restored.get());
        if (!links || restored == outside.connector || outside.end >= links->GetConnectionCount())
            continue;
        outside.object->DetachConnector(outside.connector.get());
        links->SetConnection(outside.end, outside.object.get(), outside.connectionId);
    }
}

// Every object inside the container, depth first; the container itself is not listed.
void CollectInnerObjects(const CPtr<CBaseDo>& object, std::vector<CPtr<CBaseDo>>& out)
{
    const CPtr<CContainerDo> container = object->AsContainer();
    if (!container || container.get() != object.get())
        return;
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (!child)
            continue;
        out.push_back(child);
        CollectInnerObjects(child, out);
    }
}

// The inner connectors that copying the saved state replaced let go of their end objects. A replaced connector
// and the replaced objects it joined would otherwise keep each other alive once they left the project.
void ReleaseReplacedConnectors(const std::vector<CPtr<CBaseDo>>& before, const CPtr<CBaseDo>& root)
{
    std::vector<CPtr<CBaseDo>> now;
    CollectInnerObjects(root, now);
    for (const CPtr<CBaseDo>& old : before) {
        if (!AsConnector(old.get()) || std::find(now.begin(), now.end(), old) != now.end())
            continue;
        old->NotifyConnectors(ConnectorEvent::LeftLayer, nullptr);
    }
}

bool HasRouter(const CBaseDo& object)
{
    return ObjectKind::Is(&object, ObjectKind::Connector);
}

// A restored picture may show a resource the document has let go since the edit: it is listed again, so that
// saving keeps it.
void RebindResources(CVantilDoc& document, const CPtr<CBaseDo>& object)
{
    CResourceManager* manager = document.GetResourceManager();
    if (!manager)
        return;
    CDocumentResourceVisitor visitor(false);
    visitor.VisitObject(object);
    for (const CPtr<OrvexGDI::DocResource>& resource : visitor.GetResources())
        manager->Add(resource);
}

// Puts a remembered node reference back into the selection when the restored curve still has its sub-curve;
// a node past the sub-curve's end moves to its last point.
void RestoreNodeReference(CSelection& selection, const std::optional<CurveSelectionItem>& remembered,
                          int objectIndex)
{
    if (!remembered || objectIndex < 0 || objectIndex >= selection.GetCount())
        return;
    const CPtr<CBaseDo> object = selection.GetObjects()[static_cast<size_t>(objectIndex)];
    const auto* curves = dynamic_cast<const CPolyCurveDo*>(object.get());
    if (!curves)
        return;
    const O2DPolyCurve& polyCurve = curves->GetCurvesInCurveSpace();
    if (remembered->nCurveIndex < 0 || remembered->nCurveIndex >= polyCurve.GetSize())
        return;
    const int pointCount = polyCurve.GetAt(remembered->nCurveIndex).GetPointCount();
    if (pointCount <= 0)
        return;
    CurveSelectionItem item = *remembered;
    item.nSelectionIndex = objectIndex;
    item.nNodeIndex = std::clamp(item.nNodeIndex, 0, pointCount - 1);
    selection.GetNodeSelection().push_back(item);
}

} // namespace

bool RestoreObjectState(CVantilDoc& document, const CPtr<CBaseDo>& object, CBaseDo& saved)
{
    std::vector<int> path;
    std::vector<EditedAttachment> attachments;
    CollectAttachments(object, object, path, attachments);
    std::vector<OutsideEnd> outsideEnds;
    CollectOutsideEnds(object, object, path, outsideEnds);
    std::vector<CPtr<CBaseDo>> innerBefore;
    CollectInnerObjects(object, innerBefore);
    // Copying the saved state drops the owner links; the object stays where it is. Its parent hears of the
    // change once, when the object is whole again.
    const bool updatesParent = object->GetInvalidateParent();
    object->SetInvalidateParent(false);
    const CPtr<CLayer> layer = object->GetLayer();
    const CPtr<CBaseDo> parent = object->GetParent();
    object->CopyFrom(&saved);
    RebindResources(document, object);
    object->SetOwners(layer.get(), parent.get());
    Reattach(object, attachments);
    ReattachOutsideEnds(object, outsideEnds);
    ReleaseReplacedConnectors(innerBefore, object);
    object->SetInvalidateParent(updatesParent);
    object->InvalidateCachedGeometry();
    return HasRouter(*object);
}

CUndoEdit::CUndoEdit(const CSelection& selection) : CUndoEvent(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndoEdit::CUndoEdit(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndoEdit::RecordObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    CPtr<CBaseDo> saved = object->Clone();
    if (!OC_VERIFY(saved))
        return;
    m_objects.push_back(object);
    m_saved.push_back(saved);
}

std::unique_ptr<CUndoEdit> CUndoEdit::RecordOpposite(const CSelection& selection) const
{
    return std::make_unique<CUndoEdit>(selection);
}

bool CUndoEdit::RestoreKept(CVantilDoc& document, CUndoEdit&)
{
    bool reroute = false;
    for (size_t i = m_saved.size(); i-- > 0;)
        reroute = RestoreObjectState(document, m_objects[i], *m_saved[i]) || reroute;
    return reroute;
}

bool CUndoEdit::RoutesConnectors(const CBaseDo& object) { return HasRouter(object); }

std::unique_ptr<CUndoEvent> CUndoEdit::Apply()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->GetSelection())
        return std::make_unique<CUndoEdit>(document, GetSpreadIndex());
    const ActiveViewLink::BusyScope busy;
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    document->BroadcastHint(Broadcast::SelectionChanging);

    CSelection& selection = *document->GetSelection();
    std::optional<CurveSelectionItem> node;
    int nodeObjectIndex = -1;
    if (!selection.GetNodeSelection().empty()) {
        node = selection.GetNodeSelection().front();
        nodeObjectIndex = node->nSelectionIndex;
    }
    selection.ReplaceAll(m_objects, GetSpreadIndex());
    selection.ClearNodeSelection();
    document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    std::unique_ptr<CUndoEdit> opposite = RecordOpposite(selection);

    const bool reroute = RestoreKept(*document, *opposite);
    if (reroute)
        document->BroadcastHint(Broadcast::RerouteConnectors);

    selection.MarkChanged(false);
    document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
    if (ActiveViewLink::ShownSpreadIndex() != selection.GetSpreadIndex())
        selection.RemoveAll();
    RestoreNodeReference(selection, node, nodeObjectIndex);
    document->BroadcastHint(Broadcast::SelectionChanged);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    return opposite;
}
