#pragma once
// Importing content packs: ".pack" files chosen by the user or named on the command line are copied (or, when
// the user says so, moved) into the user's own pack folder, where they are installed at once. Files that are no
// pack this program reads are refused with the reason; files of a name the folder holds already are skipped.
#include <QStringList>

// True when anything was to be copied.
bool ImportContentPacks(const QStringList& files);
