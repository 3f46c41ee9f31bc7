/*
 * Replaces the selected objects with the curves they convert to and can exchange the two sets
 * again and again. The first performance converts; later ones only move objects, since undo stores
 * the curves with their placements and redo puts them back. After a do m_sources is filled and
 * m_converted empty, after an undo the reverse, and InnerDo uses this to choose its path. Undo and
 * redo take out whatever the passed selection holds, so it must hold the command's objects.
 */
#include "commands/CmdConvertToCurves.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <algorithm>
#include <functional>

namespace {

// One request shared by all commands of this class, created on first use and empty until
// SetCleanCurvesRequest fills it.
std::function<void()>& cleanCurvesRequest()
{
    static std::function<void()> request;
    return request;
}

constexpr unsigned kConvertToCurvesText = 487;   // "Convert to Curves"

using Placement = CCmdConvertToCurves::Placement;

// The place has to be read while the object is still in the tree. An object in a container keeps
// that container as parent, and its index is then its place among the container's children.
Placement PlacementOf(const CPtr<CBaseDo>& object)
{
    Placement placement;
    placement.object = object;
    placement.layer = object->GetLayerLink();
    if (const CPtr<CBaseDo> parent = object->GetParent())
        placement.parent = parent->AsContainer();
    placement.index = object->GetZOrder();
    return placement;
}

// By layer, then by stacking index: inserting in this order puts each object back at its own index.
void SortPlacements(CCmdConvertToCurves::PlacementList& placements)
{
    // If 0, 1 and 2 were all taken from one layer, inserting 2 first would clamp it to 0, and 1
    // would then land above it. Ascending order avoids this.
    std::stable_sort(placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
        if (a.layer != b.layer)
            return std::less<const CLayer*>()(a.layer, b.layer);
        return a.index < b.index;
    });
}

CCmdConvertToCurves::PlacementList PlacementsOf(const CSelection& selection)
{
    CCmdConvertToCurves::PlacementList placements;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            placements.push_back(PlacementOf(object));
    }
    SortPlacements(placements);
    return placements;
}

bool IsLockedOrEmpty(const CSelection& selection) { return selection.IsEmpty() || selection.HasLockedObject(); }

} // namespace

// Quiet from the start, so CanApplyTo uses the base class's test unless quiet is switched off.
CCmdConvertToCurves::CCmdConvertToCurves() { SetQuiet(true); }

CCmdConvertToCurves::CCmdConvertToCurves(const CCmdConvertToCurves& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_sources(other.m_sources), m_converted(other.m_converted)
{
}

CCmdConvertToCurves::~CCmdConvertToCurves() = default;

QString CCmdConvertToCurves::GetDescription(int) const { return LoadResString(kConvertToCurvesText); }
bool CCmdConvertToCurves::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdConvertToCurves::Clone() const { return MakePtr<CCmdConvertToCurves>(*this); }

bool CCmdConvertToCurves::CanApplyTo(const CSelection* selection) const
{
    if (IsQuiet())
        return CCmdSelection::CanApplyTo(selection);
    if (!selection)
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        // Outside quiet mode each object gets a trial conversion whose result is thrown away. The
        // first one whose leading result is a curve object with at least one curve settles the
        // answer.
        DrawObjectList scratch;
        object->ConvertToCurves(scratch);
        const auto* curves = scratch.empty() ? nullptr : dynamic_cast<const CPolyCurveDo*>(scratch.front().get());
        if (curves && curves->GetCurveCount() > 0)
            return true;
    }
    return false;
}

void CCmdConvertToCurves::SetCleanCurvesRequest(std::function<void()> request)
{
    cleanCurvesRequest() = std::move(request);
}

void CCmdConvertToCurves::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    // A selection with a single locked object is left untouched as a whole.
    if (!OC_VERIFY(document) || IsLockedOrEmpty(selection))
        return;
    if (m_converted.empty())
        firstConversion(selection);
    else
        redo(selection);
}

