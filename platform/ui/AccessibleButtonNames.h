#pragma once
// Names for buttons that show only a picture: a screen reader announces a button by its caption, so one without a
// caption and without a name of its own is named by the first line of its tooltip, which says what it does.

// Installs the naming on the application once; later calls do nothing. Without an application, nothing.
void InstallAccessibleButtonNames();
