#pragma once
// What the arrange pane enables for a selection, which mode its group, combine and crop buttons take, and where
// its depth slider stands. The facts are read from the selection by the pane; the rules are plain sums.

// The selection kinds of the group command target (CGroupCt::SelectionKind), as numbers.
struct ArrangeSelectionFacts {
    int count = 0;
    bool webObject = false;
    bool guideOverlay = false;
    bool locked = false;
    bool stencil = false;
    bool stateObject = false;
    bool keyframedInAnimation = false;   // a key-framed object in a key-frame animation document
    bool keyCamera = false;
    // The depth commands by kind: 0 send to back, 1 bring to front, 2 back one, 3 forward one.
    bool canDepth[4] = {false, false, false, false};
    // One object: its z-order index and the number of objects beside it (-1 when it has no container or layer).
    int zOrder = -1;
    int siblings = -1;
    int kind = 0;
    bool canGroup = false;
    bool allClosedFilled = false;
    bool convertible = false;   // convert to curves applies
};

struct ArrangeModes {
    bool group = true;     // false: Ungroup
    bool combine = true;   // false: Break Apart
    bool crop = true;      // false: Uncrop
};

struct ArrangeControlStates {
    // In button order: bring to front, forward one, back one, send to back.
    bool depth[4] = {false, false, false, false};
    bool flip = false;     // both flips
    bool rotate = false;
    bool group = false;
    bool convert = false;
    bool combine = false;
    bool crop = false;
    bool boolean = false;  // add, subtract and intersect
    ArrangeModes modes;
    enum class Slider { Intermediate, Range, Unchanged };
    Slider slider = Slider::Intermediate;
    int sliderMaximum = 0;
    int sliderPosition = 0;
};

// The depth-command kind of each depth button, in button order.
constexpr int kArrangeDepthKinds[4] = {1, 3, 2, 0};

ArrangeControlStates ComputeArrangeControlStates(const ArrangeSelectionFacts& facts, const ArrangeModes& modes);

// The rotate choices: menu command, name string and angle (hundredths) of each, 0 to 8.
struct ArrangeRotateChoice {
    int command;
    unsigned nameId;
    int angle;
};
extern const ArrangeRotateChoice kArrangeRotateChoices[9];
// The index of a rotate menu command, or -1.
int ArrangeRotateChoiceOf(int command);
