/*
 * Turns clicks, marquees, lassos and next-object steps into a new selection for the view. The
 * click, marquee and lasso paths work on a copy of the current selection and hand it over through
 * OnSelectionChanged inside a CDocChangeScope, so the live selection is not edited in place. A
 * marquee or lasso too small to count as a drag falls back to SelectAtPoint. Stepping picks one
 * object and selects it through the view, with SelectNextSibling taking over when the selection
 * holds an object inside a container. No state is kept between calls; tool and view supply it.
 */
#include "tools/ClickSelect.h"

#include "document/Layer.h"
#include "document/WebLayer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DBOPolyIntersection.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "tools/BaseMt.h"
#include "view/DocChangeScope.h"
#include "view/SelectAllVisitor.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

bool clickSelectAltDown()
{
    // The high bit of GetKeyState tells that the key is down; the low bit is its toggle state and
    // must be masked off.
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// Hands the new selection to the view inside one change scope.
void applyClickSelection(CVantilView& view, CSelection& next)
{
    CDocChangeScope scope(view.GetDocument());
    view.OnSelectionChanged(&next);
}

// True only for the object that the porthole names as its content; frame is written in that case
// alone, so callers must test the result before using it.
bool isContentOfFrame(const CPtr<CBaseDo>& object, CPtr<CBaseDo>& frame)
{
    const CPtr<CBaseDo> parent = object ? object->GetParent() : nullptr;
    auto* porthole = dynamic_cast<CPortholeDo*>(parent.get());
    if (!porthole || porthole->GetContent() != object)
        return false;
    frame = parent;
    return true;
}

// The candidate lies inside the lasso, or (crossing allowed) meets it.
bool meetsLasso(CBaseDo& object, const O2DArrayPoint& lasso, bool crossingTakes, int tolerance)
{
    O2DPolyPolyCurve outline;
    object.GetOutline(outline, true);
    O2DOutline flat;
    // Curves are flattened to polygons first, because the intersection test works on straight
    // edges; tolerance sets how far the polygons may stray from the curve.
    outline.ExpandAdaptive(flat, tolerance);
    // Stays false when the outline has no polygon with points, so an object without a shape is not
    // taken.
    bool any = false;
    for (int i = 0; i < flat.GetSize(); ++i) {
        const O2DPolyPolygon& polygons = flat.GetAt(i);
        for (int j = 0; j < polygons.GetPolyCount(); ++j) {
            const O2DArrayPoint polygon = polygons.GetPolyAt(j);
            if (polygon.IsEmpty())
                continue;
            any = true;
            int containment = 0;
            // One failing polygon rejects the whole object: with crossing off, an object of two
            // shapes, one inside the lasso and one cut by it, is left out. Where the edges do not
            // meet, only a containment of 1 passes.
            if (O2DBOPolyIntersection::DoesIntersect(polygon, lasso, containment)) {
                if (!crossingTakes)
                    return false;
            } else if (containment != 1) {
                return false;
            }
        }
    }
    return any;
}

} // namespace

