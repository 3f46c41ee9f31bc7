// When the envelope, roughen and perspective tools may be chosen for the selection.
#include "commandtargets/ToolCt.h"

#include "blends/CmdEnvelope.h"
#include "blends/CmdConvertToEditableShape.h"
#include "blends/CmdFitBlendToCurve.h"
#include "blends/Rotate3dDo.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XtpSplitButtons.h"
#include "platform/uicore/CmdUI.h"
#include "render/ObjectKinds.h"
#include "tools/BaseMt.h"
#include "tools/FillTransMt.h"
#include "tools/MeshFillMt.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

// Looks at the objects the selection itself lists and stops at the first that passes. What a
// container among them holds is not tested; effectRulesAnyWithin does that. An empty selection
// gives false.
bool effectRulesAnySelected(const CSelection& selection, const std::function<bool(const CBaseDo&)>& test)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object && test(*object))
            return true;
    }
    return false;
}

// The object or, for a container, any object inside it at any depth.
bool effectRulesAnyWithin(CBaseDo& object, const std::function<bool(const CBaseDo&)>& test)
{
    // The object itself is tested before its contents, so a container that matches in its own
    // right ends the walk at once.
    if (test(object))
        return true;
    const CPtr<CContainerDo> container = object.AsContainer();
    if (!container)
        return false;
    const std::vector<CPtr<CBaseDo>> children = container->GetObjects();
    // The recursion ends at objects that are not containers. An empty container that fails the
    // test itself therefore gives false.
    for (const CPtr<CBaseDo>& child : children) {
        if (child && effectRulesAnyWithin(*child, test))
            return true;
    }
    return false;
}

bool effectRulesIsPorthole(const CBaseDo& object)
{
    return ObjectKind::Is(&object, ObjectKind::Porthole);
}

// Selections no effect tool may start on.
bool effectRulesUnfit(CSelection* selection)
{
    // The null test comes first, and a false answer also tells the caller that the selection may
    // be dereferenced, which the rules below do straight afterwards.
    return !selection || selection->IsEmpty() || selection->IsSingleEmptyText();
}

// Borders, connectors, frame text, guides, web objects and perspectives take none; a container answers for
// all its children.
bool effectRulesTakesPerspective(CBaseDo& object)
{
    // The refused kinds are sorted out before the container test, so an object of such a kind is
    // refused whatever it holds.
    if (object.IsDesignGuide() || object.IsGuideOverlay() || object.IsWebObject() || object.IsFrameText(false)
        || ObjectKind::Is(&object, ObjectKind::Connector) || ObjectKind::Is(&object, ObjectKind::Rotate3d)
        || dynamic_cast<const CBorderDo*>(&object))
        return false;
    const CPtr<CContainerDo> container = object.AsContainer();
    if (!container)
        return true;
    const std::vector<CPtr<CBaseDo>> children = container->GetObjects();
    // One refusing child refuses the whole container: a group of two shapes and a connector gives
    // false. An empty container has no child to object and gives true.
    for (const CPtr<CBaseDo>& child : children) {
        if (child && !effectRulesTakesPerspective(*child))
            return false;
    }
    return true;
}

// The two commands the fill flyout's button can stand for. UpdateFillFlyout picks between them by
// the selected fill, and GetFillToolState tells by them which one it is asked about.
constexpr UINT kFillToolCommand = 1080;
constexpr UINT kMeshFillCommand = 2621;

// The one selected object, when it is not a web object.
CBaseDo* effectRulesLoneObject(const CSelection* selection)
{
    // The count has to be checked before front(), which is undefined on an empty list. The caller
    // gets a bare pointer that keeps nothing alive, so it is for immediate use and not for
    // storing.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    const CPtr<CBaseDo> object = selection->GetObjects().front();
    return object && !object->IsWebObject() ? object.get() : nullptr;
}

