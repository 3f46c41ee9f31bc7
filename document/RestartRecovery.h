#pragma once
// Restart recovery: when the desktop session ends, the open projects are recorded (unsaved ones saved to copies
// in the private per-user folder) under "Restart data" in the user's settings; at the next start they are
// reopened from those copies or their own files and get back their names, titles and modified state.
#include <QString>
#include <QStringList>

class OCRegistry;
class RestartDocumentHost;

// Asks the desktop's session manager to start the program again with these arguments after a session ends.
void RegisterForRestart(const QStringList& arguments);
// Records the open projects and closes them for the session's end. registry null: the user's settings.
void SaveRestartData(RestartDocumentHost& host, OCRegistry* registry = nullptr);
// Reopens what SaveRestartData recorded and deletes the record; true when a recorded file was opened or tried.
// A copy is deleted only once it has been reopened, so that a failed open loses nothing.
bool RestoreRestartData(RestartDocumentHost& host, OCRegistry* registry = nullptr);
// Reopens the autosaved copies an instance that died left behind, as modified untitled projects titled after
// their originals and marked as recovered (a save then asks for a name, proposing the original's, rather than
// overwriting the original); true when one opened.
bool RestoreAutoSaveBackups(RestartDocumentHost& host);
// Where the copies are kept, with a trailing "/": it outlives the instance folder, which goes at exit.
QString RestartCopyFolder();
