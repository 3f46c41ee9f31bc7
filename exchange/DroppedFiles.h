#pragma once
// The files dropped on the program or put on the clipboard as a list of addresses: which of them are local files
// (anything else on the list is ignored) and whether any of them can be imported.
#include <QString>

#include <vector>

class QMimeData;

// The local paths of the data's address list, in its order; folders only when asked for. Empty when the data
// holds no address list (or no data).
std::vector<QString> GetDroppedFilePaths(const QMimeData* data, bool includeFolders);
// Whether at least one dropped file (folders left out) is a picture or drawing the program imports.
bool CanImportDroppedFiles(const QMimeData* data);
