/*
 * Keeps the process's stroke brushes together with a list of the folders found below the user's
 * brush folder. The first call of Instance loads them: installed brushes are copied into the
 * user's folder when that is due, then the folder is scanned. LoadedInstance gives the same object
 * without starting a load. AddFolder, RemoveFolders and RenameFolders change only the folder list,
 * neither the disk nor the loaded brushes. The free functions recognise brush files, choose unused
 * file names and pick a folder's first brush.
 */
#include "document/StrokeBrushManager_App.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Stroke_Brush.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kBrushesName = QStringLiteral("Brushes");
const QString kInstallSection = QStringLiteral("Install");
const QString kInstallTimeValue = QStringLiteral("Brushes Install Time");
// Brush files of older installs carry this extension.
const QString kOtherBrushExtension = QStringLiteral("obg");
constexpr unsigned kBrushExtensionString = 1543;
constexpr unsigned kEdgesFolderString = 33670;

QString BrushExtension()
{
    const QString extension = LoadResString(kBrushExtensionString);
    return extension.isEmpty() ? QStringLiteral("tvg") : extension;
}

QString Normal(const QString& path) { return QDir::fromNativeSeparators(path); }

// Whether path is folder itself or lies below it, letter case aside.
bool IsAtOrBelow(const QString& path, const QString& folder)
{
    const QString p = Normal(path);
    const QString f = Normal(folder);
    if (p.compare(f, Qt::CaseInsensitive) == 0)
        return true;
    // The separator test keeps siblings apart: "C:/Brushes2" starts with "C:/Brushes", but its
    // character at index 10 is "2", not "/". The size test comes first so that the index is in
    // range. The folder must come without a trailing slash.
    return p.size() > f.size() && p[f.size()] == QLatin1Char('/') && p.startsWith(f, Qt::CaseInsensitive);
}

QFileInfoList Subfolders(const QString& folder)
{
    // Symbolic links are left out, so the recursive callers do not follow a link back up the tree.
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

QFileInfoList BrushFiles(const QString& folder)
{
    QFileInfoList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        if (IsBrushFileName(file.fileName()))
            files.push_back(file);
    return files;
}

// The installation's brush folder, relative values taken from the install folder.
QString InstalledBrushesFolder(const OCRegistry* machine)
{
    QString folder;
    if (!machine || !machine->Get(QStringLiteral("Directories"), kBrushesName, folder) || folder.isEmpty())
        return {};
    if (QFileInfo(folder).isRelative())
        folder = QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(folder);
    return QDir::cleanPath(folder);
}

} // namespace

QString GetUserBrushesFolder() { return OCAppUserFile::Instance()->GetUserFolderName(kBrushesName, false); }

bool IsBrushFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.compare(BrushExtension(), Qt::CaseInsensitive) == 0 ||
           suffix.compare(kOtherBrushExtension, Qt::CaseInsensitive) == 0;
}

// Builds a path that no file has at the time of the call; nothing is created or reserved. An empty
// folder, or one outside root, gives a path directly in root.
QString MakeBrushFileName(const QString& root, const QString& folder, const QString& name)
{
    const QString base = QDir::cleanPath(root);
    // Cleaning resolves ".." before the comparison: with root "C:/B", the folder "C:/B/../X"
    // becomes "C:/X" and is replaced by root.
    QString target = QDir::cleanPath(folder.isEmpty() ? root : folder);
    const bool inside = target.compare(base, Qt::CaseInsensitive) == 0 ||
                        target.startsWith(base + QLatin1Char('/'), Qt::CaseInsensitive);
    if (!inside)
        target = base;
    QString safe;
    for (const QChar c : name) {
        // Control characters and those that Windows forbids in file names become underscores, so
        // "a/b:c" gives "a_b_c" and cannot name a subfolder.
        const bool bad = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe += bad ? QLatin1Char('_') : c;
    }
    safe = safe.trimmed();
    // Removing leading dots can uncover spaces, hence the second trim: ". x" becomes " x", then
    // "x". A name made only of dots and spaces ends up empty and becomes "Temp".
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe = safe.trimmed();
    if (safe.isEmpty())
        safe = QStringLiteral("Temp");
    const QDir dir(target);
    QString path = dir.filePath(safe + QLatin1Char('.') + BrushExtension());
    // The first name tried has no number, so counting starts at 2: if "Oak.tvg" is taken, "Oak
    // 2.tvg" is tried, then "Oak 3.tvg".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2.%3").arg(safe).arg(n).arg(BrushExtension()));
    return path;
}

