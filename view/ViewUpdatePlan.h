#pragma once
// The view's reaction to a document notification, as an ordered list of steps. PlanViewUpdate decides from the
// code and what the hint carries; the view carries the steps out in order. Steps whose effect depends on the
// document at that moment (a guide's selected state, a pending reroute) say so and are checked by the view.
#include <vector>

enum class ViewUpdateStep {
    // Render control
    StopRender,              // abort the pass and join its worker
    InvalidateAll,           // arg 1: and redraw
    InvalidateOverlay,
    RedrawIfNeeded,
    InvalidateHintSelection, // the hint's selection, else the document's
    InvalidateDocSelection,
    InvalidateHintArea,      // the hint's spread rectangle
    InvalidateEditedObjects, // the edited objects of the hint on the current spread, when it has any
    InvalidateExportPreview,
    DeleteQuickRenderSet,
    UpdateQuickRenderSet,
    SetWaitForFirstResult,   // arg 1: set, 0: clear
    ResetView,               // arg 0: keep the zoom, 1: fit the spread, 2: fit unless a key-frame animation
    // Tool brackets
    BeginToolChange,
    EndToolChange,           // arg: the context bar's argument; 2: whether the selection is missing or empty
    CloseHintToolChanges,    // brackets opened by earlier notices whose closing notice never came
    // Passing on
    BaseOnUpdate,
    ToolOnUpdate,
    CommandTargets,
    SnappingManager,
    SoloDialogRefresh,       // when its window is visible
    RulerPageExtent,
    // Other reactions
    SetDocumentView,
    ApplyDocumentUnits,
    SelectionReadout,
    RefreshSelectionReadout, // code 13 with a sender
    CloseBusyNotification,
    UpdateFrameTitle,
    ForgetSnapObjects,
    AcquireSnapObjects,
    MarkOverlaySelection,    // arg 1 selected, 0 not; when any guide changed: overlay redrawn, code 2 remembers it
    ActivateExportOverlay,   // arg 1 active, 0 not; only for a single export overlay, then the overlay is redrawn
    ClearSelectionUnlessAllLayersShown,
    DeselectObjects,
    ShowGuideToast,
    RerouteSpread,
    NotifyChildrenAndRefreeze,
    ConnectorGraphHint,
    RerouteConnectors,       // arg bits 1 forced, 2 all connectors; unless forced only when routing is pending
    SynchroniseDefaults,
    UpdateProjectionPlane,
    RebuildLineEnds,
    UpdateKeyframes,
    MarkAssetPackChanged,
    ReportMissingHint,
};

struct ViewUpdateAction {
    ViewUpdateStep step;
    int arg = 0;
    bool operator==(const ViewUpdateAction&) const = default;
};

// What the view knows of the notice before it acts on it.
struct ViewUpdateInput {
    int code = 0;
    bool hasPages = true;
    bool isActiveView = true;
    bool hasSender = false;
    // Code 30: the redraw flags (0 without a hint).
    int redrawFlags = 0;
    // Code 10: the hint, its flags and whether every listed layer is a web or design-guide layer.
    bool hasLayersHint = false;
    int layersFlags = 0;
    bool layersAllOverlay = false;
    // Code 37: the connector hint and its change code.
    bool hasConnectorHint = false;
    int connectorChange = 0;
    // Code 34: the asset hint says the assets changed.
    bool assetsChanged = false;
    bool operator==(const ViewUpdateInput&) const = default;
};

std::vector<ViewUpdateAction> PlanViewUpdate(const ViewUpdateInput& input);
// The same plan, made once for each distinct input on the calling thread and kept: a view handles thousands of
// notices of a few kinds in a row. A kept plan stays valid for the thread's life, also while its steps cause
// further notices; once too many are kept, the plan is made into spare and spare is returned.
const std::vector<ViewUpdateAction>& KeptViewUpdatePlan(const ViewUpdateInput& input,
                                                        std::vector<ViewUpdateAction>& spare);
