#pragma once
// The user's own copies of installed folders and files, kept under the user's data folder (U, the
// application's QStandardPaths::AppDataLocation). Where a folder is, is remembered in the user's settings
// (registry kind 0); the installation's values (kind 2) name the folders that exist. Paths may use "\" or "/";
// nothing given here ever resolves outside U.
#include <QString>

#include <mutex>

class OCAppUserFile {
public:
    static OCAppUserFile* Instance();

    // installFolder is where installed files are (relative installation values are taken from it); empty:
    // the settings stores' install folder. The other arguments are the callers' and only kept.
    void Init(const QString& installFolder, const QString& company, const QString& product, const QString& version,
              int flags);
    QString GetInstallFolder() const;
    // U, the user's data folder.
    QString GetUserFolder() const;

    // The folder that section/value names: the user's setting when it names an existing folder; otherwise
    // U/<last part of the installation's folder> (the built-in names for "SettingsDir" and "PalettesDir" of
    // "Directories" stand in when the installation names none), remembered in the user's settings and made
    // when create is set. False when no store knows the value or the folder could not be made.
    bool GetUserRegFolder(const QString& section, const QString& value, QString& folder, bool create, bool = false) const;
    // The same for a file; create makes its folder.
    bool GetUserRegFile(const QString& section, const QString& value, QString& file, bool create, bool = false) const;

    // U/name and U/relative; create makes the folder (for a file: its folder). Empty for a name that would leave U.
    QString GetUserFolderName(const QString& name, bool create) const;
    QString GetUserFileName(const QString& relative, bool create) const;
    // The user's copy of an installed file, copied first when the user has none; the installed file itself when
    // no copy can be made.
    QString GetUserFile(const QString& installPath) const;
    // Where the installation's value section/value points (relative values under the install folder); empty
    // when the installation names nothing there.
    QString GetInstalledPath(const QString& section, const QString& value) const;
    // Copies the installed files of the folder that key/folder names that the user's copy lacks (subfolders
    // included); the number copied.
    int CopyNewFiles(const QString& key, const QString& folder) const;

private:
    bool userRegPath(const QString& section, const QString& value, QString& path, bool create, bool isFolder) const;
    QString installPathOf(const QString& value) const;

    mutable std::mutex m_mutex;
    QString m_installFolder;
};
