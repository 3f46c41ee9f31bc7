/*
 * Turns one update notice into an ordered list of steps and carries out none of them.
 * PlanViewUpdate sends the notice through the first, second, third, connector and fourth stages
 * and then the final one; a first stage that returns false skips straight to the final one. All
 * stages append to the same CPlanBuilder, so the order of the tests in the code is the order in
 * which the steps stand in the plan. KeptViewUpdatePlan puts a cache for each thread in front of
 * this, looked up by the whole input.
 */
#include "view/ViewUpdatePlan.h"

#include "document/BroadcastCodes.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

using S = ViewUpdateStep;

// Layers-edit flags of code 10.
constexpr int kLayersStructure = 0x1;
constexpr int kLayersOrder = 0x2;
constexpr int kLayersVisibility = 0x4;
constexpr int kLayersViewAll = 0x10;

bool IsOneOfCodes(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

class CPlanBuilder {
public:
    // Room for a typical plan, so that a notice costs one allocation.
    CPlanBuilder() { m_actions.reserve(24); }
    void Add(S step, int arg = 0) { m_actions.push_back({step, arg}); }
    // Moves the list out, so it must be the last call on the builder.
    std::vector<ViewUpdateAction> Take() { return std::move(m_actions); }

private:
    std::vector<ViewUpdateAction> m_actions;
};

// The first stage; false when the notice goes straight to the final stage.
bool PlanFirstStage(const ViewUpdateInput& in, int code, CPlanBuilder& plan)
{
    switch (code) {
    // The removing and edited notices only put their steps in front; returning true sends them on
    // through the other stages.
    case Broadcast::ObjectsRemoving:
        plan.Add(S::ForgetSnapObjects);
        plan.Add(S::InvalidateHintSelection);
        return true;
    case Broadcast::ObjectsEdited:
        plan.Add(S::AcquireSnapObjects);
        plan.Add(S::InvalidateHintSelection);
        return true;
    case Broadcast::FullReset:
        // A full reset ends whatever edit brackets earlier notices left open.
        plan.Add(S::CloseHintToolChanges);
        plan.Add(S::StopRender);
        plan.Add(S::SetDocumentView);
        plan.Add(S::InvalidateAll, 0);
        plan.Add(S::BaseOnUpdate);
        plan.Add(S::ResetView, 1);
        plan.Add(S::ApplyDocumentUnits);
        plan.Add(S::StopRender);
        plan.Add(S::InvalidateAll, 0);
        plan.Add(S::SelectionReadout);
        // The third and fourth stages are skipped after a full reset, so the tool update and the
        // redraw are added here.
        plan.Add(S::ToolOnUpdate, 0);
        plan.Add(S::RedrawIfNeeded);
        return false;
    case Broadcast::DocumentOpened:
        plan.Add(S::ApplyDocumentUnits);
        plan.Add(S::SetDocumentView);
        plan.Add(S::InvalidateAll, 1);
        plan.Add(S::CloseBusyNotification);
        plan.Add(S::UpdateFrameTitle);
        return false;
    case Broadcast::BackgroundLayerChanged:
        plan.Add(S::StopRender);
        plan.Add(S::InvalidateAll, 1);
        return false;
    case Broadcast::LayersEdited:
        // Added even when the notice has no layers hint; without one the flags are not read.
        plan.Add(S::InvalidateExportPreview);
        if (!in.hasLayersHint)
            return false;
        // The flags are tested one by one and can combine: 0x14 adds the view-all steps and then
        // the visibility steps, so StopRender appears twice.
        if (in.layersFlags & kLayersViewAll) {
            plan.Add(S::ClearSelectionUnlessAllLayersShown);
            plan.Add(S::StopRender);
            plan.Add(S::InvalidateAll, 1);
        }
        if (in.layersFlags & kLayersVisibility) {
            // This bracket opens and closes within one plan, with the invalidation inside it.
            plan.Add(S::BeginToolChange);
            plan.Add(S::StopRender);
            if (in.layersAllOverlay)
                plan.Add(S::InvalidateOverlay);
            else
                plan.Add(S::InvalidateAll, 1);
            plan.Add(S::EndToolChange, 0);
        }
        if (in.layersFlags & (kLayersStructure | kLayersOrder)) {
            plan.Add(S::StopRender);
            plan.Add(S::InvalidateAll, 1);
        }
        return false;
    default:
        break;
    }
    // Opens a bracket that this plan does not close. EndToolChange comes from the fourth stage of
    // a later notice, with 1 for SelectionChanged and 2 for ObjectsEdited.
    if (IsOneOfCodes(code, {Broadcast::SelectionChanging, Broadcast::ObjectsEditing,
                            Broadcast::SelectionTransforming}))
        plan.Add(S::BeginToolChange);
    if (IsOneOfCodes(code, {Broadcast::SelectionChanging, Broadcast::SelectionChanged, Broadcast::ObjectsAdded})) {
        // The selection marks are switched off while the selection is changing and on again once
        // it has changed or objects were added.
        const int selected = code == Broadcast::SelectionChanging ? 0 : 1;
        plan.Add(S::MarkOverlaySelection, selected);
        plan.Add(S::ActivateExportOverlay, selected);
    }
    // ObjectsEdited adds the same step in the switch above, so the selection is invalidated at
    // both ends of an edit.
    if (code == Broadcast::ObjectsEditing)
        plan.Add(S::InvalidateHintSelection);
    return true;
}

void PlanSecondStage(const ViewUpdateInput& in, int code, CPlanBuilder& plan)
{
    if (code == Broadcast::ObjectsEditedHint) {
        plan.Add(S::InvalidateEditedObjects);
        plan.Add(S::InvalidateExportPreview);
    }
    if (IsOneOfCodes(code, {3, 5, 6, 7, 26, 28, 31}))
        plan.Add(S::InvalidateExportPreview);
    if (code == Broadcast::PagesEdited)
        plan.Add(S::ResetView, 2);
    if (code == Broadcast::ObjectsRemoved)
        plan.Add(S::DeselectObjects);
    if (code == Broadcast::SelectionChanging)
        plan.Add(S::ShowGuideToast);
    if (code == Broadcast::ObjectsAdded)
        plan.Add(S::UpdateQuickRenderSet);
    if (code == Broadcast::RedrawArea)
        plan.Add(S::InvalidateHintArea);
    if (code == Broadcast::ViewActivated) {
        plan.Add(S::ApplyDocumentUnits);
        if (in.hasSender)
            plan.Add(S::RefreshSelectionReadout);
    }
}

void PlanThirdStage(int code, CPlanBuilder& plan)
{
    // The tool gets the code after PlanViewUpdate has adjusted it, so a transform in an inactive
    // view reaches it as ObjectsEditing.
    plan.Add(S::ToolOnUpdate, code);
    if (IsOneOfCodes(code, {17, 18})) {
        plan.Add(S::StopRender);
        plan.Add(S::InvalidateAll, 0);
    }
    if (code == Broadcast::ColoursChanged) {
        plan.Add(S::ResetView, 0);
        // Leaves this stage only; the connector and fourth stages still follow.
        return;
    }
    if (code == Broadcast::RefreshCommandBars) {
        plan.Add(S::ApplyDocumentUnits);
        plan.Add(S::ResetView, 0);
        return;
    }
    // PagesEdited also passes the next test. Together with the second stage its steps include
    // ResetView, ToolOnUpdate, ApplyDocumentUnits, RerouteSpread and SelectionReadout, in that
    // order.
    if (IsOneOfCodes(code, {Broadcast::DocModelReplaced, Broadcast::PagesEdited})) {
        plan.Add(S::ApplyDocumentUnits);
        plan.Add(S::RerouteSpread);
    }
    if (IsOneOfCodes(code, {Broadcast::SelectionChanged, Broadcast::ObjectsEdited, Broadcast::PagesEdited}))
        plan.Add(S::SelectionReadout);
    if (code == Broadcast::ObjectsEdited)
        plan.Add(S::NotifyChildrenAndRefreeze);
}

void PlanConnectorStage(int code, CPlanBuilder& plan)
{
    if (IsOneOfCodes(code, {2, 3, 4, 6, 7, 12, 26, 31}))
        plan.Add(S::ConnectorGraphHint);
    // Bit 1 is set for RerouteConnectors, bit 2 for codes other than 3, 12 and 26. The step is
    // added even when neither is set.
    int arg = 0;
    if (code == Broadcast::RerouteConnectors)
        arg |= 1;
    if (!IsOneOfCodes(code, {3, 12, 26}))
        arg |= 2;
    plan.Add(S::RerouteConnectors, arg);
}

void PlanRedrawFlags(int flags, CPlanBuilder& plan)
{
    // Rendering stops before the invalidations, and the redraw comes last so that it covers them
    // all.
    if (flags & CViewRedrawHint::kStopRender)
        plan.Add(S::StopRender);
    if (flags & CViewRedrawHint::kSelectionArea)
        plan.Add(S::InvalidateDocSelection);
    if (flags & CViewRedrawHint::kArea)
        plan.Add(S::InvalidateHintArea);
    if (flags & CViewRedrawHint::kInvalidateAll) {
        plan.Add(S::DeleteQuickRenderSet);
        plan.Add(S::InvalidateAll, 0);
    }
    // Waiting wins when both redraw flags are set. The wait setting goes ahead of the redraw it
    // applies to.
    if (flags & CViewRedrawHint::kRedrawWaiting) {
        plan.Add(S::SetWaitForFirstResult, 1);
        plan.Add(S::RedrawIfNeeded);
    } else if (flags & CViewRedrawHint::kRedrawNow) {
        plan.Add(S::SetWaitForFirstResult, 0);
        plan.Add(S::RedrawIfNeeded);
    }
}

void PlanFourthStage(const ViewUpdateInput& in, int code, CPlanBuilder& plan)
{
    // An edit of the selected object makes its look the default of its kind; selecting it alone changes nothing
    // of the project.
    if (IsOneOfCodes(code, {7, 9}))
        plan.Add(S::SynchroniseDefaults);
    switch (code) {
    case Broadcast::SelectionChanged:
        plan.Add(S::UpdateProjectionPlane);
        plan.Add(S::EndToolChange, 1);
        break;
    case Broadcast::ConnectionChanged:
        // The change kind is read only when a hint came with the notice; kinds other than 1 add
        // nothing here.
        if (!in.hasConnectorHint) {
            plan.Add(S::ReportMissingHint);
        } else if (in.connectorChange == 1) {
            plan.Add(S::RebuildLineEnds);
            plan.Add(S::InvalidateDocSelection);
            plan.Add(S::RedrawIfNeeded);
        }
        break;
    case Broadcast::Redraw:
        PlanRedrawFlags(in.redrawFlags, plan);
        break;
    case Broadcast::ObjectsEdited:
        plan.Add(S::UpdateKeyframes);
        plan.Add(S::EndToolChange, 2);
        break;
    case Broadcast::AssetsChanged:
        if (in.assetsChanged)
            plan.Add(S::MarkAssetPackChanged);
        break;
    default:
        break;
    }
}

void PlanFinalStage(int code, CPlanBuilder& plan)
{
    // Reached by every notice of a view with pages, including those the first stage cut short.
    plan.Add(S::CommandTargets);
    plan.Add(S::SnappingManager);
    if (IsOneOfCodes(code, {Broadcast::SelectionChanged, Broadcast::GroupClosed}))
        plan.Add(S::SoloDialogRefresh);
    plan.Add(S::RulerPageExtent);
}

} // namespace

