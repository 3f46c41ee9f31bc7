// Whole-selection operations: rotation, 3-D effect switching, context commands, the run predicates, searches,
// outlines and drawing the selection on its own. None of them changes the membership.
#include "document/Selection.h"
#include "document/KeyframeUpdateHook.h"

#include "document/KeyFrameHelper.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Spread.h"
#include "render/SpreadRect.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/ObjectVisitor.h"
#include "objects/Rotation3d.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/kernel/Verify.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"
#include "render/ObjectKinds.h"
#include "render/VantilScreenRC.h"
#include "render/ViewRedrawHint.h"

#include <optional>
#include <set>

namespace {

constexpr int kGroupCommand = 32804;
constexpr int kConvertToTweened = 2401;
constexpr int kConvertToKey = 2400;
constexpr int kUpdateAttributesBackward = 2433;
constexpr int kUpdateAttributesForward = 2432;
constexpr int kUpdatePlacementBackward = 2435;
constexpr int kUpdatePlacementForward = 2434;
constexpr int kRunBackward = 2392;
constexpr int kRunForward = 2390;

// The first object below the container (depth first, in child order) with the id, or null.
CPtr<CBaseDo> FindChildById(CDoContainer& container, quint32 id)
{
    // A child's whole subtree is searched before its next sibling, so with a duplicate id a deep
    // object under an earlier child wins over a later direct child. The container itself is not
    // compared; the caller has done that before descending.
    for (int i = 0; i < container.GetCount(); ++i) {
        const CPtr<CBaseDo> child = container.GetChild(i);
        if (!child)
            continue;
        if (child->GetID() == id)
            return child;
        if (const CPtr<CContainerDo> inner = child->GetChildContainer()) {
            if (CPtr<CBaseDo> found = FindChildById(*inner, id))
                return found;
        }
    }
    return nullptr;
}

// The only picture child (a CNewBitmapDo) of a picture frame with two children, or null.
CPtr<CBaseDo> FramedPicture(CBaseDo& frame)
{
    const CPtr<CContainerDo> container = frame.GetChildContainer();
    // The child count is the test for the expected layout: a frame with one child or with three
    // gives null even when a picture is among them. With two, the loop accepts the picture at
    // either place, unlike CroppedPicture, which looks at one fixed index.
    if (!container || container->GetCount() != 2)
        return nullptr;
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (ObjectKind::Is(child.get(), ObjectKind::NewBitmap))
            return child;
    }
    return nullptr;
}

// The third child of a crop frame with exactly three children when it is a picture, or null.
CPtr<CBaseDo> CroppedPicture(CBaseDo& frame)
{
    const CPtr<CContainerDo> container = frame.GetChildContainer();
    // Count and position must both fit: a picture at index 0 or 1 is not found, and an object
    // without a child container gives null.
    if (!container || container->GetCount() != 3)
        return nullptr;
    const CPtr<CBaseDo> third = container->GetChild(2);
    return ObjectKind::Is(third.get(), ObjectKind::NewBitmap) ? third : nullptr;
}

} // namespace

// ---- Animation predicates ----

namespace {

// Every object is a tweened copy (ghost) or every one is a key object, as asked, and none is the first or the
// last object of its run (an object without a run is both). False when empty or when an object lies in a
// container.
bool AllInsideRunsAs(const CSelection& selection, bool ghosts)
{
    const CVantilDoc* document = selection.GetDocument();
    if (!document || selection.IsEmpty() || selection.HasObjectInContainer())
        return false;
    for (int i = 0; i < selection.GetCount(); ++i) {
        const CPtr<const CBaseDo> object = selection.GetChildConst(i);
        if (!object || object->IsGhost() != ghosts)
            return false;
        // Both ends are excluded, so a run needs at least three objects before one qualifies: in a
        // run over frames 4, 5 and 6 only the object on frame 5 passes, and a run of two has no
        // candidate.
        if (KeyFrameHelper::IsRunStart(*document, *object) || KeyFrameHelper::IsRunEnd(*document, *object))
            return false;
    }
    return true;
}

} // namespace

// A selection that mixes key objects and ghosts fails here and in CanConvertToKey alike, so at
// most one of the two conversions is offered at a time.
bool CSelection::CanConvertToTweened() const { return AllInsideRunsAs(*this, false); }

bool CSelection::CanConvertToKey() const { return AllInsideRunsAs(*this, true); }

