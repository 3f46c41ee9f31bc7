/*
 * Decides from plain facts about the selection which Arrange controls are enabled and whether
 * group, combine and crop do or undo. ComputeArrangeControlStates works in stages, and an early
 * return leaves the later controls at their defaults. It touches no window or document, so the
 * outcome depends only on the facts and the previous modes.
 */
#include "panes/ArrangePaneRules.h"

const ArrangeRotateChoice kArrangeRotateChoices[9] = {
    {2756, 2755, 3000},  {2757, 2756, 4500},  {2758, 2757, 6000},  {2759, 2758, 9000},  {2760, 2759, 18000},
    {2761, 2760, 27000}, {2900, 2900, 30000}, {2901, 2901, 31500}, {2902, 2902, 33000},
};

int ArrangeRotateChoiceOf(int command)
{
    for (int i = 0; i < 9; ++i) {
        if (kArrangeRotateChoices[i].command == command)
            return i;
    }
    return -1;
}

namespace {

// Selection kinds (the group command target's numbering).
enum ArrangeKind {
    // The kind arrives as an int cast from CGroupCt::ClassifySelection, so these values must match
    // that numbering.
    kArrangeSingle = 1,
    kArrangeGroup = 2,
    kArrangeEnvelopeOfOne = 4,
    kArrangeMixed = 5,
    kArrangeTextAndCurve = 7,
    kArrangeCombinedCurve = 8,
    kArrangeCurves = 9,
    kArrangePictureFrame = 10,
    kArrangePerspective = 11,
};

void arrangeDepthAndSlider(const ArrangeSelectionFacts& facts, ArrangeControlStates& states)
{
    for (int i = 0; i < 4; ++i)
        states.depth[i] = facts.canDepth[kArrangeDepthKinds[i]];
    // Stays for several objects and for a single one without siblings to move among.
    states.slider = ArrangeControlStates::Slider::Intermediate;
    if (facts.count == 1) {
        if (facts.siblings < 0) {
            states.slider = ArrangeControlStates::Slider::Unchanged;
        } else if (facts.siblings > 1) {
            states.slider = ArrangeControlStates::Slider::Range;
            // Z orders count from zero: with 5 siblings and z order 3 the slider runs from 0 to 4
            // and stands at 3.
            states.sliderMaximum = facts.siblings - 1;
            states.sliderPosition = facts.zOrder;
        }
    }
    states.flip = true;
    states.rotate = true;
}

void arrangeGroupCombineCrop(const ArrangeSelectionFacts& facts, ArrangeControlStates& states)
{
    // A mode changes only in a branch that also enables its button. Two curves that can be grouped
    // turn on group, combine and crop; a single combined curve turns on only combine, with its
    // mode set to undo.
    const int k = facts.kind;
    if (k == kArrangeGroup) {
        states.modes.group = false;
        states.group = true;
    } else if ((k == kArrangeSingle || k == kArrangeEnvelopeOfOne || k == kArrangeMixed || k == kArrangeTextAndCurve
                || k == kArrangeCombinedCurve || k == kArrangeCurves)
               && facts.count >= 2 && facts.canGroup) {
        states.modes.group = true;
        states.group = true;
    }
    if (k == kArrangeGroup || k == kArrangeMixed || k == kArrangeTextAndCurve || k == kArrangeCurves
        || k == kArrangePerspective) {
        states.modes.combine = true;
        states.combine = true;
    } else if (k == kArrangeCombinedCurve) {
        states.modes.combine = false;
        states.combine = true;
    }
    if (k == kArrangePictureFrame) {
        states.modes.crop = false;
        states.crop = true;
    } else if (facts.count > 1) {
        states.modes.crop = true;
        states.crop = true;
    }
}

} // namespace

ArrangeControlStates ComputeArrangeControlStates(const ArrangeSelectionFacts& facts, const ArrangeModes& modes)
{
    ArrangeControlStates states;
    // Copied first, so every return path hands back valid modes.
    states.modes = modes;
    if (facts.count == 0 || facts.webObject || facts.guideOverlay)
        states.slider = ArrangeControlStates::Slider::Intermediate;
    else if (facts.locked)
        states.slider = ArrangeControlStates::Slider::Unchanged;
    else
        arrangeDepthAndSlider(facts, states);
    // A locked selection or a web object passes this test, so it can still be grouped, combined or
    // cropped though depth, flip and rotate stay at their defaults.
    if (facts.guideOverlay || facts.stencil || facts.stateObject || facts.keyframedInAnimation)
        return states;
    arrangeGroupCombineCrop(facts, states);
    states.boolean = facts.count > 1 && facts.allClosedFilled;
    if (facts.keyCamera || facts.count == 0)
        return states;
    states.convert = facts.convertible;
    return states;
}