bool CClickSelect::SelectAtPoint(CBaseMt& tool, UINT flags, const CPoint& point)
{
    CVantilView* view = tool.GetView();
    CSelection* current = tool.GetSelection();
    if (!view || !current)
        return false;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, point, (flags & MK_CONTROL) != 0);
    // Edits go to this copy so that it can be compared with the untouched current selection
    // further down.
    CSelection next(*current);
    const bool shift = (flags & MK_SHIFT) != 0;
    if (!hits.empty()) {
        CPtr<CBaseDo> pick = hits.front();
        // Alt walks down through the stack under the point, wrapping round to the top.
        if (clickSelectAltDown() && hits.size() >= 2 && current->GetCount() == 1) {
            const auto found = std::find(hits.begin(), hits.end(), current->GetObjects().front());
            if (found != hits.end() && found + 1 != hits.end())
                pick = *(found + 1);
        }
        if (shift) {
            if (next.Contains(pick.get())) {
                // Shift on a selected object takes it out again, so two Shift clicks cancel out.
                next.Remove(pick);
            } else if (dynamic_cast<CContainerDo*>(pick.get()) && !next.IsEmpty()) {
                // Adding a container drops the selected objects that have a parent, so inner
                // objects and the container are not selected together. They are gathered first,
                // because removing them inside the loop would change the list being walked.
                std::vector<CPtr<CBaseDo>> inside;
                for (const CPtr<CBaseDo>& object : next.GetObjects()) {
                    if (object && object->GetParent())
                        inside.push_back(object);
                }
                for (const CPtr<CBaseDo>& object : inside)
                    next.Remove(object);
                if (inside.empty())
                    next.AddObjectOnSpread(pick, spread);
                else
                    next.Add(pick);
            } else {
                CPtr<CBaseDo> ancestor = pick->GetParent();
                // Climbs to the nearest selected ancestor; a null result means that none of the
                // parents is selected.
                while (ancestor && !next.Contains(ancestor.get()))
                    ancestor = ancestor->GetParent();
                if (ancestor) {
                    // Shift-clicking a child of a selected group keeps the group's other children.
                    next.Remove(ancestor);
                    if (auto* container = dynamic_cast<CContainerDo*>(ancestor.get())) {
                        // With a group of A, B and C selected, a Shift click on B removes the
                        // group and adds A and C.
                        for (int i = 0; i < container->GetCount(); ++i) {
                            const CPtr<CBaseDo> child = container->GetChild(i);
                            if (child && child != pick)
                                next.Add(child);
                        }
                    }
                } else {
                    next.AddObjectOnSpread(pick, spread);
                }
            }
        } else {
            next.SelectOnlyOnSpread(pick, spread);
        }
    } else if (!shift) {
        next.RemoveAll();
    }
    // Among several selected objects a frame's content stands for its frame.
    bool replacedContent = false;
    // A content object selected alone is left as it is, so it can still be worked on inside its
    // frame.
    if (next.GetCount() > 1) {
        // A copy of the list, since the loop removes and adds entries in next.
        const std::vector<CPtr<CBaseDo>> objects = next.GetObjects();
        for (const CPtr<CBaseDo>& object : objects) {
            CPtr<CBaseDo> frame;
            if (!isContentOfFrame(object, frame))
                continue;
            next.Remove(object);
            // The frame may already be selected along with its content; the check avoids adding it
            // twice.
            if (!next.Contains(frame.get()))
                next.Add(frame);
            replacedContent = true;
        }
    }
    // A click that leaves the selection as it was sends no change and does not refresh the
    // feedback.
    if (!next.IsSameAs(*current)) {
        {
            // The inner block ends the change scope before AfterClickSelect runs.
            CDocChangeScope scope(view->GetDocument());
            view->OnSelectionChanged(&next);
            // The tool is asked for again because the selection change may have switched it, so
            // the argument need not be the current one any more.
            if (CBaseMt* currentTool = AsBaseMt(view->GetMouseTool()))
                currentTool->OnClickSelected(flags, point);
        }
        tool.AfterClickSelect();
        if (CBaseMt* currentTool = AsBaseMt(view->GetMouseTool())) {
            int feedback = MouseFeedback::None;
            currentTool->HitTest(flags, point, feedback);
        }
        view->UpdateMouseFeedback(MouseFeedback::Everything);
    }
    // Stands outside the comparison above, so the select tool is also set when swapping content
    // for its frame led back to the same selection.
    if (replacedContent)
        view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    // Tells whether something lay under the point, not whether the selection changed.
    return !hits.empty();
}

void CClickSelect::MarqueeSelect(CBaseMt& tool, UINT flags)
{
    CVantilView* view = tool.GetView();
    CSelection* current = tool.GetSelection();
    if (!view || !current)
        return;
    CRect rect;
    tool.GetDragRectTile(rect);
    // A press with a slight slip of the hand counts as a click at the point where the drag ended.
    if (tool.IsTooSmallOnScreen(rect)) {
        SelectAtPoint(tool, flags, tool.GetDragCurrent());
        return;
    }
    // Ctrl without Alt sets touching, and the hit test gets its opposite.
    const bool touching = (flags & MK_CONTROL) && !clickSelectAltDown();
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestRect(spread, hits, rect, false, !touching, false, false);
    if (current->IsEmpty() && hits.empty())
        return;
    CSelection next(*current);
    // Shift toggles each hit on its own: with A and B selected and a marquee over B and C, the
    // result is A and C.
    if (flags & MK_SHIFT) {
        if (hits.empty())
            return;
        for (const CPtr<CBaseDo>& hit : hits) {
            if (next.Contains(hit.get()))
                next.Remove(hit);
            else
                next.AddObjectOnSpread(hit, spread);
        }
    } else {
        // An empty hit list gets here only when something was selected; replacing with nothing
        // then clears it.
        next.ReplaceAll(hits, spread);
    }
    applyClickSelection(*view, next);
}

