/*
 * Activating the tool performs one action on the current spread's guide and then hands over to the
 * select tool. OnActivate asks findGuide for a guide, then either flips it through
 * ToggleVisibility or makes one through insertGuide; derived tools supply the kind test, the new
 * guide, the texts and the reaction to showing. m_forceNew passes over an existing guide for one
 * activation, and m_inserting marks the time during which a new guide is being put in.
 */
#include "tools/CompositionGuideMt.h"

#include "commands/ObjectVisibilityCommand.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/NotificationWindowManager.h"
#include "render/ViewRedrawHint.h"
#include "view/DocChangeScope.h"
#include "view/ui/VantilView.h"

#include <utility>

namespace {

constexpr UINT kGuideNoProjection = 2365;
const char* const kGuideMtToastIcon = "Toasts/Information.png";
constexpr CSize kGuideMtToastSize{225, 67};

} // namespace

void CCompositionGuideMt::OnActivate()
{
    CBaseMt::OnActivate();
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!spread)
        return;
    const CRect pages = spread->GetPagesRect();
    if (!OC_VERIFY(!pages.IsRectEmpty()))
        return;
    const CSelection* selection = GetSelection();
    if (selection && selection->GetCount() == 1 && IsOwnGuide(selection->GetObjects().front().get()))
        view->SetMouseToolByClass(SelectVariantClass(), true);

    const CPtr<CBaseDo> guide = findGuide();
    if (FlagsLayersPane())
        view->FlagLayersPaneUpdate();
    if (guide && !m_forceNew) {
        // An activation that arrives while insertGuide is still at work may already find the new
        // guide on the layer; without this test it would hide it at once.
        if (!m_inserting)
            ToggleVisibility(*guide);
        view->InvalidateOverlay();
        view->RedrawIfNeeded();
    } else {
        if (view->GetProjectionPlane() != 0)
            SendMainFrameCommand(kGuideNoProjection);
        insertGuide(pages);
        CNotificationWindowManager* toasts = view->GetNotificationManager();
        // The size belongs to the notification manager, not to this toast, so it is put back after
        // the toast is shown; otherwise later toasts would keep 225 by 67.
        if (toasts)
            toasts->SetNotificationSize(kGuideMtToastSize);
        view->ShowToast(ToastText(), ToastTitle(), QString::fromLatin1(kGuideMtToastIcon));
        if (toasts)
            toasts->ResetNotificationSize();
    }
    // The request for a new guide is used up here. The early returns above leave it set, so it
    // still holds for the next activation.
    m_forceNew = false;
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
}

// The remembered guide counts when it is still on this spread's layer and of this kind; otherwise
// the last one in layer order is taken. With guides A, B and C, remembering B gives B and
// remembering none gives C.
CPtr<CBaseDo> CCompositionGuideMt::findGuide() const
{
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    if (!layer || layer->IsEmpty())
        return nullptr;
    const CPtr<CBaseDo> remembered = RememberedGuide();
    CPtr<CBaseDo> last;
    for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
        if (!IsOwnGuide(object.get()))
            continue;
        if (object == remembered)
            return object;
        last = object;
    }
    return last;
}

void CCompositionGuideMt::ToggleVisibility(CBaseDo& guide)
{
    CVantilDoc* document = GetDocument();
    // The old hidden state doubles as the new visible state: a hidden guide passes true to the
    // command and is shown. It must be read before the change, as the branch below depends on it
    // too.
    const bool wasHidden = guide.HasFlag(CBaseDo::kFlagHidden);
    // The flag is saved with the project: showing or hiding the guide is an undo step.
    if (document) {
        // The command gets a selection of its own holding just the guide, so whatever else the
        // user has selected is not shown or hidden with it.
        CSelection only(document, CPtr<CBaseDo>(&guide));
        document->DoCommand(CPtr<OCCmd>(MakePtr<ObjectVisibilityCommand>(wasHidden, only, true)), &only);
    } else {
        guide.SetFlag(CBaseDo::kFlagHidden, !wasHidden);
        guide.SetHiddenByUser(!wasHidden);
    }
    if (wasHidden) {
        OnGuideShown(guide);
        return;
    }
    CSelection* selection = GetSelection();
    if (!selection || !document)
        return;
    const auto& objects = selection->GetObjects();
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        if (objects[static_cast<size_t>(i)].get() != &guide)
            continue;
        // Told like any other change of the selection, so the guide loses its selected look, its handles go and
        // the Layers pane lets go of its row at once.
        const CCmdGroupScope group(document);
        const CDocChangeScope change(document);
        selection->RemoveAt(i);
        return;
    }
}

void CCompositionGuideMt::insertGuide(const CRect& pages)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!document || !spread || !spread->GetDesignLayer())
        return;
    // Set before the guide is made and cleared after the closing broadcast, so that OnActivate can
    // recognise a call from within the insertion. The two selection broadcasts must stay paired
    // around it.
    m_inserting = true;
    const CPtr<CBaseDo> guide = MakeGuide(pages);
    document->BroadcastHint(Broadcast::SelectionChanging);
    view->InsertNewObjectAt(document, guide, -1, LoadResString(InsertText()), CPtr<CLayer>(spread->GetDesignLayer()),
                            nullptr, false, true);
    document->BroadcastHint(Broadcast::SelectionChanged);
    m_inserting = false;
}

void CCompositionGuideMt::ResetObject()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->GetCount() != 1 || !IsOwnGuide(selection->GetObjects().front().get()))
        return;
    const CCmdGroupScope group(document);
    // Listeners hear of the edit before and after the command, with the same selection, and the
    // group keeps all of it together. The redraw is asked for last, when the guide has its reset
    // shape.
    document->BroadcastHint(Broadcast::ObjectsEditing, selection);
    document->DoCommand(MakeResetCommand());
    document->BroadcastHint(Broadcast::ObjectsEdited, selection);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}