namespace {

// The spread next to the selection's (step -1 or +1), or null at either end.
CSpread* NeighbourSpread(CVantilDoc* document, int index, int step)
{
    // The negative index must be caught here: a selection without a spread reports -1, and a step
    // of +1 would turn that into 0 and name the first spread as its neighbour.
    if (!document || index < 0)
        return nullptr;
    return document->GetSpread(index + step).get();
}

// Both values are demands on the whole selection. When some objects have a counterpart and others
// do not, neither is met, so neither a run nor an update is offered in that direction.
enum class Counterparts { None, All };

// Runs and updates act between neighbouring spreads: a run needs no selected object to have a counterpart (the
// same animation id) on the neighbour yet, an update needs every one to have one.
bool CounterpartsOnNeighbour(const CSelection& selection, int step, Counterparts wanted)
{
    if (selection.IsEmpty() || selection.HasObjectInContainer())
        return false;
    CSpread* neighbour = NeighbourSpread(selection.GetDocument(), selection.GetSpreadIndex(), step);
    if (!neighbour)
        return false;
    for (int i = 0; i < selection.GetCount(); ++i) {
        const CPtr<const CBaseDo> object = selection.GetChildConst(i);
        // A missing object, or one without an animation id, counts as having no counterpart: it
        // passes the check for a run and fails the one for an update.
        const quint32 id = object ? object->GetAnimationID() : CBaseDo::kNoId;
        const bool found = id != CBaseDo::kNoId && FindSpreadObjectByAnimationId(neighbour, id, true);
        // For All the right side is true, so the first object without a counterpart ends the
        // search with false; for None it is false, so the first object that has one does.
        if (found != (wanted == Counterparts::All))
            return false;
    }
    return true;
}

} // namespace

bool CSelection::CanRunBackward() const { return CounterpartsOnNeighbour(*this, -1, Counterparts::None); }

bool CSelection::CanRunForward() const { return CounterpartsOnNeighbour(*this, +1, Counterparts::None); }

bool CSelection::CanUpdateBackward() const { return CounterpartsOnNeighbour(*this, -1, Counterparts::All); }

bool CSelection::CanUpdateForward() const { return CounterpartsOnNeighbour(*this, +1, Counterparts::All); }

// ---- Operations ----

void CSelection::RotateAbout(const CPoint& centre, int angle)
{
    if (angle == 0)
        return;
    // One transform serves every object, so they turn about the shared centre and keep their
    // places relative to each other; an angle of 4500 is 45 degrees. MarkChanged is not called
    // here.
    const O2DLtGeneral rotation(centre, O2DLtRotate(angle));
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = GetChild(i);
        if (!object)
            continue;
        // A 3-D rotation container turns its projected drawing, not its flat children.
        IRotation3d* turned = AsRotation3d(object.get());
        // RotateInPlane answers whether it took over the turn. On false, as for an object without
        // a 3-D rotation, the plain transform is applied instead; doing both would turn the object
        // twice.
        if (!turned || !turned->RotateInPlane(rotation))
            object->Transform(rotation);
        // The angle is handed over separately from the matrix, whichever of the two paths was
        // taken above.
        object->RotateBy(angle);
    }
}

void CSelection::RefreshObjects(bool hide, bool openGroup)
{
    // The same rectangle is handed to every object and one redraw of it follows the loop. If it is
    // still empty then, nothing is marked or broadcast and no command group is opened.
    CRect changed;
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->Toggle3dEffects(&changed, hide ? 1 : 0);
    }
    if (changed.IsRectEmpty())
        return;
    // Stands before the document test so that a selection without a document still gets its
    // bookkeeping, although it has nobody to notify.
    ChangeBookkeeping();
    if (!m_document)
        return;
    // The optional keeps the scope alive to the end of the method, so the broadcast runs inside
    // the group. A scope declared within the if would have ended before it.
    std::optional<CCmdGroupScope> group;
    if (openGroup)
        group.emplace(m_document);
    CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(GetSpreadIndex(), changed, false));
    m_document->BroadcastHint(Broadcast::RedrawArea, &hint);
}

bool CSelection::SetOverlaySelected(bool selected)
{
    // Every object hears of it, whether or not an earlier one changed.
    bool changed = false;
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = GetChild(i);
        if (object && object->SetEmphasis(selected))
            changed = true;
    }
    return changed;
}

void CSelection::UpdateObjectSpreads(bool wholeSpreads)
{
    // A set, so that a spread shared by several selected objects is handled once; objects without
    // a spread add nothing. It is sorted by address, so the spreads are not visited in document
    // order.
    std::set<CSpread*> spreads;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (CSpread* spread = object ? object->GetSpread() : nullptr)
            spreads.insert(spread);
    }
    // Null stands for the whole spread. Otherwise each spread receives the full selection,
    // including objects that lie on other spreads.
    for (CSpread* spread : spreads)
        spread->UpdateTextWrapFor(wholeSpreads ? nullptr : &m_objects.Get(), true);
}

