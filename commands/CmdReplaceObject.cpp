/*
 * Exchanges two objects at one place in the document tree and keeps views and selections in step.
 * Do and undo both run swap, which first trades the two members, so that m_inTree names the object
 * about to arrive and m_incoming the one about to leave. The place is read from the leaving
 * object: its parent container if it has one, otherwise its layer. With a document present, the
 * tree change is framed by removal and addition hints, and the selections are redirected between
 * them.
 */
#include "commands/CmdReplaceObject.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <algorithm>
#include <utility>

namespace {

// A selection that held the object leaving the tree holds the one arriving in its place, so that nothing goes on
// pointing at an object no longer drawn.
void SelectInPlaceOf(CSelection& selection, const CPtr<CBaseDo>& leaving, const CPtr<CBaseDo>& arriving,
                     int spreadIndex)
{
    CSelection::ObjectList objects = selection.GetObjects();
    const auto found = std::find(objects.begin(), objects.end(), leaving);
    if (found == objects.end())
        return;
    *found = arriving;
    // A negative spreadIndex means the spread could not be determined, so the selection keeps the
    // one it has.
    selection.ReplaceAll(objects, spreadIndex >= 0 ? spreadIndex : selection.GetSpreadIndex());
    selection.MarkChanged(true);
}

} // namespace

CCmdReplaceObject::CCmdReplaceObject(const CPtr<CBaseDo>& incoming, const CPtr<CBaseDo>& inTree, const QString& text)
    : m_incoming(incoming), m_inTree(inTree), m_text(text)
{
}

// A copy shares the two objects with the original; they are not cloned.
CCmdReplaceObject::CCmdReplaceObject(const CCmdReplaceObject& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_incoming(other.m_incoming), m_inTree(other.m_inTree),
      m_text(other.m_text)
{
}

CCmdReplaceObject::~CCmdReplaceObject() = default;

QString CCmdReplaceObject::GetDescription(int) const { return m_text; }
bool CCmdReplaceObject::CanMerge(const OCCmd*) const { return false; }
bool CCmdReplaceObject::CanClone() const { return false; }
CPtr<OCCmd> CCmdReplaceObject::Clone() const { return MakePtr<CCmdReplaceObject>(*this); }

void CCmdReplaceObject::InnerDo(CSelection& selection) { swap(selection); }
void CCmdReplaceObject::InnerUndo(CSelection& selection) { swap(selection); }

void CCmdReplaceObject::swap(CSelection& selection)
{
    // Built with incoming B and inTree A, the first do leaves m_incoming = A and m_inTree = B, so
    // B replaces A. The undo trades them again and A replaces B.
    std::swap(m_incoming, m_inTree);
    // The object leaving the tree is now the one to put in next time.
    const CPtr<CBaseDo>& leaving = m_incoming;
    const CPtr<CBaseDo>& arriving = m_inTree;
    if (!OC_VERIFY(leaving && arriving))
        return;
    // Layer and parent are read before the replacement, while the leaving object still has its
    // place.
    const CPtr<CLayer> layer = leaving->GetLayer();
    const CPtr<CBaseDo> parent = leaving->GetParent();
    if (!layer && !parent)
        return;
    CVantilDoc* document = selection.GetDocument();
    CSpread* spread = layer ? layer->GetSpread() : nullptr;
    const int spreadIndex = document && spread ? document->GetSpreadIndex(spread) : -1;
    // Listeners hear of the removal before the tree changes, while the leaving object can still be
    // found there.
    if (document) {
        CSelection removed(document);
        removed.AddObjectOnSpread(leaving, spreadIndex);
        document->BroadcastHint(Broadcast::ObjectsRemoving, &removed);
    }
    // The parent is tested first: a child of a container is replaced within that container, even
    // if it also reports a layer.
    if (parent) {
        const CPtr<CContainerDo> container = parent->AsContainer();
        if (!OC_VERIFY(container))
            return;
        container->Replace(leaving, arriving);
        container->ChildrenChanged();
    } else {
        layer->ReplaceObject(leaving, arriving);
        layer->ReattachObjects();
    }
    // The arriving object takes over the owners read above, either of which may be null, and drops
    // geometry cached before it had this place.
    arriving->SetOwners(layer.get(), parent.get());
    arriving->InvalidateCachedGeometry();
    if (!document)
        return;
    document->BroadcastHint(Broadcast::ObjectsRemoved);
    document->BroadcastHint(Broadcast::SelectionChanging);
    SelectInPlaceOf(selection, leaving, arriving, spreadIndex);
    // The command may run on a selection other than the document's live one, which then needs the
    // same exchange. If they are the same object it has been done already.
    if (CSelection* live = document->GetSelection(); live && live != &selection)
        SelectInPlaceOf(*live, leaving, arriving, spreadIndex);
    CSelection added(document);
    added.AddObjectOnSpread(arriving, spreadIndex);
    document->BroadcastHint(Broadcast::ObjectsAdded, &added);
    document->BroadcastHint(Broadcast::SelectionChanged);
}