// Converts the objects one at a time, putting the curves in at the source's index before the
// source is removed, so that they take over its place in the stacking order.
void CCmdConvertToCurves::firstConversion(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(m_sources.empty()))
        return;
    document->BroadcastHint(Broadcast::ObjectsRemoving);
    document->BroadcastHint(Broadcast::SelectionChanging);
    // The list and the spread index are copied because the selection is emptied next.
    const CSelection::ObjectList sources = selection.GetObjects();
    const int spreadIndex = selection.GetSpreadIndex();
    selection.RemoveAll();
    for (const CPtr<CBaseDo>& object : sources) {
        if (object)
            m_sources.push_back(PlacementOf(object));
    }
    SortPlacements(m_sources);

    DrawObjectList converted;
    for (const CPtr<CBaseDo>& object : sources) {
        if (!object)
            continue;
        // ConvertToCurves appends to a list shared by all sources; the entries from start on
        // belong to this object.
        const size_t start = converted.size();
        object->ConvertToCurves(converted);
        // Read now and not taken from m_sources, because earlier conversions shift what lies above
        // them. If the source at 0 became three curves, the one recorded at 1 now sits at 3.
        const int index = object->GetZOrder();
        const CPtr<CLayer> layer = object->GetLayer();
        const CPtr<CBaseDo> parentObject = object->GetParent();
        const CPtr<CContainerDo> parent = parentObject ? parentObject->AsContainer() : CPtr<CContainerDo>();
        for (size_t k = start; k < converted.size(); ++k) {
            // A source at index 2 that gives three curves has them inserted at 2, 3 and 4. That
            // pushes the source up to 5, and its removal leaves the curves in its place.
            const int at = index + static_cast<int>(k - start);
            if (parent)
                parent->InsertAt(converted[k], at, true);
            else if (layer)
                layer->InsertObject(converted[k], std::min(at, layer->GetObjectCount()), true);
        }
        if (parent) {
            parent->ChildrenChanged();
            parent->Remove(object);
            parent->ChildrenChanged();
        }
        if (layer)
            layer->ReattachObjects();
        // A child has already been taken from its container above; the document removes only
        // objects that lie directly on a layer.
        if (!parent)
            document->RemoveObject(object, spreadIndex);
    }
    selection.ReplaceAll(converted, spreadIndex);
    document->BroadcastHint(Broadcast::ObjectsAdded, &selection);
    document->BroadcastHint(Broadcast::SelectionChanged);
    showResult(selection);
    // Only the first conversion asks: a redo brings back curves that were cleaned up already.
    if (const CPreferences* preferences = CPreferences::Instance();
        preferences && preferences->GetCleanCurves() && cleanCurvesRequest())
        cleanCurvesRequest()();
}

void CCmdConvertToCurves::redo(CSelection& selection)
{
    if (!OC_VERIFY(m_sources.empty()))
        return;
    // The sources' places are read again before they are removed, ready for the next undo.
    // Clearing m_converted afterwards restores the rule that only one list is filled.
    m_sources = PlacementsOf(selection);
    removeAll(m_sources, selection);
    insertAll(m_converted, selection);
    m_converted.clear();
    showResult(selection);
}

void CCmdConvertToCurves::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!OC_VERIFY(document) || IsLockedOrEmpty(selection) || !OC_VERIFY(!m_sources.empty()))
        return;
    // The curves are recorded as they stand now, so a redo brings them back at these places.
    m_converted = PlacementsOf(selection);
    removeAll(m_converted, selection);
    insertAll(m_sources, selection);
    m_sources.clear();
    showResult(selection);
}

// Has to be followed by insertAll: the SelectionChanging hint sent at the end here is matched by
// the SelectionChanged hint there.
void CCmdConvertToCurves::removeAll(const PlacementList& placements, CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    const int spreadIndex = selection.GetSpreadIndex();
    document->BroadcastHint(Broadcast::ObjectsRemoving, &selection);
    for (const Placement& placement : placements) {
        if (placement.parent) {
            placement.parent->Remove(placement.object);
            placement.parent->ChildrenChanged();
        } else {
            document->RemoveObject(placement.object, spreadIndex);
        }
    }
    document->BroadcastHint(Broadcast::ObjectsRemoved, &selection);
    document->BroadcastHint(Broadcast::SelectionChanging);
}

void CCmdConvertToCurves::insertAll(const PlacementList& placements, CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    const int spreadIndex = selection.GetSpreadIndex();
    CSelection::ObjectList inserted;
    // Relies on the ascending order made by SortPlacements. The limits on the index cover a
    // container or layer that holds fewer objects than when the place was recorded.
    for (const Placement& placement : placements) {
        if (placement.parent) {
            placement.parent->InsertAt(placement.object, std::min(placement.index, placement.parent->GetCount()), true);
            placement.parent->ChildrenChanged();
        } else if (placement.layer) {
            placement.layer->InsertObject(placement.object,
                                          std::clamp(placement.index, 0, placement.layer->GetObjectCount()), true);
        } else {
            // An object recorded with neither container nor layer has nowhere to go, and it is
            // left out of the new selection too.
            continue;
        }
        inserted.push_back(placement.object);
    }
    selection.ReplaceAll(inserted, spreadIndex);
    document->BroadcastHint(Broadcast::ObjectsAdded, &selection);
    document->BroadcastHint(Broadcast::SelectionChanged);
}

// The document's selection shows the command's objects when the command worked on it, and after undo and redo.
void CCmdConvertToCurves::showResult(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    CSelection* current = document ? document->GetSelection() : nullptr;
    // Nothing to copy when the command worked on the document's selection itself. A first
    // performance on some other selection leaves the user's selection alone.
    if (!current || current == &selection || (GetMode() == Doing && !TargetWasCurrent()))
        return;
    current->CopyFrom(selection);
}
