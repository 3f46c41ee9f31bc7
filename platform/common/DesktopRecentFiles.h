#pragma once
// The desktop's list of recently used files: recently-used.xbel in the user's data folder, the XBEL file that
// file managers, file dialogs and the desktop's search share. The program adds the projects it opens and saves
// there, merging with what other programs wrote: the list is replaced only once it has been read whole, so a list
// that does not read as XBEL is left as it stands. User-interface thread.
#include <QDateTime>
#include <QString>

namespace DesktopRecentFiles {

struct Application {
    QString name;   // "Mivora"
    QString exec;   // the command that opens the file again, with "%u" for its address
};

// The list the desktop reads: $XDG_DATA_HOME/recently-used.xbel.
QString DefaultListPath();

// Adds the file (an absolute path) to the list at listPath, or refreshes its entry: the entry's time, and the
// application's count and time among the programs that used it. Every other entry, application and detail stays.
// A missing list is made. False, leaving the list as it was, when the file is no absolute path, the list does not
// read as XBEL or it cannot be written.
bool Add(const QString& listPath, const QString& file, const QString& mimeType, const Application& application,
         const QDateTime& when = QDateTime::currentDateTimeUtc());

} // namespace DesktopRecentFiles