void CSelection::UpdateKeyframes()
{
    // The update is reached through a hook; while none is installed the call does nothing.
    const KeyframeUpdateHook::UpdateRun update = KeyframeUpdateHook::Get();
    if (!update || !m_document || !m_document->IsKeyframeAnimation())
        return;
    const int frame = GetSpreadIndex();
    std::vector<quint32> ids;
    for (int i = 0; i < GetCount(); ++i) {
        CPtr<CBaseDo> object = GetChild(i);
        if (!object || !object->GetAnimationRun())
            continue;
        // The run was tested on the selected object itself, but the id taken is that of its
        // outermost ancestor. Two selected children of one group therefore yield one id, and the
        // group is updated once.
        while (object->HasParent())
            object = object->GetParent();
        if (std::find(ids.begin(), ids.end(), object->GetID()) == ids.end())
            ids.push_back(object->GetID());
    }
    // Ids, not objects: re-tweening may replace an in-between by one of another kind.
    for (quint32 id : ids)
        update(*m_document, id, frame);
}

void CSelection::GetContextCommands(std::vector<int>& commands, std::vector<int>& extra)
{
    if (IsEmpty())
        return;
    if (m_document && m_document->IsKeyframeAnimation()) {
        // All conditions are evaluated before the first id is added, and the ids are appended in
        // table order behind whatever the caller's list already holds. Attribute and placement
        // updates share a condition, so they appear in pairs.
        const std::pair<int, bool> animation[] = {
            {kConvertToTweened, CanConvertToTweened()},     {kConvertToKey, CanConvertToKey()},
            {kUpdateAttributesBackward, CanUpdateBackward()}, {kUpdateAttributesForward, CanUpdateForward()},
            {kUpdatePlacementBackward, CanUpdateBackward()}, {kUpdatePlacementForward, CanUpdateForward()},
            {kRunBackward, CanRunBackward()},               {kRunForward, CanRunForward()},
        };
        for (const auto& [id, offered] : animation) {
            if (offered)
                commands.push_back(id);
        }
    }
    if (GetCount() == 1) {
        const CPtr<CBaseDo> object = GetChild(0);
        // A group for which HasKeyframedObject holds adds no commands of its own; the animation
        // ids collected above stay in the list.
        if (object && !(object->AsGroup() && HasKeyframedObject()))
            object->GetContextCommands(commands);
        (void)extra; // objects offer no second list yet
        return;
    }
    // Reached with two or more objects only, since empty and single selections have returned. One
    // object of an excluded kind withdraws the group command for the whole selection.
    if (!HasWebObject(true, true) && !HasKeyframedObject() && !HasStateObject() && !HasGuideOverlay()
        && !HasStencil() && CanGroupObjects())
        commands.push_back(kGroupCommand);
}

CPtr<CBaseDo> CSelection::FindObjectById(quint32 id, bool searchContainers) const
{
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (!object)
            continue;
        if (object->GetID() == id)
            return object;
        if (!searchContainers)
            continue;
        if (const CPtr<CContainerDo> container = object->GetChildContainer()) {
            if (CPtr<CBaseDo> found = FindChildById(*container, id))
                return found;
        }
    }
    return nullptr;
}

CPtr<CBaseDo> GetSelectedBitmap(const CSelection& selection)
{
    if (selection.GetCount() != 1)
        return nullptr;
    // Taken from GetObjects because GetChild on a const selection yields a handle to a const
    // object, which could not be returned here.
    const CPtr<CBaseDo> object = selection.GetObjects().front();
    if (!object)
        return nullptr;
    if (ObjectKind::Is(object.get(), ObjectKind::NewBitmap))
        return object;
    if (ObjectKind::Is(object.get(), ObjectKind::ClipFrame))
        return CroppedPicture(*object);
    if (ObjectKind::Is(object.get(), ObjectKind::Porthole))
        return FramedPicture(*object);
    return nullptr;
}

void CSelection::GetBitmaps(ObjectList& bitmaps, bool includeFramed) const
{
    // Found pictures are appended; the list is neither cleared nor checked for duplicates.
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (!object)
            continue;
        if (ObjectKind::Is(object.get(), ObjectKind::NewBitmap)) {
            bitmaps.push_back(object);
            continue;
        }
        if (!includeFramed)
            continue;
        CPtr<CBaseDo> picture;
        if (ObjectKind::Is(object.get(), ObjectKind::ClipFrame))
            picture = CroppedPicture(*object);
        else if (ObjectKind::Is(object.get(), ObjectKind::Porthole))
            picture = FramedPicture(*object);
        if (picture)
            bitmaps.push_back(picture);
    }
}

// ---- Outlines ----

void CSelection::GetOutline(O2DPolyPolyCurve& outline)
{
    outline = O2DPolyPolyCurve();
    // Past the limit a single rectangle replaces the curves of all objects, and no object is asked
    // for its outline.
    if (IsOverWireBoxLimit()) {
        O2DPolyCurve box;
        box.AddRect(GetBounds());
        outline.Add(box);
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->GetOutline(outline, false);
    }
}

