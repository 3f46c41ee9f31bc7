/*
 * Carries out three undoable steps on a container that distorts its children: wrapping the
 * selection, taking one container apart, and changing its style. InnerDo and InnerUndo pick the
 * step by m_mode, and each do method keeps in members what its undo needs. Those members also tell
 * a first do from a redo: once a step has its container, later passes work on that same object.
 * CCmdPerspective reuses these steps and replaces the virtual hooks that create, recognise, style
 * and restore the container.
 */
#include "blends/CmdEnvelope.h"

#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "commands/CmdFillContainer.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ObjectPosition.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DEnvelope.h"

namespace {

constexpr unsigned kEnvelopeText = 724;
constexpr unsigned kRemoveEnvelopeText = 779;
constexpr unsigned kPerspectiveText = 1128;

// The current layer of the spread, or fallback when the spread has none.
CLayer* currentLayerOr(CVantilDoc* document, int spreadIndex, CLayer* fallback)
{
    // With no document there is no spread either, and both nulls end at the fallback.
    const CPtr<CSpread> spread = document ? document->GetSpread(spreadIndex) : nullptr;
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    return layer ? layer : fallback;
}

} // namespace

CCmdEnvelope::CCmdEnvelope(CVantilDoc* document, int mode, int style)
    : m_document(document), m_mode(mode), m_style(style)
{
    SetQuiet(true);
}