std::vector<ViewUpdateAction> PlanViewUpdate(const ViewUpdateInput& input)
{
    // Without pages not even the final stage runs.
    if (!input.hasPages)
        return {};
    // A transform of a view that is not the active one is an ordinary edit to it.
    const int code = input.code == Broadcast::SelectionTransforming && !input.isActiveView
                         ? static_cast<int>(Broadcast::ObjectsEditing)
                         : input.code;
    CPlanBuilder plan;
    // The rewritten code goes to every stage; passing input.code to one of them would mix two
    // kinds of notice in one plan.
    if (PlanFirstStage(input, code, plan)) {
        PlanSecondStage(input, code, plan);
        PlanThirdStage(code, plan);
        PlanConnectorStage(code, plan);
        PlanFourthStage(input, code, plan);
    }
    PlanFinalStage(code, plan);
    return plan.Take();
}

namespace {

struct KeptPlan {
    ViewUpdateInput input;
    std::vector<ViewUpdateAction> plan;
};

// Inputs differ by code and a few flags, so few plans are ever made; past the limit a plan is made afresh each
// time rather than evicting one a caller may still be walking.
constexpr std::size_t kKeptPlanLimit = 256;

} // namespace

// Returns a kept plan for an equal input, or makes and keeps one. The reference points either into
// this thread's cache or to spare, so the caller must keep spare alive and unchanged while walking
// the plan.
const std::vector<ViewUpdateAction>& KeptViewUpdatePlan(const ViewUpdateInput& input,
                                                        std::vector<ViewUpdateAction>& spare)
{
    // One cache for each thread needs no lock. The entries are held by pointer, so when the vector
    // grows the plans stay where they are and references handed out earlier remain valid.
    thread_local std::vector<std::unique_ptr<KeptPlan>> kept;
    for (const std::unique_ptr<KeptPlan>& entry : kept)
        if (entry->input == input)
            return entry->plan;
    if (kept.size() < kKeptPlanLimit) {
        kept.push_back(std::make_unique<KeptPlan>(KeptPlan{input, PlanViewUpdate(input)}));
        return kept.back()->plan;
    }
    // Reached once 256 different inputs are kept. The next call with the same spare overwrites
    // this plan.
    spare = PlanViewUpdate(input);
    return spare;
}
