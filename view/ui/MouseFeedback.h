#pragma once
// What a refresh of the view's mouse feedback brings up to date (CVantilView::UpdateMouseFeedback), and what a
// tool's hit test asks to be refreshed. Bits; -1 refreshes nothing.
namespace MouseFeedback {
enum : int {
    None = 0,
    Cursor = 0x1,
    StatusText = 0x2,
    RulerMarks = 0x8,   // the rulers' cursor marks
    ReadOut = 0x10,     // the selection read-out: rulers' extent and the transform pane
    // What a drag's start and end change: cursor, status text and read-out.
    Tracking = 0x13,
    Everything = 0x1F,
};
} // namespace MouseFeedback
