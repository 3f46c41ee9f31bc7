#pragma once
// The private per-user folder for temporary, backing-store and autosave files: a root only the user can enter
// (kept across reboots, so that autosaves survive a crash), with one folder per running instance. Each instance
// holds a lock beside its folder for its whole life; a folder whose lock is free belongs to a dead instance.
#include <QString>
#include <QStringList>

class OCPrivateFolders {
public:
    // The root, with a trailing "/": $XDG_STATE_HOME/<organisation>/<application>/, mode 0700.
    static QString Root();
    // This instance's folder, with a trailing "/"; made and locked on first use, removed at a normal exit.
    // When the root cannot be used, a new private folder under the system's temporary folder stands in.
    static QString Instance();
    // Folders of instances that are no longer running, with trailing "/", sorted; each is found again until
    // it is deleted.
    static QStringList DeadInstances();
    // Removes a dead instance's folder (one of DeadInstances) and its lock; false when it is not one or is
    // still running.
    static bool RemoveDeadInstance(const QString& folder);
    // Makes path when missing and leaves it mode 0700; false when it is a link, not a folder, or someone else's.
    static bool MakePrivate(const QString& path);
};