void CSelection::GetHotspotOutline(O2DPolyPolyCurve& outline)
{
    outline = O2DPolyPolyCurve();
    // Same limit and same box as in GetOutline, so for a very large selection the two outlines are
    // equal.
    if (IsOverWireBoxLimit()) {
        O2DPolyCurve box;
        box.AddRect(GetBounds());
        outline.Add(box);
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->GetHotSpotOutline(outline);
    }
}

void CSelection::GetUntransformedOutline(O2DPolyPolyCurve& outline)
{
    GetOutline(outline);
    // Takes the placed curves, or the box that stands for them, back through the selection's
    // transform. If that has no inverse, the outline stays as placed.
    if (const auto inverse = GetObjectTransform().GetInverse())
        inverse->ApplyTo(outline);
}

// ---- Drawing the selection alone ----

namespace {

// The pages of the view's current spread while the view is in clipped mode; none otherwise.
std::optional<CRect> ClippingPages(const IClippedModeView* view)
{
    if (!view || !view->IsClippedMode())
        return std::nullopt;
    const CSpread* spread = view->GetCurrentSpread();
    if (!spread)
        return std::nullopt;
    return spread->GetPagesRect();
}

bool Meets(const CRect& a, const CRect& b)
{
    // The comparisons are strict, so rectangles that merely share an edge do not meet: with a
    // spanning 0 to 10 and b starting at 10, the test 10 < 10 fails. An empty rectangle meets
    // nothing.
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom
           && b.top < a.bottom;
}

} // namespace

void CSelection::RenderToRC(OrvexGDI::CRenderContextStack* stack)
{
    if (!OC_VERIFY(stack))
        return;
    const auto* screen = dynamic_cast<const CVantilScreenRC*>(stack);
    const IClippedModeView* view = screen ? screen->GetView() : nullptr;
    // A value here implies a view, because ClippingPages answers nothing for null. The
    // dereferences of view below depend on that and are reached only when clipped is true.
    const std::optional<CRect> pages = ClippingPages(view);
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = GetChild(i);
        if (!object)
            continue;
        // Decided per object: one that does not overlap the pages gets no clip and is drawn in
        // full.
        const bool clipped = pages && Meets(object->GetRenderBounds(), *pages);
        const bool rotated = clipped && view->GetRotation() != 0;
        if (rotated) {
            // In a rotated view the pages are no longer upright on screen, and the upright
            // rectangle around them would let too much through. So the four corners go in as a
            // polygon, in spread coordinates, while the branch below maps its rectangle to the
            // screen itself.
            const CRect& r = *pages;
            const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
            stack->PushClipArea(corners, 4);
        } else if (clipped) {
            CRect device = *pages;
            view->GetSpreadToScreenTransform().ApplyToMaxRect(device);
            stack->PushClip(OrvexGDI::CClip(device));
        }
        object->Draw(stack);
        // Each kind of clip has its own pop, and it must come before the next object, or that
        // object would inherit this one's clip.
        if (rotated)
            stack->PopClipArea();
        else if (clipped)
            stack->PopClip();
    }
}

void CSelection::RenderToTarget(OrvexGDI::RenderTargetContext* target)
{
    if (!OC_VERIFY(target && target->GetRenderTarget()))
        return;
    OrvexGDI::IRenderTarget* renderTarget = target->GetRenderTarget().get();
    const CDrawContext* options = CDrawContext::From(target);
    const std::optional<CRect> pages = ClippingPages(options ? options->GetClippedModeView() : nullptr);
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = GetChild(i);
        if (!object)
            continue;
        // The same choice as in RenderToRC, but there is no separate case for a rotated view: the
        // pages rectangle is passed on in spread coordinates, unmapped.
        const bool clipped = pages && Meets(object->GetRenderBounds(), *pages);
        if (clipped)
            renderTarget->PushClipRect(*pages);
        // The object keeps the paper of the layer it lies on when drawn alone.
        const CPtr<CLayer> layer = object->GetLayer();
        // The texture belongs to the layer, whose handle is held until the end of the pass, after
        // the texture has been popped.
        const OrvexGDI::CFill* texture = layer ? layer->GetPaperTexture() : nullptr;
        if (texture)
            renderTarget->PushBlendTexture(texture, layer->GetPaperTextureBlendModel() != 0,
                                           layer->GetPaperTextureScale());
        object->DrawToContext(target);
        // Undone in reverse order: the texture was pushed inside the clip, so it leaves first.
        if (texture)
            renderTarget->PopBlendTexture();
        if (clipped)
            renderTarget->PopClipArea();
    }
}
