#pragma once
// Where content packs live on this computer.
#include <QString>

// The user's own pack folder: the settings' "Directories"/"Assets" when it names a folder; otherwise "My Bravanes"
// in the user's data folder, made there but not stored as the setting. One made earlier under the name another
// language gives it is kept. Empty without a settings store.
QString GetUserPackFolder();
