#pragma once
// StrokeBrushManager_App: the user's brush library, one per process. It holds every brush file below the user's
// "Brushes" folder (each subfolder, to any depth, a category) and the list of those folders. It is filled on
// first use, after the installed brushes have been mirrored into the user's folder: a first start, or an
// install newer than the user's copy, copies the installed brush files the user lacks and never replaces one.
#include "platform/common/OCCryptoObjectManager.h"

#include <QString>
#include <QStringList>

#include <functional>

class OCRegistry;

namespace OrvexGDI {
class CStroke_Brush;
}

// The user's brush folder.
QString GetUserBrushesFolder();
// Whether the file name has a brush file's extension (string 1543, and the other form older files carry).
bool IsBrushFileName(const QString& name);
// A file for a brush named name in folder: the name with the brush extension, made safe (no separators, no
// leading dots, no control characters; "Temp" when nothing is left) and unique ("Name 2", "Name 3", ...) so that
// no file is replaced. folder must lie at or below the user's brush folder root; otherwise the root is used.
QString MakeBrushFileName(const QString& root, const QString& folder, const QString& name);
// The first brush (by file name) whose file lies in folder or below it; brushes without a file never count.
OrvexGDI::CStroke_Brush* FindFirstBrushInFolder(const OCCryptoObjectManager& collection, const QString& folder);

class StrokeBrushManager_App : public OCCryptoObjectManager {
public:
    // The process's library, loaded on the first call.
    static StrokeBrushManager_App& Instance();
    // The process's library when it has been loaded already, else null (never loads it).
    static StrokeBrushManager_App* LoadedInstance();
    // Called each time the process's library has finished loading (the application gives the open projects'
    // defaults their brushes then); empty for none.
    static void SetLoadedNotifier(std::function<void()> notifier);

    StrokeBrushManager_App() = default;

    // Empties the collection, mirrors the installed brushes and scans userFolder again.
    void Load(const QString& userFolder);
    bool IsLoaded() const { return m_loaded; }

    // Folders below the user's folder (not the folder itself), a folder before its own subfolders.
    const QStringList& GetFolders() const { return m_folders; }
    // Inserted in letter-case-blind order; a folder already listed (in any case) is not added again.
    void AddFolder(const QString& path);
    // Removes the folder and everything below it; a sibling whose name only begins alike stays.
    void RemoveFolders(const QString& path);
    // Renames the folder in its own entry and in those of its subfolders.
    void RenameFolders(const QString& oldPath, const QString& newPath);

    // Reads the brush files of folder (and, when recursive, its subfolders, listing each). A file that does not
    // load is skipped; a brush directly inside a folder named "Edges" is an edge brush.
    void ScanFolder(const QString& folder, bool recursive);

    // Copies into userFolder the installed brushes it lacks when the install is newer than the user's copy (by
    // the installation's and the user's "Install"/"Brushes Install Time") or userFolder is missing. Returns the
    // number of files copied.
    static int SyncInstalledBrushes(const QString& userFolder, const QString& installedFolder, int installTime,
                                    OCRegistry* user);
    // Copies, depth first, every brush file of source whose name target lacks; the number copied.
    static int CopyInstalledBrushes(const QString& source, const QString& target);

private:
    QStringList m_folders;
    bool m_loaded = false;
};
