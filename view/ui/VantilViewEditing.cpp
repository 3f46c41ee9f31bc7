// The view's side of editing: solo mode, and new objects fitted to the view and inserted as one undo step.
#include "view/ui/VantilView.h"

#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/CmdGroupScope.h"
#include "document/DrawPlacement.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "view/NewObjectPlacement.h"
#include "view/ProjectionLink.h"
#include "commands/SoloModeManager.h"

namespace {

// New objects become the selection once inserted.
constexpr int kSelectNewObjects = 1;
constexpr unsigned kTargetedInsideText = 2132;   // "Targeted Inside"

// Gives the container that the children of an object live in, which need not be the object itself.
// Null comes back both for no object and for an object without a child container, so callers can
// pass a missing parent straight through.
CPtr<CBaseDo> ChildContainerObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    const CPtr<CContainerDo> container = object->GetChildContainer();
    return container ? CPtr<CBaseDo>(container.get()) : nullptr;
}

// While drawing in front of, behind or inside an object, the new object goes there.
void AdjustForInsertionAnchor(const CVantilDoc& document, const CSpread* shown, int& position,
                              CPtr<CBaseDo>& parent, CPtr<CLayer>& layer)
{
    // Position, parent and layer are changed in place, so they must already hold their defaults
    // when this runs. Without a draw placement they stay as the caller set them.
    if (const CDrawPlacement* anchor = document.GetDrawPlacement())
        anchor->AdjustInsertionTarget(position, parent, layer, shown, document.GetSelection());
}

// Drawing inside an object that holds nothing first wraps it, in one step of its own, in a picture frame that
// shows it and clips what is drawn into it; the frame then is what new objects go inside.
void WrapAnchorInside(CVantilDoc& document, CSpread* shown)
{
    CDrawPlacement* anchor = document.GetDrawPlacement();
    if (!anchor || !shown || !anchor->NeedsWrapping(shown))
        return;
    const CPtr<CBaseDo> target = anchor->GetReference();
    // Layer, parent and z-order are read while the target still has its place in the document. The
    // frame is then inserted with the same values: a target at z-order 3 is replaced by a frame at
    // 3.
    const CPtr<CLayer> layer = target->GetLayer();
    const CPtr<CBaseDo> parent = ChildContainerObject(target->GetParent());
    const int place = target->GetZOrder();
    const QString description = LoadResString(kTargetedInsideText);
    CCmdGroupScope group(&document, description);
    // A selection of its own holds just the target, so the removal acts on that one object and not
    // on what the user has selected.
    CSelection lone(&document);
    lone.AddObjectOnSpread(target, document.GetSpreadIndex(shown));
    if (!group.DoCommandOn(MakePtr<CCmdObjectRemove>(QString(), false), &lone))
        return;
    const auto frame = MakePtr<CPortholeDo>();
    // The wrapped object is the frame's shape, child 0, drawn with its own look.
    frame->SetStyle(CPortholeDo::Clipped);
    frame->SetOrder(1);
    // The target pointer has held a reference since before the removal, so the object is still
    // alive to become the frame's child.
    frame->InsertChildAt(target, 0);
    // The flag is 0 here, where submitInsert passes kSelectNewObjects: the frame is a helper and
    // is not asked to become the selection.
    auto insert = MakePtr<CCmdObjectInsert>(&document, shown, layer.get(), parent.get(), place, 0, description);
    insert->AddObject(CPtr<CBaseDo>(frame.get()));
    // The anchor moves to the frame only once the insert has succeeded. AdjustForInsertionAnchor,
    // called next by the insert methods, then works from the frame.
    if (group.DoCommand(insert))
        anchor->SetReference(CPtr<CBaseDo>(frame.get()));
}

} // namespace

CNodeScope* CVantilView::GetSoloScope() const
{
    return m_soloMode ? m_soloMode->GetSoloScope() : nullptr;
}

bool CVantilView::IsSoloModeActive() const
{
    return m_soloMode && m_soloMode->IsActive();
}

O2DLtGeneral CVantilView::GetPlaneTransform(const CPoint& at) const
{
    return ProjectionLink::PlaneTransform(m_projectionSettings, m_projectionPlane, at);
}