// The fill the fill tool would edit on the lone selected object: its line when the view's colour goes to lines.
const OrvexGDI::CFill* effectRulesLoneFill(const CSelection* selection, const CVantilView* view)
{
    // A dynamic_cast of null gives null, so the one test below covers both no lone object and an
    // object that is not filled.
    auto* filled = dynamic_cast<CFilledDo*>(effectRulesLoneObject(selection));
    if (!filled)
        return nullptr;
    constexpr int kColourToLine = 2;
    // Without a view there is no colour target to ask, and the brush fill is taken.
    if (view && view->GetColourTarget() == kColourToLine)
        return filled->GetPenFill();
    return filled->GetBrushFill(false, true);
}

} // namespace

// Answers whether at least one selected object passes the test. With prune set, the failing ones
// are then taken out of the selection; if none passes, the selection is left as it was. For
// results yes, no, yes the answer is true, and pruning removes the middle object.
bool CToolCt::TestSelectedObjects(const std::function<bool(CBaseDo&)>& test, bool prune)
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    // The list is copied and the whole test run before anything is removed, so that the results
    // stay in step with the positions they were taken from.
    const std::vector<CPtr<CBaseDo>> objects = selection->GetObjects();
    std::vector<bool> passes;
    passes.reserve(objects.size());
    // A null entry is recorded as a failure rather than skipped, since passes[i] must belong to
    // objects[i].
    for (const CPtr<CBaseDo>& object : objects)
        passes.push_back(object && test(*object));
    const auto count = std::count(passes.begin(), passes.end(), true);
    if (count == 0)
        return false;
    // With nothing to remove, or when the caller is only asking, the function ends before a change
    // scope is opened on the document.
    if (count == static_cast<long>(passes.size()) || !prune)
        return true;
    const CDocChangeScope scope(GetDocument());
    // Removal runs from the back so that the positions still to be visited do not shift. With
    // results no, yes, no it removes 2 and then 0; from the front, removing 0 would move the third
    // object to 1 and position 2 would be gone. The test and decrement in one expression let the
    // unsigned index stop at 0.
    for (size_t i = objects.size(); i-- > 0;) {
        if (!passes[i])
            selection->RemoveAt(static_cast<int>(i));
    }
    return true;
}

// One unfit object is enough to refuse the envelope for the whole selection, unlike
// CanApplyPerspective, which accepts when one object fits.
bool CToolCt::CanApplyEnvelope()
{
    CSelection* selection = GetSelection();
    if (effectRulesUnfit(selection) || selection->HasKeyCamera() || selection->HasMovieClip()
        || selection->HasWebObject(true, true) || selection->HasObjectInContainer() || selection->HasGuideOverlay())
        return false;
    // Portholes are looked for among the selected objects themselves; CanApplyRoughen also
    // searches inside containers.
    if (effectRulesAnySelected(*selection, effectRulesIsPorthole))
        return false;
    const CVantilDoc* document = GetDocument();
    // In a keyframe animation a keyframed object must be selected alone: one by itself passes,
    // while the same object with a second one is refused.
    const bool keyframed = document && document->IsKeyframeAnimation() && selection->HasKeyframedObject()
                           && selection->GetCount() != 1;
    return !keyframed && !CCmdPerspective::GetSingleRotate3d(selection);
}

bool CToolCt::CanApplyRoughen()
{
    CSelection* selection = GetSelection();
    if (effectRulesUnfit(selection))
        return false;
    // Both kinds go into one test, so that the containers are walked once.
    const auto portholeOrBorder = [](const CBaseDo& object) {
        return effectRulesIsPorthole(object) || dynamic_cast<const CBorderDo*>(&object);
    };
    // A porthole or border at any depth refuses the selection, for instance one inside a group
    // that lies in another group.
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (object && effectRulesAnyWithin(*object, portholeOrBorder))
            return false;
    }
    if (selection->HasKeyCamera() || selection->HasMovieClip() || selection->HasWebObject(true, true))
        return false;
    return !selection->HasGuideOverlay() && !selection->HasStencil() && !selection->HasObjectInContainer();
}

