/*
 * Turns a stored profile name into a path by trying the ICC folders in order, and reports names
 * that could not be used. The folder list is built anew on each lookup unless SetProfileFolders
 * has replaced it. Reports share one process-wide record of names and one hook, both guarded by
 * the same mutex.
 */
#include "platform/gdi/ColourProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QtDebug>

#include <mutex>

namespace OrvexGDI {

namespace {

struct FallbackReports {
    std::mutex mutex;
    QSet<QString> reported;
    CColourProfile::FallbackHook hook;
};

FallbackReports& Reports()
{
    static FallbackReports reports;
    return reports;
}

// Both kinds of slash are refused on every platform, as are the two dot names, so joining the name
// to a folder cannot lead out of it.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

QStringList& FolderOverride()
{
    static QStringList folders;
    return folders;
}

} // namespace

void CColourProfile::SetProfileFolders(const QStringList& folders)
{
    FolderOverride() = folders;
}

QStringList CColourProfile::GetProfileFolders()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    QStringList folders;
    const QString home = QDir::homePath();
    folders << QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/icc")
            << home + QStringLiteral("/.color/icc");
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/color/icc");
    folders << QStringLiteral("/usr/share/color/icc") << QStringLiteral("/var/lib/color/icc");
    // Keeps the first of each duplicate, so the search order stands.
    folders.removeDuplicates();
    return folders;
}

QString CColourProfile::FindProfile(const QString& name)
{
    if (!IsPlainFileName(name))
        return {};
    for (const QString& folder : GetProfileFolders()) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Distributions keep profiles one level down (colord, ghostscript, ...).
        QStringList candidates{dir.filePath(name)};
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            candidates << dir.filePath(sub + QLatin1Char('/') + name);
        for (const QString& path : candidates) {
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

bool CColourProfile::ProfileExists(const QString& name) { return !FindProfile(name).isEmpty(); }

void CColourProfile::SetFallbackHook(FallbackHook hook)
{
    FallbackReports& reports = Reports();
    const std::lock_guard lock(reports.mutex);
    reports.hook = std::move(hook);
}

void CColourProfile::ReportFallback(const QString& name)
{
    FallbackHook hook;
    {
        FallbackReports& reports = Reports();
        const std::lock_guard lock(reports.mutex);
        if (reports.reported.contains(name))
            return;
        // Recorded before the hook runs and never cleared, so a hook installed later does not hear
        // of names already reported.
        reports.reported.insert(name);
        hook = reports.hook;
    }
    // The hook is called from a copy, after the lock is released: a hook that reports a name or
    // installs another hook would otherwise lock the same mutex twice.
    if (hook)
        hook(name);
    else
        qWarning("Colour profile \"%s\" cannot be used; a built-in substitute is used instead.", qPrintable(name));
}

} // namespace OrvexGDI
