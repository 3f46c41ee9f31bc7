#pragma once
// What the align pane enables for a selection, and the align command each of its buttons asks for.

// The pane's buttons, by control id.
enum AlignButtonId {
    kAlignTop = 1826,
    kAlignBottom = 1827,
    kAlignLeft = 1828,
    kAlignRight = 1829,
    kAlignCentreHorizontally = 1830,
    kAlignCentreVertically = 1831,
    kAlignDistributeHorizontally = 1832,
    kAlignDistributeVertically = 1833,
};

struct AlignControlStates {
    bool alignButtons = false;   // the six align buttons and "Include Page"
    bool spaced = false;         // the "Spaced" check box
    bool spacingEdit = false;
    bool distribute = false;     // both distribute buttons
};

// selected: the number of selected objects, 0 when any of them is locked.
AlignControlStates ComputeAlignControlStates(int selected, bool includePageChecked, bool spacedChecked);

struct AlignCommandArgs {
    int horizontalKind = 0;
    int verticalKind = 0;
    int horizontalSpacing = 0;
    int verticalSpacing = 0;
    bool pageRelative = false;
    bool wholeSpread = false;
};

// The arguments of the align command of a button; false for an id that is no align button. A single selected
// object aligns to the page whether or not "Include Page" is checked; the centre buttons pass Shift on.
bool MakeAlignCommandArgs(int buttonId, int selected, bool includePageChecked, bool spacedChecked, int spacing,
                          bool shiftHeld, AlignCommandArgs& args);
