// The edit target's stencil and punch commands: Lift Stencil, the automatic lift of a moved stencil, Invert and
// the two punches.
#include "commandtargets/EditCt.h"

#include "commands/CmdDelete.h"
#include "commands/CmdEditObject.h"
#include "commands/CmdMoveObjects.h"
#include "commands/CmdReplaceObject.h"
#include "commands/SoloModeManager.h"
#include "decor/stencil/PunchCommand.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/CommandRouting.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/uicore/CmdUI.h"
#include "tools/BaseMt.h"
#include "tools/VectorManipulationToolHelper.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

namespace {

// Clips objects with a stencil, inverts stencils and punches with them. ApplyStencil gathers the
// objects above the stencil in its layer or isolated group, wraps each overlapping one in a
// picture frame built by liftFrame and swaps it in by a command, then deletes the stencil or moves
// it to the top. All of that runs inside one CCmdGroupScope, which makes it a single undo step.
// Invert and the punches each issue one command of their own. Ctrl changes both the clipping shape
// and how far a punch reaches.
std::vector<CPtr<CBaseDo>> childrenOf(CContainerDo& group)
{
    std::vector<CPtr<CBaseDo>> children;
    for (int i = 0; i < group.GetCount(); ++i)
        children.push_back(group.GetChild(i));
    return children;
}

constexpr unsigned kLiftStencilText = 2218;       // its tooltip titles the step
constexpr unsigned kInvertStencilText = 3044;     // "Invert stencil"
constexpr UINT kStencilGroupCommand = 32804;      // Arrange > Group
constexpr unsigned kPunchedTitle = 50143;
constexpr unsigned kPunchHoleNote = 50141;
constexpr unsigned kPunchNote = 50142;
constexpr UINT kCmdPunch = 2217;
constexpr UINT kCmdPunchHole = 2239;

// The second line of a command's text: its short name.
QString stencilCommandName(unsigned id)
{
    // A text such as "Longer hint\nLift Stencil" gives "Lift Stencil"; a text without a line break
    // is used whole.
    const QString text = LoadResString(id);
    const qsizetype line = text.indexOf(QLatin1Char('\n'));
    return line < 0 ? text : text.mid(line + 1);
}

// The high bit of GetKeyState tells whether the key is down; the low bit holds the toggle state
// and has to be masked out.
bool ctrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Gives null for a null object as well as for one of another class, so callers need only one test.
// Punches pass too and must be told apart with IsPunch.
StencilDrawObject* asStencil(const CPtr<CBaseDo>& object) { return dynamic_cast<StencilDrawObject*>(object.get()); }

// The clipping shape of one object: the stencil's holes alone for a framed stencil (unless Ctrl is held), else
// the stencil's outline inside a rectangle a tenth larger than the object, so that the object keeps what lies
// outside the outline.
CPtr<CPolyCurveDo> liftClipShape(const StencilDrawObject& stencil, const CRect& objectBounds, bool ctrlUp)
{
    // Works on a copy of the transformed curves, so removing or inserting a curve leaves the
    // stencil itself alone.
    O2DPolyCurve shape(*stencil.GetTransformedCurves());
    if (stencil.GetOuterMode() && ctrlUp) {
        // Curve 0 is the outline of a framed stencil; dropping it leaves the holes as the shape.
        // The size test covers a stencil without curves.
        if (shape.GetSize() > 0)
            shape.RemoveAt(0);
    } else {
        CRect around = objectBounds;
        // The margin is added on each side: an object 200 wide and 100 high gets 20 left and right
        // and 10 above and below, which makes the rectangle 240 by 120.
        around.InflateRect(objectBounds.Width() / 10, objectBounds.Height() / 10);
        auto rect = std::make_unique<O2DCurve>();
        rect->AddRect(around);
        // The rectangle goes in front as the outermost curve, and release hands its ownership to
        // the shape.
        shape.InsertAt(0, rect.release());
    }
    return MakePtr<CPolyCurveDo>(shape);
}

CPtr<CPortholeDo> liftFrame(const CPtr<CBaseDo>& object, const StencilDrawObject& stencil, bool ctrlUp)
{
    // The frame receives a copy because the original has to stay whole: it is the object the
    // replace command swaps out and undo brings back.
    const CPtr<CBaseDo> copy = object->Clone();
    if (!copy)
        return nullptr;
    auto frame = MakePtr<CPortholeDo>();
    frame->SetStyle(CPortholeDo::Cropped);
    frame->SetOrder(0);
    // The order matters: the picture content goes in first and the clipping shape after it.
    frame->InsertChildAt(copy, frame->GetCount());
    frame->InsertChildAt(liftClipShape(stencil, object->GetBounds(), ctrlUp), frame->GetCount());
    return frame;
}

} // namespace

