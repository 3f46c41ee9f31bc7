/*
 * Splits a pattern into a folder and a wildcard mask, then walks the folder depth first and
 * appends matches to the caller's list. The options go unchanged down the recursion in one Search,
 * while folder and prefix grow by one name per level. Folder ends in "/" throughout, and prefix is
 * empty or does too, so names are joined by plain concatenation.
 */
#include "platform/common/OCFindFiles.h"

#include "platform/common/OCWildcard.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

struct Search {
    QString mask;
    bool files;
    bool folders;
    bool namesOnly;
    bool recursive;
    bool hidden;
};

// Names differing only in case fall back to the case-sensitive order, so "A.txt" and "a.txt" keep
// a fixed order although entries arrive unsorted.
bool LessName(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// Appends the matches of folder and, when recursive, of the folders below; prefix is what names-only results
// carry of the folders below the first.
int ListFolder(const QString& folder, const QString& prefix, const Search& search, QStringList& list)
{
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (search.hidden)
        filters |= QDir::Hidden;
    const QFileInfoList entries = QDir(folder).entryInfoList(filters, QDir::NoSort);

    QStringList found;
    QStringList below;
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        const bool isFolder = info.isDir();
        // Descent ignores the mask: "*.png" still reaches "sub/a.png" though "sub" does not match.
        // A linked folder can be a result but is not entered, so a link to a parent cannot loop.
        if (isFolder && search.recursive && !info.isSymLink())
            below.push_back(name);
        const bool wanted = isFolder ? search.folders : (search.files && info.isFile());
        if (wanted && OCMatchesFilePattern(search.mask, name))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end(), LessName);
    std::sort(below.begin(), below.end(), LessName);

    for (const QString& name : std::as_const(found))
        list.push_back(search.namesOnly ? prefix + name : folder + name);
    int count = static_cast<int>(found.size());
    for (const QString& name : std::as_const(below))
        count += ListFolder(folder + name + QLatin1Char('/'), prefix + name + QLatin1Char('/'), search, list);
    return count;
}

} // namespace

bool OCMatchesFilePattern(const QString& pattern, const QString& name)
{
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    return OCMatchWildcard(pattern, name, Qt::CaseInsensitive);
}

int OCFindFiles(const QString& pattern, QStringList& list, bool files, bool folders, bool namesOnly, bool recursive,
                bool hidden)
{
    QString path = pattern;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Without a slash the index is -1, giving an empty folder and the whole text as mask; "pics/"
    // gives folder "pics/" and an empty mask.
    QString folder = path.left(slash + 1);
    QString mask = path.mid(slash + 1);
    if (mask.isEmpty())
        mask = QStringLiteral("*");
    if (folder.isEmpty())
        folder = QStringLiteral("./");
    if (!QFileInfo(folder).isDir())
        return 0;
    const Search search{mask, files, folders, namesOnly, recursive, hidden};
    return ListFolder(folder, QString(), search, list);
}

int OCFindFilesRecursive(const QString& pattern, QStringList& list, bool files, bool folders)
{
    return OCFindFiles(pattern, list, files, folders, false, true, false);
}