void CClickSelect::LassoSelect(CBaseMt& tool, UINT flags)
{
    CVantilView* view = tool.GetView();
    const O2DArrayPoint& points = tool.GetLassoScreenPoints();
    CRect dragRect;
    tool.GetDragRectTile(dragRect);
    // Fewer than three points enclose no area, so such a stroke is handled as a click.
    if (points.GetSize() < 3 || tool.IsTooSmallOnScreen(points.GetBBox())) {
        SelectAtPoint(tool, flags, tool.GetDragCurrent());
        return;
    }
    CSelection* current = tool.GetSelection();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!OC_VERIFY(view && current && spread))
        return;
    const int spreadIndex = view->GetCurrentSpreadIndex();
    O2DArrayPoint lasso = points;
    // The outline is closed by repeating its first point, unless it already ends there. This is
    // done on a copy, as the tool's own points are held by const reference.
    if (lasso.GetAt(0) != lasso.GetAt(lasso.GetSize() - 1))
        lasso.Add(lasso.GetAt(0));
    // Tile coordinates become spread coordinates before the box is taken and any object is tested,
    // so both sides of each test share one system.
    view->GetTileToSpreadTransform(spreadIndex, false).ApplyTo(lasso);
    const CRect lassoBox = lasso.GetBBox();

    CSelectAllVisitor candidates;
    candidates.SetScope(view->GetSoloScope());
    // With editing of all layers on, the whole spread is searched, otherwise the current layer;
    // without a current layer there are no candidates.
    if (CPreferences::Instance()->IsEditAllLayers())
        candidates.VisitSpread(spread.get());
    else if (CLayer* layer = spread->GetCurrentLayer())
        candidates.VisitLayer(layer);
    const bool crossingTakes = (flags & MK_CONTROL) != 0;
    // At least 1, so that the flattening tolerance cannot become zero at a scale where a pixel is
    // less than one unit.
    const int tolerance = std::max(tool.PixelsToTile(1), 1);
    std::vector<CPtr<CBaseDo>> taken;
    for (const CPtr<CBaseDo>& object : candidates.GetObjects()) {
        if (!object)
            continue;
        // Has to come before GetBounds, so that the bounds are not read from an outdated cache.
        object->UpdateCachedGeometry();
        CRect bounds = object->GetBounds();
        // A straight horizontal or vertical line has bounds without height or width, and its
        // overlap with the lasso box would count as empty. With top and bottom both at 50, bottom
        // becomes 51 and the line goes on to the exact test.
        const CRect grownBounds(bounds.left, bounds.top, std::max(bounds.right, bounds.left + 1),
                                std::max(bounds.bottom, bounds.top + 1));
        if (IntersectionOf(grownBounds, lassoBox).IsRectEmpty())
            continue;
        if (meetsLasso(*object, lasso, crossingTakes, tolerance))
            taken.push_back(object);
    }
    // Shift keeps what is in just one of the two sets: with A and B selected and B and C in the
    // lasso, taken ends up as C and A.
    if (flags & MK_SHIFT) {
        for (const CPtr<CBaseDo>& object : current->GetObjects()) {
            const auto found = std::find(taken.begin(), taken.end(), object);
            if (found != taken.end())
                taken.erase(found);
            else
                taken.push_back(object);
        }
    }
    CSelection next(*current);
    next.RemoveAll();
    for (const CPtr<CBaseDo>& object : taken)
        next.AddObjectOnSpread(object, spreadIndex);
    applyClickSelection(*view, next);
}

