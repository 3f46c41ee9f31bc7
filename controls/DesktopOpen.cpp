/*
 * Sorts a trimmed address by its form: a leading slash means a local path, otherwise the scheme
 * decides. Both routes to a local file pass the same test before the desktop is asked, and its
 * answer becomes the result.
 */
#include "controls/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

bool IsOpenableLocalFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isExecutable())
        return false;
    // A desktop entry names a command to run.
    return info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0;
}

} // namespace

bool OpenOnDesktop(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (trimmed.startsWith(QLatin1Char('/')))
        return IsOpenableLocalFile(trimmed) && QDesktopServices::openUrl(QUrl::fromLocalFile(trimmed));
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty() && QDesktopServices::openUrl(url);
    if (scheme == QLatin1String("file")) {
        // Converting back to a plain path lets the test see the decoded name that will be opened:
        // %20 has become a space here.
        const QString path = url.toLocalFile();
        return IsOpenableLocalFile(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    return false;
}
