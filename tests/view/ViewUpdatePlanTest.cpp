// The view's reaction to each notice: which areas it invalidates, when it stops the pass, and whom it passes
// the notice on to.
#include "view/ViewUpdatePlan.h"

#include "render/ViewRedrawHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// GoogleTest finds this function through the argument's type, so it stands in the same namespace
// as the action and not in the unnamed one below. Failed comparisons of plans then show step
// numbers and arguments.
void PrintTo(const ViewUpdateAction& action, std::ostream* os)
{
    *os << "step " << static_cast<int>(action.step) << "(" << action.arg << ")";
}

namespace {

using S = ViewUpdateStep;
using Plan = std::vector<ViewUpdateAction>;

// All fields but the code keep their defaults. The tests lean on those meaning an active view, a
// document with pages, no hints and no redraw flags.
ViewUpdateInput UpdateForCode(int code)
{
    ViewUpdateInput input;
    input.code = code;
    return input;
}

// Matches the step and its argument together; an action written with the step alone is looked up
// with the default argument. Use PlanCount where the argument does not matter.
bool PlanHas(const Plan& plan, ViewUpdateAction action)
{
    return std::find(plan.begin(), plan.end(), action) != plan.end();
}

int PlanCount(const Plan& plan, S step)
{
    return static_cast<int>(std::count_if(plan.begin(), plan.end(), [step](const auto& a) { return a.step == step; }));
}

// The steps of the plan that change what the view draws, in order.
Plan RenderStepsOf(const Plan& plan)
{
    // Steps missing from this list, such as those for tools, command targets and rulers, are
    // dropped, so the tables below need to name only drawing steps. A new step that affects
    // drawing has to be added here, or the tables will not notice it.
    static const S kRenderSteps[] = {S::StopRender, S::InvalidateAll, S::InvalidateOverlay, S::RedrawIfNeeded,
                                     S::InvalidateHintSelection, S::InvalidateDocSelection, S::InvalidateHintArea,
                                     S::InvalidateEditedObjects, S::DeleteQuickRenderSet, S::UpdateQuickRenderSet,
                                     S::SetWaitForFirstResult, S::ResetView};
    Plan steps;
    for (const ViewUpdateAction& action : plan) {
        if (std::find(std::begin(kRenderSteps), std::end(kRenderSteps), action.step) != std::end(kRenderSteps))
            steps.push_back(action);
    }
    return steps;
}

TEST(ViewUpdatePlanTest, EachCodeInvalidatesAndStopsWhatItShould)
{
    // Whole vectors are compared, so order and repeats count: code 0 stops and invalidates twice,
    // with a view reset in between. An empty entry means no drawing step; the plan itself still
    // holds the steps for targets and rulers.
    const struct {
        int code;
        Plan expected;
    } kRenderCases[] = {
        {0, {{S::StopRender}, {S::InvalidateAll, 0}, {S::ResetView, 1}, {S::StopRender}, {S::InvalidateAll, 0},
             {S::RedrawIfNeeded}}},
        {1, {}},
        {2, {}},
        {3, {{S::UpdateQuickRenderSet}}},
        {4, {{S::InvalidateHintSelection}}},
        {5, {}},
        {6, {{S::InvalidateHintSelection}}},
        {7, {{S::InvalidateHintSelection}}},
        {8, {{S::InvalidateHintArea}}},
        {17, {{S::StopRender}, {S::InvalidateAll, 0}, {S::ResetView, 0}}},
        {18, {{S::StopRender}, {S::InvalidateAll, 0}}},
        {26, {{S::ResetView, 2}}},
        {28, {{S::ResetView, 0}}},
        {29, {{S::InvalidateEditedObjects}}},
        {31, {}},
        {33, {{S::InvalidateAll, 1}}},
        {35, {{S::StopRender}, {S::InvalidateAll, 1}}},
        {41, {}},
    };
    for (const auto& c : kRenderCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RenderStepsOf(PlanViewUpdate(UpdateForCode(c.code))), c.expected);
    }
}