void CEditCt::ApplyStencil(bool lift)
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!document || !selection || selection->GetCount() != 1)
        return;
    const CPtr<CBaseDo> stencilObject = selection->GetObjects().front();
    StencilDrawObject* stencil = asStencil(stencilObject);
    if (!stencil || stencil->IsPunch())
        return;
    // Ctrl is read once at the start, so all objects of this step are clipped in the same way even
    // if the key is released meanwhile.
    const bool ctrlUp = !ctrlHeld();
    CVantilView* view = GetView();
    const bool solo = view && view->GetSoloMode() && view->GetSoloMode()->IsActive();
    const CPtr<CContainerDo> scopeGroup = soloContainer();
    const CPtr<CLayer> layer = stencil->GetLayer();
    const CRect stencilBounds = stencil->GetBounds();
    const int spreadIndex = selection->GetSpreadIndex();

    CCmdGroupScope scope(document);
    std::vector<CPtr<CBaseDo>> candidates;
    if (scopeGroup)
        candidates = childrenOf(*scopeGroup);
    else if (layer)
        candidates = layer->GetObjects();
    // Z-order is taken as the index in the candidate list, so the loop starts just above the
    // stencil. With the stencil at 2 among 6 objects, those at 3, 4 and 5 are looked at. The list
    // is a copy, so replacing objects during the loop does not disturb it.
    const int first = stencil->GetZOrder() + 1;
    std::vector<CPtr<CBaseDo>> frames;
    for (int i = std::max(first, 0); i < int(candidates.size()); ++i) {
        const CPtr<CBaseDo>& object = candidates[size_t(i)];
        // Other stencils, punches included, are never clipped, and neither are objects whose
        // bounds do not meet the stencil's.
        if (!object || asStencil(object) || IntersectionOf(object->GetBounds(), stencilBounds).IsRectEmpty())
            continue;
        const CPtr<CPortholeDo> frame = liftFrame(object, *stencil, ctrlUp);
        if (!frame)
            continue;
        // The replace command works on a selection, so each object gets a temporary one; the
        // user's own selection is untouched by the loop.
        CSelection one(document);
        one.AddObjectOnSpread(object, spreadIndex);
        if (scope.DoCommandOn(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(frame), object, QString()), &one))
            frames.emplace_back(frame);
    }
    // A single frame needs no group. The Group command acts on the selection, so the frames must
    // be selected, and that change scope closed, before the command is sent.
    if (stencil->IsGroupStencilled() && frames.size() >= 2) {
        {
            const CDocChangeScope change(document);
            selection->RemoveAll();
            for (const CPtr<CBaseDo>& frame : frames)
                selection->AddObjectOnSpread(frame, spreadIndex);
        }
        SendMainFrameCommand(kStencilGroupCommand);
    }
    if (lift) {
        {
            const CDocChangeScope change(document);
            // Grouping may have replaced the selection, so the stencil is selected again;
            // otherwise the delete would meet the clipped frames instead.
            selection->SelectOnlyOnSpread(stencilObject, spreadIndex);
        }
        scope.DoCommand(MakePtr<CCmdDelete>(scopeGroup ? CPtr<CBaseDo>(scopeGroup) : CPtr<CBaseDo>()));
        scope.SetDescription(stencilCommandName(kLiftStencilText));
    } else {
        moveStencilToTop(scope, stencilObject, layer, scopeGroup);
        // In solo mode the selection and the tool are left as they are, and the broadcast at the
        // end tells listeners about the change.
        if (!solo) {
            {
                const CDocChangeScope change(document);
                selection->SelectOnlyOnSpread(stencilObject, spreadIndex);
            }
            const auto* tool = view ? dynamic_cast<const CBaseMt*>(view->GetMouseTool()) : nullptr;
            // The stencil's own select tool is a select tool: it stays.
            if (view && (!tool || !tool->IsSelectTool()))
                view->SelectSelectTool();
        }
    }
    if (solo)
        document->BroadcastHint(Broadcast::SoloModeChanged);
}

void CEditCt::moveStencilToTop(CCmdGroupScope& scope, const CPtr<CBaseDo>& stencil, const CPtr<CLayer>& layer,
                               const CPtr<CContainerDo>& scopeGroup)
{
    CVantilDoc* document = GetDocument();
    if (!document || !layer)
        return;
    auto move = MakePtr<CCmdMoveObjects>(document, scopeGroup.get());
    if (!scopeGroup) {
        // Without an isolated group the target is the end of the layer, which is the top because
        // later objects lie higher.
        move->SetTargetLayer(layer, layer->GetObjectCount());
    } else {
        // Above the topmost child that is not a stencil, inside the isolated group; as a step of its own, so
        // that undo puts it back.
        const std::vector<CPtr<CBaseDo>> children = childrenOf(*scopeGroup);
        int top = int(children.size()) - 1;
        // With children A, S, B and T, where S and T are stencils, the search passes T and stops
        // at B, index 2, so the target is 3. If all children are stencils, top reaches -1 and
        // nothing is moved.
        while (top >= 0 && asStencil(children[size_t(top)]))
            --top;
        if (top < 0 || children[size_t(top)] == stencil)
            return;
        if (!OC_VERIFY(children[size_t(top)]->GetLayerLink() == stencil->GetLayerLink()))
            return;
        move->SetTargetContainer(CPtr<CBaseDo>(scopeGroup), top + 1);
    }
    move->AddObject(stencil);
    scope.DoCommand(move);
}