void CClickSelect::SelectNextObject(CBaseMt& tool, bool backwards)
{
    CVantilView* view = tool.GetView();
    CSelection* selection = tool.GetSelection();
    if (!view || !selection)
        return;
    if (selection->HasObjectInContainer()) {
        SelectNextSibling(tool, backwards);
        return;
    }
    int spreadIndex = view->GetCurrentSpreadIndex();
    CVantilDoc* document = view->GetDocument();
    // The spread of the selected objects wins over the one in view.
    if (!selection->IsEmpty())
        spreadIndex = selection->GetSpreadIndex();
    const CPtr<CSpread> spread = document ? document->GetSpread(spreadIndex) : nullptr;
    if (!spread)
        return;
    const int layerCount = spread->GetLayerCount();
    // -1 stands for the web layer.
    auto layerAt = [&](int index) -> CLayer* {
        if (index == -1)
            return spread->GetWebLayer().get();
        return index >= 0 && index < layerCount ? spread->GetLayer(index).get() : nullptr;
    };
    // With nothing selected the start lies one step outside the range: forward the first layer
    // tried is 0, backward it is layerCount - 1. The object index of -10 stays negative after a
    // step, which forces the layer search below.
    int layerIndex = backwards ? layerCount : -1;
    int objectIndex = -10;
    CLayer* layer = nullptr;
    if (!selection->IsEmpty()) {
        // Sorted as a copy, so the real selection keeps its order. Going backwards starts from the
        // last object in depth order, going forwards from the first.
        CSelection sorted(*selection);
        sorted.SortObjects(CSelection::SortDepth, false);
        const CPtr<CBaseDo> anchor = backwards ? sorted.GetObjects().back() : sorted.GetObjects().front();
        layerIndex = spread->GetLayerIndexOfObject(anchor);
        layer = layerAt(layerIndex);
        if (layer) {
            const auto& objects = layer->GetObjects();
            objectIndex = int(std::find(objects.begin(), objects.end(), anchor) - objects.begin());
        }
    }
    const int startLayer = layerIndex;
    const int startObject = objectIndex;
    objectIndex += backwards ? -1 : 1;
    // In a layer of five objects, a step forward from 2 gives 3 and stays there; from 4 it gives
    // 5, past the end, and the search moves to another layer.
    if (objectIndex < 0 || !layer || objectIndex >= layer->GetObjectCount()) {
        const bool allLayers = CPreferences::Instance()->IsEditAllLayers();
        const int currentLayer = spread->GetCurrentLayerIndex();
        layer = nullptr;
        // Layer numbers form a ring from -1 to layerCount - 1. With three layers and a forward
        // start in layer 1, the tries are 2, -1 and 0.
        for (int tries = 0; tries < layerCount && !layer; ++tries) {
            layerIndex += backwards ? -1 : 1;
            if (layerIndex < -1)
                layerIndex = layerCount - 1;
            else if (layerIndex >= layerCount)
                layerIndex = -1;
            CLayer* candidate = layerAt(layerIndex);
            if (!candidate)
                continue;
            const bool locked = (candidate->GetFlags() >> CLayer::kLocked) & 1u;
            if (locked && candidate->GetFrozen())
                continue;
            // Layers other than the current one and the web layer take part only when all layers
            // are being edited.
            if (!(layerIndex == currentLayer || layerIndex == -1 || allLayers))
                continue;
            if (!candidate->IsVisible() || candidate->GetObjectCount() == 0)
                continue;
            layer = candidate;
        }
        if (!layer)
            return;
        // A new layer is entered at the end it is reached from: its last object going backwards,
        // its first going forwards.
        objectIndex = backwards ? layer->GetObjectCount() - 1 : 0;
    }
    if ((layerIndex == startLayer && objectIndex == startObject) || objectIndex < 0
        || objectIndex >= layer->GetObjectCount())
        return;
    const CPtr<CBaseDo> object = layer->GetObject(objectIndex);
    // A frozen object ends the step with the selection unchanged.
    if (!object || object->IsFrozen())
        return;
    CDocChangeScope scope(document);
    view->SelectObject(object, spreadIndex, true);
}

void CClickSelect::SelectNextSibling(CBaseMt& tool, bool backwards)
{
    CVantilView* view = tool.GetView();
    CSelection* selection = tool.GetSelection();
    if (!OC_VERIFY(view && selection && !selection->IsEmpty()))
        return;
    const CPtr<CBaseDo> first = selection->GetObjects().front();
    const CPtr<CBaseDo> parent = first ? first->GetParent() : nullptr;
    auto* container = dynamic_cast<CContainerDo*>(parent.get());
    if (!OC_VERIFY(container))
        return;
    const int count = container->GetCount();
    if (count <= 1)
        return;
    int index = container->IndexOf(first.get());
    // Adding count - 1 steps back without a negative remainder: with four children, index 0 going
    // backwards gives 3 % 4 = 3, and index 3 going forwards gives 4 % 4 = 0.
    index = (index + (backwards ? count - 1 : 1)) % count;
    CDocChangeScope scope(view->GetDocument());
    view->SelectObject(container->GetChild(index), selection->GetSpreadIndex(), true);
}

std::unique_ptr<CSelection> CClickSelect::BuildTemporarySelection(CSelection* selection)
{
    if (!selection || selection->IsEmpty())
        return nullptr;
    // The caller owns the returned clone, which is in depth order; the selection passed in is not
    // reordered. Null comes back for a missing or empty one, so check before use.
    CSelection sorted(*selection);
    sorted.SortObjects(CSelection::SortDepth, false);
    return sorted.Clone();
}