TEST(ViewUpdatePlanTest, OnlyAnEditOfTheSelectionTakesItsLookIntoTheDefaults)
{
    const struct {
        int code;
        bool synchronises;
    } kCases[] = {{2, false}, {7, true}, {9, true}, {4, false}, {29, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        // The count has to be exactly one for codes 7 and 9, so a plan that synchronised twice
        // would fail too.
        EXPECT_EQ(PlanCount(PlanViewUpdate(UpdateForCode(c.code)), S::SynchroniseDefaults), c.synchronises ? 1 : 0);
    }
}

TEST(ViewUpdatePlanTest, RedrawFlagsAreAppliedInTheirOrder)
{
    // The order is that of the plan, not of the bits as written. Waiting sets the wait argument to
    // 1 and brings a redraw with it even when kRedrawNow is absent, as the last row shows;
    // kRedrawNow alone sets it to 0.
    const struct {
        int flags;
        Plan expected;
    } kFlagCases[] = {
        {0, {}},
        {CViewRedrawHint::kStopRender, {{S::StopRender}}},
        {CViewRedrawHint::kSelectionArea | CViewRedrawHint::kArea,
         {{S::InvalidateDocSelection}, {S::InvalidateHintArea}}},
        {CViewRedrawHint::kInvalidateAll, {{S::DeleteQuickRenderSet}, {S::InvalidateAll, 0}}},
        {CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kRedrawNow,
         {{S::SetWaitForFirstResult, 1}, {S::RedrawIfNeeded}}},
        {CViewRedrawHint::kRedrawNow, {{S::SetWaitForFirstResult, 0}, {S::RedrawIfNeeded}}},
        {CViewRedrawHint::kStopRender | CViewRedrawHint::kInvalidateAll | CViewRedrawHint::kRedrawWaiting,
         {{S::StopRender}, {S::DeleteQuickRenderSet}, {S::InvalidateAll, 0}, {S::SetWaitForFirstResult, 1},
          {S::RedrawIfNeeded}}},
    };
    for (const auto& c : kFlagCases) {
        SCOPED_TRACE(c.flags);
        // Code 30 carries the flags and draws nothing by itself, which the row with zero flags
        // confirms.
        ViewUpdateInput input = UpdateForCode(30);
        input.redrawFlags = c.flags;
        EXPECT_EQ(RenderStepsOf(PlanViewUpdate(input)), c.expected);
    }
}

TEST(ViewUpdatePlanTest, LayerEditsRedrawTheLayerKindTheyTouch)
{
    // Without a hint the flags are ignored. With one, 0x1, 0x4 and 0x10 stop the pass and
    // invalidate everything with argument 1, while 0x8 leaves the picture alone. If all the layers
    // concerned are overlay layers, flag 0x4 invalidates just the overlay.
    const struct {
        bool hasHint;
        int flags;
        bool allOverlay;
        Plan expected;
    } kLayerCases[] = {
        {false, 0x4, false, {}},
        {true, 0x4, false, {{S::StopRender}, {S::InvalidateAll, 1}}},
        {true, 0x4, true, {{S::StopRender}, {S::InvalidateOverlay}}},
        {true, 0x1, false, {{S::StopRender}, {S::InvalidateAll, 1}}},
        {true, 0x10, false, {{S::StopRender}, {S::InvalidateAll, 1}}},
        {true, 0x8, false, {}},
    };
    for (const auto& c : kLayerCases) {
        SCOPED_TRACE(c.flags);
        ViewUpdateInput input = UpdateForCode(10);
        input.hasLayersHint = c.hasHint;
        input.layersFlags = c.flags;
        input.layersAllOverlay = c.allOverlay;
        const Plan plan = PlanViewUpdate(input);
        EXPECT_EQ(RenderStepsOf(plan), c.expected);
        // Whatever the flags, this notice must leave the tool brackets balanced, since no second
        // notice is counted on to close them.
        EXPECT_EQ(PlanCount(plan, S::BeginToolChange), PlanCount(plan, S::EndToolChange));
    }
}

TEST(ViewUpdatePlanTest, OnlyBeforeCodesOpenToolBracketsAndOnlyAfterCodesCloseThem)
{
    // The two halves of a bracket come from different notices: none of these plans holds both.
    // Codes 3 and 30 touch neither.
    const struct {
        int code;
        int begins;
        int ends;
    } kBracketCases[] = {{1, 1, 0}, {6, 1, 0}, {31, 1, 0}, {2, 0, 1}, {7, 0, 1}, {3, 0, 0}, {30, 0, 0}};
    for (const auto& c : kBracketCases) {
        SCOPED_TRACE(c.code);
        const Plan plan = PlanViewUpdate(UpdateForCode(c.code));
        EXPECT_EQ(PlanCount(plan, S::BeginToolChange), c.begins);
        EXPECT_EQ(PlanCount(plan, S::EndToolChange), c.ends);
    }
    // The argument tells the closings apart: 1 after code 2 and 2 after code 7.
    EXPECT_TRUE(PlanHas(PlanViewUpdate(UpdateForCode(2)), {S::EndToolChange, 1}));
    EXPECT_TRUE(PlanHas(PlanViewUpdate(UpdateForCode(7)), {S::EndToolChange, 2}));
    const Plan reset = PlanViewUpdate(UpdateForCode(0));
    // Calling front() on an empty vector is undefined, so the test has to stop here if the plan is
    // empty.
    ASSERT_FALSE(reset.empty());
    EXPECT_EQ(reset.front().step, S::CloseHintToolChanges) << "a full reset closes brackets left open";
}

TEST(ViewUpdatePlanTest, ATransformSentToAnInactiveViewIsAnEdit)
{
    ViewUpdateInput input = UpdateForCode(31);
    input.isActiveView = false;
    // Whole plans are compared, so for an inactive view code 31 is replaced by code 6 throughout,
    // including the code handed to the tool. The next check shows that the active view gets a
    // different plan for 31.
    EXPECT_EQ(PlanViewUpdate(input), PlanViewUpdate(UpdateForCode(6)));
    EXPECT_FALSE(PlanHas(PlanViewUpdate(UpdateForCode(31)), {S::InvalidateHintSelection}));
}

TEST(ViewUpdatePlanTest, EveryCodeReachesTheTargetsAndSomeSkipTheTool)
{
    for (int code = 0; code <= 44; ++code) {
        SCOPED_TRACE(code);
        const Plan plan = PlanViewUpdate(UpdateForCode(code));
        // Command targets, snapping manager and ruler extent make three steps at the least. The
        // check also keeps the index in the next line from wrapping round on an empty plan.
        ASSERT_GE(plan.size(), 3u);
        EXPECT_EQ(plan[plan.size() - 1].step, S::RulerPageExtent);
        EXPECT_TRUE(PlanHas(plan, {S::CommandTargets}));
        EXPECT_TRUE(PlanHas(plan, {S::SnappingManager}));
        // These codes leave out the tool's step altogether; for the others the tool is told once,
        // with the code unchanged.
        const bool skipsTool = code == 10 || code == 33 || code == 35;
        EXPECT_EQ(PlanCount(plan, S::ToolOnUpdate), skipsTool ? 0 : 1);
        if (!skipsTool) {
            EXPECT_TRUE(PlanHas(plan, {S::ToolOnUpdate, code}));
        }
    }
}

TEST(ViewUpdatePlanTest, ADocumentWithoutPagesChangesNothing)
{
    // Code 0 is used because it otherwise gives one of the fullest plans: missing pages outrank
    // even a full reset.
    ViewUpdateInput input = UpdateForCode(0);
    input.hasPages = false;
    EXPECT_TRUE(PlanViewUpdate(input).empty());
}

TEST(ViewUpdatePlanTest, ConnectorNoticesNeedTheirHint)
{
    ViewUpdateInput input = UpdateForCode(37);
    // Without the hint there is no telling what changed, so the plan reports that. Once the hint
    // is set, the same code gives drawing steps and no report.
    EXPECT_TRUE(PlanHas(PlanViewUpdate(input), {S::ReportMissingHint}));
    input.hasConnectorHint = true;
    input.connectorChange = 1;
    const Plan plan = PlanViewUpdate(input);
    EXPECT_FALSE(PlanHas(plan, {S::ReportMissingHint}));
    EXPECT_EQ(RenderStepsOf(plan), (Plan{{S::InvalidateDocSelection}, {S::RedrawIfNeeded}}));
    EXPECT_TRUE(PlanHas(PlanViewUpdate(UpdateForCode(15)), {S::RerouteConnectors, 3}));
    EXPECT_TRUE(PlanHas(PlanViewUpdate(UpdateForCode(3)), {S::RerouteConnectors, 0}));
}

} // namespace

