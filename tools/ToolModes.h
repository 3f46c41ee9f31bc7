#pragma once
// The small vocabularies every mouse tool shares: what lies under the mouse or which drag runs (the hit mode),
// the frame handles, the kinds of a handle drag and one on-canvas button near the selection.
#include "platform/win/Rect.h"

// What lies under the mouse, or which captured drag runs. Tools add their own modes from Tool on.
namespace HitMode {
enum : int {
    None = 0,
    ToolArea = 1,          // a tool's own press area (the zoom tool's)
    ToolAreaDrag = 2,      // the drag started from ToolArea
    MoveArea = 3,          // inside the selection frame
    Locked = 4,            // on or around a selection that holds a locked object
    Marquee = 5,           // marquee drag
    Handle = 6,            // on a handle of the selection
    GuideHorizontal = 7,   // on a horizontal ruler guide
    GuideVertical = 8,     // on a vertical ruler guide
    PageHint = 9,          // on a page-hint marker
    DragOutOutline = 10,   // the selection dragged out as data, outline feedback
    DragOutPicture = 11,   // the same with picture feedback
    ToolHandle = 12,       // set by tools; a double click treats it as Handle
    Pan = 13,              // middle button, pan tool, zoom tool with Ctrl
    KeyFrame = 14,         // on a key-frame marker of the select tool
    Border = 15,           // on the border band of the selection frame
    CanvasButton = 16,     // on an on-canvas button
    Lasso = 17,            // Alt lasso drag
    Transform = 18,        // transform drag of the select tool
    Tool = 19,             // first mode a tool may define
};
} // namespace HitMode

// Frame handles of the selection, clockwise from the top left; Centre is the select tool's rotation centre.
namespace HandleKind {
enum : int {
    None = 0,
    LeftTop = 1,
    TopCentre = 2,
    RightTop = 3,
    RightCentre = 4,
    RightBottom = 5,
    BottomCentre = 6,
    LeftBottom = 7,
    LeftCentre = 8,
    Centre = 9,
};
} // namespace HandleKind

// What a handle drag does.
enum class DragKind : int {
    None = 0,
    Scale = 1,
    Rotate = 2,
    Shear = 3,
    MoveCentre = 4,
};

// One on-canvas button near the selection. Both rectangles are in spread space of the view's current spread
// with the view rotation undone.
struct CanvasButton {
    CRect buttonRect;
    CRect highlightRect;
    int command = 0;
    bool iconRow = false;   // false: the caption row
};

// How a press on the selection that waits to learn whether it is a click or a drag was settled.
enum class PressOutcome {
    Released,   // the button came up before the mouse moved or the wait ran out
    Moved,      // the mouse moved first
    TimedOut,   // the wait ran out with the button still held and the mouse still
};