O2DLtGeneral CVantilView::GetPlaneTransformAt(const CRect& rect) const
{
    // The centre uses integer division: left 10 and right 21 give 15.
    return GetPlaneTransform(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

NewObjectPlacement CVantilView::newObjectPlacement(bool undoViewRotation, bool mapOntoPlane) const
{
    NewObjectPlacement placement;
    placement.plane = m_projectionPlane;
    // The callback captures this view and computes the transform when called, so the placement
    // must not outlive the view.
    placement.planeTransform = [this](const CPoint& at) { return GetPlaneTransform(at); };
    placement.spreadRotation = GetSpreadRotationTransform(true);
    placement.rotationAngle = m_rotation;
    placement.undoViewRotation = undoViewRotation;
    placement.mapOntoPlane = mapOntoPlane;
    return placement;
}

// Common end of the insert methods. One command carries the whole list onto the current spread, so
// several objects are undone together; a null document or an empty list does nothing.
void CVantilView::submitInsert(CVantilDoc* document, const std::vector<CPtr<CBaseDo>>& objects,
                               const QString& description, const CPtr<CLayer>& layer, const CPtr<CBaseDo>& parent,
                               int position)
{
    if (!document || objects.empty())
        return;
    const CPtr<CSpread> spread = GetCurrentSpread();
    auto insert = MakePtr<CCmdObjectInsert>(document, spread.get(), layer.get(), parent.get(), position,
                                            kSelectNewObjects, description);
    insert->AddObjects(objects);
    document->DoCommand(insert);
}

// The order matters: the object is fitted first, then solo mode may replace the default target,
// and the draw placement has the last word.
void CVantilView::InsertNewObject(CVantilDoc* document, const CPtr<CBaseDo>& object, const QString& description,
                                  const CPtr<CLayer>& layer, bool undoViewRotation, bool mapOntoPlane)
{
    if (!document || !object)
        return;
    PlaceNewObjects({object}, newObjectPlacement(undoViewRotation, mapOntoPlane));
    int position = -1;
    CPtr<CLayer> target = layer;
    CPtr<CBaseDo> parent = ChildContainerObject(object->GetParent());
    m_soloMode->GetInsertionTarget(position, parent, target);
    // Wrapping comes before the adjustment because it can change the object the anchor refers to.
    WrapAnchorInside(*document, GetCurrentSpread().get());
    AdjustForInsertionAnchor(*document, GetCurrentSpread().get(), position, parent, target);
    submitInsert(document, {object}, description, target, parent, position);
}

// Takes position, layer and parent from the caller and asks neither solo mode nor the draw
// placement. The parent comes back unchanged in every case, also when nothing was inserted.
CPtr<CBaseDo> CVantilView::InsertNewObjectAt(CVantilDoc* document, const CPtr<CBaseDo>& object, int position,
                                             const QString& description, const CPtr<CLayer>& layer,
                                             const CPtr<CBaseDo>& parent, bool undoViewRotation, bool mapOntoPlane)
{
    if (!document || !object)
        return parent;
    NewObjectPlacement placement = newObjectPlacement(undoViewRotation, mapOntoPlane);
    placement.planeReplacesRotation = false;
    PlaceNewObjects({object}, placement);
    submitInsert(document, {object}, description, layer, ChildContainerObject(parent), position);
    return parent;
}

void CVantilView::InsertNewObjects(CVantilDoc* document, const std::vector<CPtr<CBaseDo>>& objects,
                                   const QString& description, bool undoViewRotation, bool mapOntoPlane)
{
    if (!document || objects.empty())
        return;
    PlaceNewObjects(objects, newObjectPlacement(undoViewRotation, mapOntoPlane));
    int position = -1;
    CPtr<CLayer> layer;
    CPtr<CBaseDo> parent;
    m_soloMode->GetInsertionTarget(position, parent, layer);
    // Only a lone object follows the draw placement; a group of two or more goes where solo mode's
    // answer puts it.
    if (objects.size() == 1) {
        WrapAnchorInside(*document, GetCurrentSpread().get());
        AdjustForInsertionAnchor(*document, GetCurrentSpread().get(), position, parent, layer);
    }
    submitInsert(document, objects, description, layer, parent, position);
}
