#pragma once
// OCWaitForDblClk: waits, handling events, for the double-click time; true when a second press of the left
// button reaches the window first. The press is left for the window to handle.
class QWidget;

bool OCWaitForDblClk(QWidget* window);
// The wait's length in milliseconds (the desktop's double-click time); tests may shorten it (0: the desktop's).
void OCSetDblClkWaitForTesting(int ms);