// CRefCount is a virtual base, so this constructor has to build it; it is built afresh, and the
// copy does not take over the count of the original. The container, the filling and the recorded
// place stay empty, which makes the next InnerDo of the copy a first do.
CCmdEnvelope::CCmdEnvelope(const CCmdEnvelope& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_document(other.m_document), m_mode(other.m_mode),
      m_style(other.m_style)
{
}

CCmdEnvelope::~CCmdEnvelope() = default;

QString CCmdEnvelope::GetDescription(int) const
{
    return LoadResString(m_mode == Remove ? kRemoveEnvelopeText : kEnvelopeText);
}

bool CCmdEnvelope::CanRepeat(IOCCmdTarget*) const { return false; }
CPtr<OCCmd> CCmdEnvelope::Clone() const { return MakePtr<CCmdEnvelope>(*this); }

CPtr<CEnvelopeDo> CCmdEnvelope::GetSingleEnvelope(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    // The count of exactly one, checked above, is what makes front() valid. An object of another
    // class gives null through the cast.
    return CPtr<CEnvelopeDo>(dynamic_cast<CEnvelopeDo*>(selection->GetObjects().front().get()));
}

CPtr<CContainerDo> CCmdEnvelope::CreateContainer() const
{
    return MakePtr<CEnvelopeDo>();
}

CPtr<CContainerDo> CCmdEnvelope::GetSingleContainer(const CSelection* selection) const
{
    return GetSingleEnvelope(selection);
}

// A style number with no entry in the preset table returns false before anything is touched; apply
// and restyle both rely on that.
bool CCmdEnvelope::ApplyStyle(CContainerDo& container, int style) const
{
    auto* envelope = dynamic_cast<CEnvelopeDo*>(&container);
    const O2DEnvelope* preset = O2DGetDefaultEnvelopeStyles().GetAt(style);
    if (!envelope || !preset)
        return false;
    // SetEnvelope resets the style number to 1, so SetStyle has to come after it. In the other
    // order a preset 5 would be stored as 1.
    envelope->SetEnvelope(*preset);
    envelope->SetStyle(style);
    return true;
}

// The returned function holds a counted pointer to the envelope and its own copies of curve and
// style, so later edits do not reach them. It goes through RestoreEnvelope because SetEnvelope
// would fit the curve to the children again and lose the kept placement.
std::function<void()> CCmdEnvelope::KeepStyle(CContainerDo& container) const
{
    const CPtr<CEnvelopeDo> envelope(dynamic_cast<CEnvelopeDo*>(&container));
    if (!envelope)
        return {};
    // The envelope as it is, edited curve and placement included.
    return [envelope, kept = envelope->GetEnvelope(), style = envelope->GetStyle()] {
        envelope->RestoreEnvelope(kept, style);
    };
}

void CCmdEnvelope::MoveChildPlacement(CContainerDo& container, CBaseDo& child, bool leaving) const
{
    auto* envelope = dynamic_cast<CEnvelopeDo*>(&container);
    if (!envelope)
        return;
    if (leaving)
        envelope->HandOverPlacement(child);
    else
        envelope->TakeBackPlacement(child);
}

// A first do reads the selection; a redo finds m_fill or m_container already set and repeats the
// step on the same container. A mode outside the three does nothing.
void CCmdEnvelope::InnerDo(CSelection& selection)
{
    if (!m_document)
        return;
    switch (m_mode) {
    case Apply:
        apply(selection);
        break;
    case Remove:
        remove(selection);
        break;
    case Restyle:
        restyle(selection);
        break;
    default:
        break;
    }
}

// The selection passed in is not used: the undo methods work from the kept members and the
// document's own selection.
void CCmdEnvelope::InnerUndo(CSelection&)
{
    if (!m_document)
        return;
    switch (m_mode) {
    case Apply:
        unapply();
        break;
    case Remove:
        unremove();
        break;
    case Restyle:
        unrestyle();
        break;
    default:
        break;
    }
}

// ---- Apply ----

void CCmdEnvelope::apply(CSelection& selection)
{
    // m_fill is set only once a container has been accepted, so it marks the redo: container,
    // objects and style are then already there.
    const bool first = !m_fill;
    if (first) {
        m_container = CreateContainer();
        int accepted = 0;
        // The container is asked before anything moves. Two connectors alone give 0 for an
        // envelope, and the step ends with m_container null again; a connector and a curve give 1,
        // and the step goes on.
        for (const CPtr<CBaseDo>& object : selection.GetObjects())
            accepted += object && m_container->CanAdd(object.get()) ? 1 : 0;
        if (accepted == 0) {
            m_container = nullptr;
            return;
        }
        // Only a single object has one animation ID that the container can take over. Here
        // accepted is above 0, so that one object is not null.
        if (selection.GetCount() == 1)
            m_container->SetAnimationID(selection.GetObjects().front()->GetAnimationID());
        m_fill = MakePtr<CCmdFillContainer>(m_container, m_document);
    }
    // The objects go in before the style is set, because an envelope is fitted to the box of its
    // children and an empty one has no box to fit.
    m_fill->InnerDo(selection);
    if (first && m_container->GetCount() > 0 && !ApplyStyle(*m_container, m_style))
        ApplyStyle(*m_container, 0);
    // The style reshapes the container after it was selected: it is measured again and the selection is told
    // once more, so that the frame drawn around it is the styled one, not the flat box it was made from.
    m_container->UpdateCachedGeometry();
    selection.MarkChanged(false);
    CSelection* current = m_document->GetSelection();
    // The passed selection was marked just above, so the document's selection needs a turn of its
    // own only when it is a different object that holds the container.
    if (!current || current == &selection || !current->Contains(m_container.get()))
        return;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    current->MarkChanged(false);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

void CCmdEnvelope::unapply()
{
    // Both are null when the do found nothing it could wrap, and then there is nothing to undo.
    if (!m_fill || !m_container)
        return;
    // Children leave as they came: the envelope has been put back where it was when they were wrapped.
    m_fill->InnerUndo(*m_document->GetSelection());
}

// ---- Remove ----

void CCmdEnvelope::remove(CSelection& selection)
{
    // The selection is read only the first time. A redo takes apart the same container, which
    // unremove has put back.
    if (!m_container) {
        m_container = GetSingleContainer(&selection);
        if (!m_container)
            return;
    }
    const CPtr<CBaseDo> envelope(m_container.get());
    // A container with neither a layer nor a parent sits nowhere, so there is no place to record.
    if (!envelope->GetLayerLink() && !envelope->HasParent())
        return;
    const int spreadIndex = selection.GetSpreadIndex();
    CSelection leaving(m_document, envelope);
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    // The place must be recorded while the container still sits in it; unremove restores from this
    // record.
    m_place = RecordPlace(envelope);
    TakeOutOfPlace(envelope);
    // The list is copied before the loop empties the container. It holds the children while they
    // belong to nothing and gives unremove their order.
    m_children = m_container->GetObjects();
    while (m_container->GetCount() > 0)
        m_container->RemoveChildAt(0);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);

    // The children go on top of the spread's current layer, in their order. Inside a group being edited they
    // take the envelope's place in that group, so the group keeps them.
    const CPtr<CBaseDo> parent = m_place->GetParent();
    CLayer* layer = currentLayerOr(m_document, spreadIndex, m_place->GetLayer());
    // A negative index counts as 0. With index 2 and three children, the loop inserts at 2, 3 and
    // 4, each limited to the number of objects the parent holds at that moment.
    const int index = std::max(m_place->GetIndex(), 0);
    CSelection* current = m_document->GetSelection();
    current->RemoveAll();
    for (size_t i = 0; i < m_children.size(); ++i) {
        const CPtr<CBaseDo>& child = m_children[i];
        // The child takes on the container's placement before it joins its new owner; otherwise it
        // would appear where it stood before the container was moved.
        MoveChildPlacement(*m_container, *child, true);
        if (parent) {
            const CPtr<CContainerDo> owner = parent->AsContainer();
            owner->InsertChildAt(child, std::min(index + int(i), owner->GetCount()));
            child->SetOwners(parent->GetHost(), parent.get());
        } else if (layer) {
            layer->AddObject(child);
        }
        // The document's selection was emptied above and now collects the freed children, so that
        // they end up selected.
        current->AddObjectOnSpread(child, spreadIndex);
    }
    // The parent is told once, after the last child is in, and not for each insertion.
    if (parent)
        parent->AsContainer()->ChildrenChanged();
    m_document->BroadcastHint(Broadcast::ObjectsAdded);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

void CCmdEnvelope::unremove()
{
    // m_place is null if the removal stopped early, so nothing is rebuilt.
    if (!m_container || !m_place)
        return;
    CSelection* current = m_document->GetSelection();
    // The spread index is read before the selection is emptied, as it is needed again to select
    // the container.
    const int spreadIndex = current->GetSpreadIndex();
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, current);
    current->RemoveAll();
    for (const CPtr<CBaseDo>& child : m_children) {
        // Each child leaves its present owner first, then gives the placement back, and is added
        // at the end of the container. Walking m_children from the front this way gives the old
        // order again.
        TakeOutOfPlace(child);
        MoveChildPlacement(*m_container, *child, false);
        m_container->InsertChildAt(child, m_container->GetCount());
    }
    m_document->BroadcastHint(Broadcast::ObjectsRemoved);
    // The container returns to its place only after it holds its children again.
    m_place->Restore(false);
    m_container->RelinkChildren();
    // The children came back through InsertChildAt, so geometry cached from the time the container
    // was empty must go.
    m_container->InvalidateCachedGeometry();
    current->AddObjectOnSpread(CPtr<CBaseDo>(m_container.get()), spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

// ---- Restyle ----

void CCmdEnvelope::restyle(CSelection& selection)
{
    if (!m_container)
        m_container = GetSingleContainer(&selection);
    if (!m_container)
        return;
    CSelection editing(m_document, CPtr<CBaseDo>(m_container.get()));
    m_document->BroadcastHint(Broadcast::ObjectsEditing, &editing);
    // The present style has to be captured before ApplyStyle overwrites it.
    std::function<void()> restore = KeepStyle(*m_container);
    // The restore function is kept only if the style was applied. For a style that does not exist
    // nothing changed, and on a first do unrestyle then finds no function and returns.
    if (ApplyStyle(*m_container, m_style))
        m_restorePreviousStyle = std::move(restore);
    m_document->BroadcastHint(Broadcast::ObjectsEdited, &editing);
}

void CCmdEnvelope::unrestyle()
{
    if (!m_container || !m_restorePreviousStyle)
        return;
    CSelection editing(m_document, CPtr<CBaseDo>(m_container.get()));
    m_document->BroadcastHint(Broadcast::ObjectsEditing, &editing);
    m_restorePreviousStyle();
    m_document->BroadcastHint(Broadcast::ObjectsEdited, &editing);
}

// ---- Perspective ----

CCmdPerspective::CCmdPerspective(CVantilDoc* document, int mode, int style) : CCmdEnvelope(document, mode, style) {}

// The implicit copy constructor runs the one of CCmdEnvelope, so only document, mode and style are
// carried over here too.
CPtr<OCCmd> CCmdPerspective::Clone() const { return MakePtr<CCmdPerspective>(*this); }

QString CCmdPerspective::GetDescription(int) const
{
    return LoadResString(kPerspectiveText);
}

CPtr<CRotate3dDo> CCmdPerspective::GetSingleRotate3d(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return CPtr<CRotate3dDo>(dynamic_cast<CRotate3dDo*>(selection->GetObjects().front().get()));
}

CPtr<CContainerDo> CCmdPerspective::CreateContainer() const
{
    return MakePtr<CRotate3dDo>();
}

CPtr<CContainerDo> CCmdPerspective::GetSingleContainer(const CSelection* selection) const
{
    return GetSingleRotate3d(selection);
}

// Valid styles run from 0 to kPresetCount - 1. For any other, apply falls back to preset 0 and
// restyle leaves the container as it is.
bool CCmdPerspective::ApplyStyle(CContainerDo& container, int style) const
{
    auto* perspective = dynamic_cast<CRotate3dDo*>(&container);
    if (!perspective || style < 0 || style >= CRotate3dDo::kPresetCount)
        return false;
    perspective->ApplyPreset(style);
    return true;
}

std::function<void()> CCmdPerspective::KeepStyle(CContainerDo& container) const
{
    const CPtr<CRotate3dDo> perspective(dynamic_cast<CRotate3dDo*>(&container));
    if (!perspective)
        return {};
    // The angles, the amount and the style number are captured together, since Restore sets all
    // three.
    return [perspective, angles = perspective->GetAngles(), amount = perspective->GetPersp(),
            style = perspective->GetPerspectiveStyle()] { perspective->Restore(angles, amount, style); };
}

void CCmdPerspective::MoveChildPlacement(CContainerDo&, CBaseDo&, bool) const
{
    // The children of a perspective stay where they are: only their drawing is turned.
}