// Takes the brush whose full file name sorts lowest, whatever the order of the IDs. Brushes in
// subfolders count as well, those without a file name do not; null when none fits. The comparison
// respects letter case, so "B.tvg" comes before "a.tvg".
OrvexGDI::CStroke_Brush* FindFirstBrushInFolder(const OCCryptoObjectManager& collection, const QString& folder)
{
    OrvexGDI::CStroke_Brush* found = nullptr;
    for (const OCCryptoID& id : collection.GetSortedIDs()) {
        auto* brush = dynamic_cast<OrvexGDI::CStroke_Brush*>(collection.Find(id));
        if (!brush || brush->GetFileName().isEmpty())
            continue;
        if (!IsAtOrBelow(QFileInfo(brush->GetFileName()).path(), folder))
            continue;
        if (!found || brush->GetFileName() < found->GetFileName())
            found = brush;
    }
    return found;
}

namespace {
StrokeBrushManager_App& ProcessLibrary()
{
    static StrokeBrushManager_App library;
    return library;
}

// As a function-local static it is created on first use, so a notifier can be set before the
// library exists.
std::function<void()>& LibraryLoadedNotifier()
{
    static std::function<void()> notifier;
    return notifier;
}
} // namespace

void StrokeBrushManager_App::SetLoadedNotifier(std::function<void()> notifier)
{
    LibraryLoadedNotifier() = std::move(notifier);
}

StrokeBrushManager_App* StrokeBrushManager_App::LoadedInstance()
{
    StrokeBrushManager_App& library = ProcessLibrary();
    return library.m_loaded ? &library : nullptr;
}

StrokeBrushManager_App& StrokeBrushManager_App::Instance()
{
    StrokeBrushManager_App& library = ProcessLibrary();
    if (!library.m_loaded)
        library.Load(OCAppUserFile::Instance()->GetUserFileName(kBrushesName, false));
    return library;
}

// Can be called again, since it starts by emptying both the brushes and the folder list. Copying
// must come before the scan, or newly installed brushes would be absent until the next load.
void StrokeBrushManager_App::Load(const QString& userFolder)
{
    RemoveAll();
    m_folders.clear();
    const OCAppRegistry* registries = OCAppRegistry::Instance();
    const OCRegistry* machine = registries->GetRegistry(OCAppRegistry::kInstallValues);
    const int installTime = machine ? machine->GetInt(kInstallSection, kInstallTimeValue, 0) : 0;
    SyncInstalledBrushes(userFolder, InstalledBrushesFolder(machine), installTime,
                         registries->GetRegistry(OCAppRegistry::kUserSettings));
    ScanFolder(userFolder, true);
    // Set before the notifier runs, so a notifier that calls Instance gets this library and does
    // not start a second load.
    m_loaded = true;
    // Only the process's library stands for the user's brushes.
    if (this == &ProcessLibrary() && LibraryLoadedNotifier())
        LibraryLoadedNotifier()();
}