bool CToolCt::CanApplyPerspective()
{
    CSelection* selection = GetSelection();
    // Besides a fit selection this needs a view, and it is refused while the crop tool is current.
    if (effectRulesUnfit(selection) || !GetView() || isCurrentClass("CCropMt"))
        return false;
    if ((selection->GetCount() > 1 && selection->HasKeyframedObject()) || selection->HasKeyCamera()
        || selection->HasMovieClip())
        return false;
    // A lone perspective has to be accepted before the general test, because
    // effectRulesTakesPerspective refuses that kind and would leave an existing perspective
    // without its tool.
    if (CCmdPerspective::GetSingleRotate3d(selection))
        return true;
    // Pruning is off because this is only a question and must leave the selection alone. A shape
    // selected with a connector still gives true.
    return TestSelectedObjects(effectRulesTakesPerspective, false);
}

bool CToolCt::CanUseShadowTool()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    if (selection->HasKeyCamera() || selection->HasMovieClip() || selection->HasGuideOverlay()
        || selection->HasStencil() || selection->HasWebObject(true, true))
        return false;
    // Connectors alone are refused, but one object of another kind among them is enough to allow
    // the tool.
    const auto notConnector = [](const CBaseDo& object) { return !ObjectKind::Is(&object, ObjectKind::Connector); };
    return effectRulesAnySelected(*selection, notConnector);
}