// The view asks for kept plans: each must be the plan of exactly its input, stay where it is while others are
// made (a plan's steps can cause nested notices), and past the keeping limit plans still come right.
TEST(ViewUpdatePlanTest, KeptPlansAreThePlansOfTheirOwnInputAndStayPut)
{
    std::vector<ViewUpdateInput> inputs;
    for (const int code : {2, 6, 7, 10, 30, 31, 37})
        inputs.push_back(UpdateForCode(code));
    ViewUpdateInput inactive = UpdateForCode(31);
    inactive.isActiveView = false;
    ViewUpdateInput layers = UpdateForCode(10);
    layers.hasLayersHint = true;
    layers.layersFlags = 0x4;
    ViewUpdateInput overlay = layers;
    overlay.layersAllOverlay = true;
    ViewUpdateInput connector = UpdateForCode(37);
    connector.hasConnectorHint = true;
    connector.connectorChange = 1;
    ViewUpdateInput noPages = UpdateForCode(7);
    noPages.hasPages = false;
    ViewUpdateInput sender = UpdateForCode(13);
    sender.hasSender = true;
    // Inputs differing in a single field are listed together, such as code 13 with and without a
    // sender or code 7 with and without pages. A lookup that overlooked the field would serve both
    // with one plan, and the comparison fails wherever their plans differ.
    inputs.insert(inputs.end(), {inactive, layers, overlay, connector, noPages, sender, UpdateForCode(13)});
    std::vector<ViewUpdateAction> spare;
    // Addresses rather than copies, so that the last loop can tell whether a kept plan has moved
    // or been replaced.
    std::vector<const Plan*> first;
    for (const ViewUpdateInput& input : inputs)
        first.push_back(&KeptViewUpdatePlan(input, spare));
    // Enough other inputs to pass the keeping limit.
    for (int flags = 0; flags < 600; ++flags) {
        ViewUpdateInput redraw = UpdateForCode(30);
        redraw.redrawFlags = flags;
        // The reference is compared at once and not held beyond the next call, which is given the
        // same spare vector.
        ASSERT_EQ(KeptViewUpdatePlan(redraw, spare), PlanViewUpdate(redraw)) << flags;
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*first[i], PlanViewUpdate(inputs[i]));
        // The same address after 600 other requests shows that the plans made first stay kept; it
        // is what lets a caller walk one plan while its steps ask for others.
        EXPECT_EQ(&KeptViewUpdatePlan(inputs[i], spare), first[i]);
    }
}
