#pragma once
// A file path as a value, and the program's file-name helpers. Paths use "/"; "\" is taken as "/" everywhere.
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QByteArray;

class OCFileName {
public:
    // Create
    OCFileName() = default;
    OCFileName(const QString& path);
    void Set(const QString& path);
    const QString& Get() const { return m_path; }
    operator const QString&() const { return m_path; }

    // Parts: GetExt has no dot ("" when none); GetTitle is the name with its extension; GetName the name
    // without folder and extension; GetPath the folder with a trailing "/" ("" when none).
    QString GetExt() const;
    QString GetTitle() const;
    QString GetName() const;
    QString GetPath() const;

    // Inspect the file
    bool Exists() const;
    // Same device and inode; for paths that do not exist, the same cleaned absolute path.
    bool IsSameFileAs(const QString& other) const;
    // Last modification, seconds since 1970 UTC; false when the file cannot be read.
    bool GetModifiedTimeStamp(qint64& time) const;

    // This value becomes a new, reserved file name (see GetNewTempFileName); false when none could be made.
    bool SetToUnique(const QString& ext = QString(), const QString& folder = QString());

    // Names
    static QString AddBackslash(const QString& path);
    // Not empty, not "." or "..", and none of the characters of GetInvalidCharacters.
    static bool IsValid(const QString& name);
    static QString GetInvalidCharacters(bool = false, bool = false);

    // Temporary names. The instance's private folder, with a trailing "/".
    static QString GetTempPathName();
    // A new file name in folder (default: the instance folder) with extension ext (with or without the dot);
    // the file is created empty so that the name stays ours. "" when none could be made.
    static QString GetNewTempFileName(const QString& ext = QString(), const QString& folder = QString(), bool = false);
    static QString GetUnique(const QString& ext = QString(), const QString& folder = QString());
    // A new reserved name beside name (so a rename onto name stays on one file system); "" and *hr on failure.
    static QString MakeUniqueBackupName(const QString& name, bool = false, HRESULT* hr = nullptr);
    // name + ".backup".
    static QString MakeBackupName(const QString& name, HRESULT* hr = nullptr);

    // Files and folders
    // Makes the folder part of path (to the last "/"; all of it when it ends with "/") with its parents; true
    // when it exists afterwards.
    static bool CreateFolder(const QString& path);
    // Removes a folder with everything in it (links are removed, not followed).
    static bool DeleteDirectory(const QString& path);
    // Puts a file's bytes, or a folder's entries, on disk; a file must be flushed before its name replaces
    // another, and the folder after the rename. False when it cannot be opened or synced.
    static bool FlushToDisk(const QString& path);
    static bool DeleteFile(const QString& path);
    static bool DeleteFileW(const QString& path) { return DeleteFile(path); }
    // Writes the whole file or leaves the old one in place.
    static bool Save(const QString& path, const void* data, qint64 size);
    static bool Save(const QString& path, const QByteArray& data);
    // Sorted full paths of the files matching "<folder>/<pattern>".
    static QStringList GetFilePaths(const QString& folderPattern);
    static bool IsCompressionArchiveFile(const QString& path);
    static bool IsCompressionArchiveFile(const QByteArray& data);

    // Files of the old program's own formats are not read.
    template <class... Args>
    static bool LoadLegacy(Args&&...) { return false; }

private:
    QString m_path;
};
