#pragma once
// OCWaitForMouseMove: after a press, waits (handling events) at most ms milliseconds for what the pointer does
// next, so that a tool can tell a click from the start of a drag. Answers 512 for a move over the window, 514
// for a button release, 256 for a key press, 0 when the time ran out. The event is left for the window.
class QWidget;

inline constexpr int kWaitMouseMoved = 512;
inline constexpr int kWaitButtonReleased = 514;
inline constexpr int kWaitKeyPressed = 256;

int OCWaitForMouseMove(QWidget* window, int ms);
