#pragma once
// Where the main window opens: the place the last close stored ("MainWindow2.1" in the user's settings, 44 bytes
// of WINDOWPLACEMENT), or, without a usable one, maximised on the work area.
#include "platform/win/WinTypes.h"

struct MainWindowPlacement {
    WINDOWPLACEMENT placement;
    // False: nothing usable was stored and placement is the default.
    bool stored = false;
};

// The stored placement when its size and length field are both 44 and its normal rectangle is not empty; a
// rectangle on no screen is moved onto the nearest monitor, 50 pixels inside its work area. Otherwise a zeroed
// placement, show command 3 (maximised), the work area as its normal rectangle, not stored.
MainWindowPlacement ReadMainWindowPlacement();
// Keeps placement for the next start; false when the settings refused it.
bool StoreMainWindowPlacement(const WINDOWPLACEMENT& placement);
