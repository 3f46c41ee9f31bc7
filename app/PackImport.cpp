/*
 * Sorts the given files into new packs and names the user's folder already holds, asks once what
 * to do with the originals, then copies and loads each new pack and shows one summary. Files that
 * do not open as packs land in neither list.
 */
#include "app/PackImport.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr unsigned kIdsPacksImported = 12327;
constexpr unsigned kIdsPacksSkipped = 12328;
constexpr unsigned kIdsMovePacks = 12334;

// Whether the file opens as a pack of a format this program reads; the reason is shown when it does not.
bool IsImportablePack(const QString& path)
{
    AssetPack pack;
    pack.SetPath(path);
    return pack.CheckSchema(true);
}

QString NameLines(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += QFileInfo(path).fileName() + QLatin1Char('\n');
    return text;
}

} // namespace

bool ImportContentPacks(const QStringList& files)
{
    const QString target = AssetPackManager::GetUserPackFolder();
    if (target.isEmpty())
        return false;
    QStringList toCopy;
    QStringList skipped;
    for (const QString& file : files) {
        // The name is tested first, so a file that is already present is skipped without being
        // opened or reported as unreadable.
        if (QFileInfo::exists(QDir(target).filePath(QFileInfo(file).fileName())))
            skipped << file;
        else if (IsImportablePack(file))
            toCopy << file;
    }
    QString summary;
    if (!toCopy.isEmpty()) {
        summary = LoadResString(kIdsPacksImported) + NameLines(toCopy);
        // Yes copies and then removes the originals, No copies and keeps them, and Cancel ends the
        // import before the folder is touched.
        const int answer = OCMessageBox(LoadResString(kIdsMovePacks) + QLatin1Char('\n') + NameLines(toCopy),
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        QDir().mkpath(target);
        for (const QString& file : toCopy) {
            // QFile::copy never overwrites. A failure returns at once without a summary; packs
            // copied before it stay installed.
            const QString copy = QDir(target).filePath(QFileInfo(file).fileName());
            if (!QFile::copy(file, copy))
                return false;
            // Installed now; the folder's watcher then finds it loaded already.
            AssetPackManager::GetInstance().LoadPackFile(copy, true);
        }
        // Runs only after every copy has succeeded, so a failed import leaves all originals in
        // place.
        if (answer == IDYES) {
            for (const QString& file : toCopy) {
                QFile source(file);
                if (!source.moveToTrash())
                    qWarning("The imported content pack %s was copied but could not be moved to the trash",
                             qUtf8Printable(file));
            }
        }
    }
    if (!skipped.isEmpty()) {
        if (!toCopy.isEmpty())
            summary += QLatin1Char('\n');
        summary += LoadResString(kIdsPacksSkipped) + NameLines(skipped);
    }
    // Empty when no files were given or all were refused.
    if (!summary.isEmpty())
        OCMessageBox(summary, MB_OK | MB_ICONINFORMATION);
    return !toCopy.isEmpty();
}
