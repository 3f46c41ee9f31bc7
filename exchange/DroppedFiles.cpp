/*
 * Reduces a list of URLs to local paths, then asks path by path whether the program can import
 * one, stopping at the first that it can.
 */
#include "exchange/DroppedFiles.h"

#include "document/VantilDoc.h"
#include "platform/gdi/FilterManager.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

std::vector<QString> GetDroppedFilePaths(const QMimeData* data, bool includeFolders)
{
    std::vector<QString> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Only files of this machine: remote addresses are never fetched from a drop.
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        // isDir is false for a path that does not exist, so such a path stays in the list.
        if (!includeFolders && QFileInfo(path).isDir())
            continue;
        paths.push_back(path);
    }
    return paths;
}

bool CanImportDroppedFiles(const QMimeData* data)
{
    const FilterManager* manager = FilterManager::GetInstance();
    for (const QString& path : GetDroppedFilePaths(data, false)) {
        if (CVantilDoc::IsSvgFile(path))
            return true;
        // Without a filter manager only SVG files count as importable.
        if (manager && manager->CanImport(path))
            return true;
    }
    return false;
}
