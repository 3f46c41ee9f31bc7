#pragma once
// Where content packs live on this computer.
#include <QString>

// The user's own pack folder: the settings' "Directories"/"Assets" when it names a folder; otherwise the
// documents folder joined with "My Bravanes", which is created and stored as the setting. Empty without a
// settings store.
QString GetUserPackFolder();
