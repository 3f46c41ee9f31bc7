#pragma once
// The application's colour settings, shared by every document: the monitor profile, the printer profile the
// screen can proof for, and whether it does. They live in the user's settings, section "Colour Management".
// Changed on the user-interface thread; read from any thread (rendering builds screen transforms from them).
#include <QString>

// Persist
// Reads the three values from the user's settings; a missing one takes its default.
void LoadColourSettings();
// Writes the three values; false when the settings could not be written.
bool SaveColourSettings();

// Change (in memory only, until SaveColourSettings)
void SetScreenProfile(const QString& name);
void SetPrintProfile(const QString& name);
void SetProofToPrint(bool proof);

// Inspect
// Empty until the settings are loaded or set.
QString GetScreenProfile();
QString GetPrintProfile();
bool GetProofToPrint();
// "sRGB Color Space Profile.icm" and "CoatedFOGRA39.icc", from the string table.
QString GetDefaultScreenProfile();
QString GetDefaultPrintProfile();