// Returns the number of brushes copied. With a stored time of 300 and an install time of 500, it
// records 500 and copies. With 500 stored it copies only if the user's folder is gone.
int StrokeBrushManager_App::SyncInstalledBrushes(const QString& userFolder, const QString& installedFolder,
                                                 int installTime, OCRegistry* user)
{
    if (userFolder.isEmpty())
        return 0;
    QString stored;
    // A missing value counts as -1, which is below the default install time of 0, so a first run
    // copies even when the installation records no time.
    const int userTime = user && user->LocalGet(kInstallSection, kInstallTimeValue, stored) ? stored.toInt() : -1;
    const bool newer = userTime < installTime;
    if (newer && user)
        user->Set(kInstallSection, kInstallTimeValue, installTime);
    if (!newer && QFileInfo(userFolder).isDir())
        return 0;
    QDir().mkpath(userFolder);
    // An installation that ships no brushes names no folder: the user's own folder is all there is.
    if (installedFolder.isEmpty())
        return 0;
    return CopyInstalledBrushes(installedFolder, userFolder);
}

int StrokeBrushManager_App::CopyInstalledBrushes(const QString& source, const QString& target)
{
    int copied = 0;
    for (const QFileInfo& sub : Subfolders(source)) {
        const QString into = QDir(target).filePath(sub.fileName());
        QDir().mkpath(into);
        copied += CopyInstalledBrushes(sub.filePath(), into);
    }
    for (const QFileInfo& file : BrushFiles(source)) {
        const QString to = QDir(target).filePath(file.fileName());
        // A file already in the user's folder is kept, so a newer installation does not overwrite
        // a brush the user has changed.
        if (QFileInfo::exists(to))
            continue;
        // Only files that load as brushes are copied: the copy is the brush as this program writes it.
        CPtr<OrvexGDI::CStroke_Brush> brush = OrvexGDI::CStroke_Brush::Load(file.filePath());
        if (!brush)
            continue;
        // The name is switched before saving so that the copy is written, not the installed file.
        brush->SetFileName(to);
        if (brush->Save())
            ++copied;
    }
    return copied;
}

// Lists each folder ahead of its own subfolders; the starting folder itself is not listed. Without
// recursive, subfolders are listed but their brushes are not loaded.
void StrokeBrushManager_App::ScanFolder(const QString& folder, bool recursive)
{
    for (const QFileInfo& sub : Subfolders(folder)) {
        m_folders.push_back(QDir::cleanPath(sub.filePath()));
        if (recursive)
            ScanFolder(sub.filePath(), true);
    }
    // Only the folder's own name decides, compared with letter case: a subfolder of the edges
    // folder does not inherit the mark.
    const bool edges = QFileInfo(folder).fileName() == LoadResString(kEdgesFolderString);
    for (const QFileInfo& file : BrushFiles(folder)) {
        CPtr<OrvexGDI::CStroke_Brush> brush = OrvexGDI::CStroke_Brush::Load(file.filePath());
        if (!brush)
            continue;
        brush->SetEdge(edges);
        OCCryptoObjectManager::Add(CPtr<OCCryptoObject>(brush));
    }
}

void StrokeBrushManager_App::AddFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    qsizetype at = m_folders.size();
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        const int order = m_folders[i].compare(folder, Qt::CaseInsensitive);
        if (order == 0)
            return;
        // The new folder goes before the first entry that sorts after it: adding "B/Lino" to
        // "B/Ink" and "B/Oil" stops at "B/Oil" and inserts at index 1. If no entry sorts after it,
        // it goes at the end.
        if (order > 0) {
            at = i;
            break;
        }
    }
    m_folders.insert(at, folder);
}

void StrokeBrushManager_App::RemoveFolders(const QString& path)
{
    m_folders.removeIf([&](const QString& entry) { return IsAtOrBelow(entry, path); });
}

void StrokeBrushManager_App::RenameFolders(const QString& oldPath, const QString& newPath)
{
    // Cleaning drops a trailing slash. This matters because the length of this text decides where
    // each entry is cut.
    const QString from = Normal(QDir::cleanPath(oldPath));
    const QString to = QDir::cleanPath(newPath);
    for (QString& entry : m_folders)
        if (IsAtOrBelow(entry, from))
            entry = to + Normal(entry).mid(from.size());
}
