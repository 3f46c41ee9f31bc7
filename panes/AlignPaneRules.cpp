/*
 * Works out from plain counts and check marks which align controls are enabled and what a button's
 * command gets, without touching a widget or the document.
 */
#include "panes/AlignPaneRules.h"

AlignControlStates ComputeAlignControlStates(int selected, bool includePageChecked, bool spacedChecked)
{
    AlignControlStates states;
    // The check mark counts only with something selected, so 0 disables everything.
    const bool includePage = selected >= 1 && includePageChecked;
    states.spaced = selected >= 2 || includePage;
    const bool spaced = states.spaced && spacedChecked;
    states.alignButtons = selected >= 1;
    states.spacingEdit = spaced;
    // Two objects need the page or a set spacing: with Spaced checked this is true, with neither
    // box checked it is false.
    states.distribute = selected >= 3 || includePage || spaced;
    return states;
}

bool MakeAlignCommandArgs(int buttonId, int selected, bool includePageChecked, bool spacedChecked, int spacing,
                          bool shiftHeld, AlignCommandArgs& args)
{
    // Reset first, so nothing of an earlier call remains, even when the result is false.
    args = AlignCommandArgs{};
    args.pageRelative = selected == 1 || includePageChecked;
    args.wholeSpread = true;
    switch (buttonId) {
    case kAlignTop:
        args.verticalKind = 2;
        return true;
    case kAlignBottom:
        args.verticalKind = 4;
        return true;
    case kAlignLeft:
        args.horizontalKind = 1;
        return true;
    case kAlignRight:
        args.horizontalKind = 3;
        return true;
    case kAlignCentreHorizontally:
        args.horizontalKind = 5;
        args.wholeSpread = shiftHeld;
        return true;
    case kAlignCentreVertically:
        args.verticalKind = 6;
        args.wholeSpread = shiftHeld;
        return true;
    case kAlignDistributeHorizontally:
        // The check mark picks the kind; the spacing goes along either way.
        args.horizontalKind = spacedChecked ? 8 : 9;
        args.horizontalSpacing = spacing;
        return true;
    case kAlignDistributeVertically:
        args.verticalKind = spacedChecked ? 7 : 10;
        args.verticalSpacing = spacing;
        return true;
    default:
        return false;
    }
}