void CToolCt::OnUpdateShadowTool(CCmdUI* ui)
{
    ui->Enable(CanUseShadowTool() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CShadowMt") ? 1 : 0);
}

void CToolCt::OnUpdateFormatPainter(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    const bool any = selection && !selection->IsEmpty();
    ui->Enable(any ? TRUE : FALSE);
    // The check needs a selection too, so the button loses its check when the selection empties
    // even while the tool is still current.
    ui->SetCheck(any && isCurrentClass("CFormatMt") ? 1 : 0);
}

void CToolCt::OnUpdateRoughenTool(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    // With a stencil selected the button is disabled and its check state is not touched.
    if (selection && selection->HasStencil()) {
        ui->Enable(FALSE);
        return;
    }
    ui->Enable(CanApplyRoughen() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CRoughenMt") ? 1 : 0);
}

// Counts what the document holds, not what is selected, so the tool can be offered with an empty
// selection. The selection matters only when it contains a camera or movie clip, which refuses the
// tool.
bool CToolCt::CanUseBlendTool()
{
    const auto isCameraOrClip = [](const CBaseDo& object) {
        return ObjectKind::Is(&object, ObjectKind::KeyCamera) || ObjectKind::Is(&object, ObjectKind::MovieClip);
    };
    const CSelection* selection = GetSelection();
    if (isCurrentClass("CCropMt") || (selection && effectRulesAnySelected(*selection, isCameraOrClip)))
        return false;
    // Counting stops at two, as more makes no difference. A single plain shape gives 1 and false,
    // two shapes on different spreads give 2 and true, and a lone blend gives 2 by itself.
    int blendable = 0;
    const CVantilDoc* document = GetDocument();
    for (int s = 0; document && s < document->GetSpreadCount() && blendable < 2; ++s) {
        const CPtr<CSpread> spread = document->GetSpread(s);
        for (int l = 0; spread && l < spread->GetLayerCount() && blendable < 2; ++l) {
            const CPtr<CLayer> layer = spread->GetLayer(l);
            for (const CPtr<CBaseDo>& object : layer ? layer->GetObjects() : std::vector<CPtr<CBaseDo>>()) {
                // A blend holds at least two key objects, which the tool can still link or edit: a document
                // whose objects have all become one blend keeps its blend tool.
                if (object && !isCameraOrClip(*object))
                    blendable += object->IsBlend() ? 2 : 1;
                // This leaves only the innermost loop; the layer and spread loops test the same
                // count in their conditions and end with it.
                if (blendable >= 2)
                    break;
            }
        }
    }
    return blendable >= 2;
}

void CToolCt::OnUpdateBlendTool(CCmdUI* ui)
{
    ui->Enable(CanUseBlendTool() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CBlendMt") ? 1 : 0);
}

void CToolCt::OnUpdateFitBlendToCurve(CCmdUI* ui)
{
    ui->Enable(CCmdFitBlendToCurve::Fits(GetSelection()) ? TRUE : FALSE);
}

void CToolCt::OnFitBlendToCurve()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // The handler asks Fits again itself, so that it does not depend on the button having been
    // disabled.
    if (document && CCmdFitBlendToCurve::Fits(selection))
        document->DoCommand(MakePtr<CCmdFitBlendToCurve>(document), selection);
}

namespace {

// Shared by the update handler and the command, so that the button and the action go by the same
// rule.
bool toolCtOneBlendSelected(const CSelection* selection)
{
    return selection && selection->GetCount() == 1 && selection->GetObjects().front()->IsBlend();
}

} // namespace

void CToolCt::OnUpdateConvertBlendToGroup(CCmdUI* ui)
{
    ui->Enable(toolCtOneBlendSelected(GetSelection()) ? TRUE : FALSE);
}

void CToolCt::OnConvertBlendToGroup()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // A true answer also means that the selection is not null, which the call to GetSpreadIndex
    // relies on.
    if (document && toolCtOneBlendSelected(selection))
        document->DoCommand(MakePtr<CCmdConvertToEditableShape>(document, selection->GetSpreadIndex()), selection);
}

void CToolCt::OnUpdatePerspectiveTool(CCmdUI* ui)
{
    ui->Enable(CanApplyPerspective() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CPerspectiveMt") ? 1 : 0);
}

void CToolCt::OnUpdateEnvelopeFlyout(CCmdUI* ui)
{
    // The flyout stays open to the user while at least one of its three tools can be used.
    ui->Enable(CanApplyEnvelope() || CanApplyRoughen() || CanApplyPerspective() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CEnvelopeMt") || isCurrentClass("CPerspectiveMt") || isCurrentClass("CRoughenMt")
                     ? 1
                     : 0);
}

// Switches the flyout's button to the command that matches the selected fill. True means that it
// has just switched and the caller should do no more; false means that the button is left as it
// is.
bool CToolCt::UpdateFillFlyout(CCmdUI* ui)
{
    auto* popup = dynamic_cast<CXTPControlPopup*>(CXTPControl::FromUI(ui));
    if (!popup)
        return false;
    const OrvexGDI::CFill* fill = effectRulesLoneFill(GetSelection(), GetView());
    if (!fill)
        return false;
    const int wanted = dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(fill) ? int(kMeshFillCommand)
                                                                                : int(kFillToolCommand);
    // An execute ID of zero or less counts as not set, and the control's own ID stands in: 0 with
    // ID 1080 is read as 1080.
    const int shown = popup->GetExecuteID() > 0 ? popup->GetExecuteID() : popup->GetID();
    if (shown == wanted)
        return false;
    XtpSplitButtons::SetPopupCommand(ui, wanted);
    return true;
}

void CToolCt::GetFillToolState(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    CBaseDo* object = effectRulesLoneObject(selection);
    // A non-null object proves that the selection is not null and holds exactly one object, so the
    // calls on the selection must stay behind that test.
    const bool fits = object && (dynamic_cast<CFilledDo*>(object) || object->AsContainer())
                      && !selection->HasKeyCamera() && !selection->HasMovieClip() && !selection->HasStencil();
    ui->Enable(fits ? TRUE : FALSE);
    const auto* fillTool = dynamic_cast<CFillMt*>(currentTool());
    const bool onMesh = fillTool && dynamic_cast<CMeshFillMt*>(fillTool->GetSubTool());
    const bool mesh = ui->m_nID == kMeshFillCommand;
    // The fill tool and its mesh variant share one tool class and differ by sub-tool. With the
    // mesh sub-tool active, command 2621 is checked and 1080 is not; without the fill tool neither
    // is.
    ui->SetCheck(fillTool && onMesh == mesh ? 1 : 0);
}

void CToolCt::OnUpdateFillTool(CCmdUI* ui)
{
    // After a switch this call ends without setting the enabled or checked state.
    if (UpdateFillFlyout(ui))
        return;
    GetFillToolState(ui);
}