void CEditCt::OnLiftStencil() { ApplyStencil(true); }

void CEditCt::OnApplyStencil() { ApplyStencil(false); }

void CEditCt::OnUpdateLiftStencil(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // Offers the command for any unlocked selection; ApplyStencil itself returns without a change
    // unless exactly one stencil that is not a punch is selected.
    cmdUI->Enable(selection && !selection->IsEmpty() && !selection->HasLockedObject() ? TRUE : FALSE);
}

namespace {

CPtr<CBaseDo> firstStencilIn(CSelection* selection)
{
    if (!selection)
        return nullptr;
    // Punches are filtered out, so Invert passes over them and takes the first real stencil of the
    // selection.
    return selection->FindFirstOfClass([](const CBaseDo& object) {
        const auto* stencil = dynamic_cast<const StencilDrawObject*>(&object);
        return stencil && !stencil->IsPunch();
    });
}

} // namespace

void CEditCt::OnInvertStencil()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CBaseDo> stencil = firstStencilIn(GetSelection());
    if (!document || !stencil)
        return;
    const CPtr<CBaseDo> clone = stencil->Clone();
    auto* inverted = asStencil(clone);
    if (!OC_VERIFY(inverted))
        return;
    // The mode is flipped on the clone, and the command then receives the clone and the original.
    // The object in the document is thus changed only through the command, which keeps the step
    // undoable.
    inverted->SetOuterMode(!inverted->GetOuterMode());
    document->DoCommand(MakePtr<CCmdEditObject>(clone, stencil, kInvertStencilText));
}

void CEditCt::OnUpdateInvertStencil(CCmdUI* cmdUI)
{
    cmdUI->Enable(firstStencilIn(GetSelection()) ? TRUE : FALSE);
}

void CEditCt::OnPunch(UINT id)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view)
        return;
    const QString toolClass = QStringLiteral("StencilSelectMouseTool");
    // The punch needs the stencil select tool. When the view cannot switch to it, the command ends
    // before the selection is read or the document is changed.
    if (!view->IsCurrentToolOfClass(toolClass) && !view->SetMouseToolByClass(toolClass, true))
        return;
    const CSelection* selection = GetSelection();
    const CPtr<CBaseDo> punch = selection && !selection->IsEmpty() ? selection->GetObjects().front() : nullptr;
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    // Only a stencil object punches.
    if (!asStencil(punch) || !spread)
        return;
    // Without Ctrl the punch reaches the topmost object on the layer. With Ctrl it reaches the
    // whole spread if the preference allows editing all layers, else the current layer.
    int mode = PunchCommand::TopmostOnLayer;
    if (ctrlHeld())
        mode = CPreferences::Instance()->IsEditAllLayers() ? PunchCommand::WholeSpread : PunchCommand::CurrentLayer;
    const bool discardHole = id == kCmdPunchHole;
    // The command is given this function to do the cutting for it: the pieces go into the list it
    // passes, and a target that is a group has its pieces regrouped.
    auto subtraction = [view](const CPtr<CBaseDo>& target, const O2DPolyCurve& outline,
                              const O2DPolyPolygon& polygons, PunchCommand::ObjectList& pieces) {
        VectorManipulationToolHelper::ApplyOptions options;
        options.view = view;
        options.op = 0;
        options.regroup = static_cast<bool>(target->AsGroup());
        return VectorManipulationToolHelper::ApplyStrokeToObject(target, {&outline, &polygons}, options, pieces);
    };
    document->DoCommand(MakePtr<PunchCommand>(spread.get(), punch, mode, discardHole, view->GetSoloScope(),
                                              subtraction));
    // Remembers which of the two punches ran, Punch or Punch Hole; attempts that returned earlier
    // do not count.
    m_lastPunch = id;
    view->ShowToast(discardHole ? kPunchHoleNote : kPunchNote, kPunchedTitle, QStringLiteral("Assets/Stencil.png"), -1);
}

void CEditCt::OnUpdatePunch(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    // The count is tested before the first object is taken, so front is not called on an empty
    // list.
    const bool one = selection && selection->GetCount() == 1;
    cmdUI->Enable(one && asStencil(selection->GetObjects().front()) ? TRUE : FALSE);
}
