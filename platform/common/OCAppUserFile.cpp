#include "platform/common/OCAppUserFile.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

QString slashes(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

// A path below U: relative, and no ".." that climbs out.
std::optional<QString> insideRelative(const QString& path)
{
    const QString cleaned = QDir::cleanPath(slashes(path));
    if (cleaned.isEmpty() || cleaned == QLatin1String("."))
        return QString();
    if (QDir::isAbsolutePath(cleaned) || cleaned.contains(QLatin1Char(':')) || cleaned == QLatin1String("..")
        || cleaned.startsWith(QLatin1String("../")))
        return std::nullopt;
    return cleaned;
}

// The last part of an installed path ("C:\Program\Palettes\" → "Palettes"), or nothing for "", "." and "..".
std::optional<QString> lastPart(const QString& path)
{
    QString cleaned = slashes(path);
    while (cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    const QString leaf = cleaned.mid(cleaned.lastIndexOf(QLatin1Char('/')) + 1);
    if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        return std::nullopt;
    return leaf;
}

// Folders and files every installation has, also when its values do not name them.
QString builtInFolder(const QString& section, const QString& value)
{
    if (section != QLatin1String("Directories"))
        return {};
    if (value == QLatin1String("SettingsDir"))
        return QStringLiteral("Settings");
    if (value == QLatin1String("PalettesDir"))
        return QStringLiteral("Palettes");
    if (value == QLatin1String("GraphicStyleDir"))
        return QStringLiteral("GraphicStyles");
    if (value == QLatin1String("UserBitmapThumbnailDir"))
        return QStringLiteral("BitmapThumbnails");
    if (value == QLatin1String("WorkspaceProfilesDir"))
        return QStringLiteral("Workspaces");
    // The studio's two layout files: ordinary projects and key-frame animations.
    if (value == QLatin1String("DockFile"))
        return QStringLiteral("StudioLayout.xml");
    if (value == QLatin1String("DockTabKeyframe"))
        return QStringLiteral("StudioLayoutKeyframe.xml");
    return {};
}

OCRegistry* store(int kind)
{
    return OCAppRegistry::Instance()->GetRegistry(kind);
}

bool makeFolder(const QString& folder)
{
    return QDir().mkpath(folder);
}

bool copyFile(const QString& source, const QString& target)
{
    if (!makeFolder(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
        return false;
    // Installed files are read-only; the user's copy is the user's to change.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

OCAppUserFile* OCAppUserFile::Instance()
{
    static OCAppUserFile instance;
    return &instance;
}

void OCAppUserFile::Init(const QString& installFolder, const QString&, const QString&, const QString&, int)
{
    std::lock_guard lock(m_mutex);
    m_installFolder = installFolder.isEmpty() ? QString() : QDir::cleanPath(slashes(installFolder));
}

QString OCAppUserFile::GetInstallFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_installFolder.isEmpty() ? OCAppRegistry::Instance()->GetInstallFolder() : m_installFolder;
}

QString OCAppUserFile::GetUserFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString OCAppUserFile::installPathOf(const QString& value) const
{
    const QString path = slashes(value);
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::cleanPath(GetInstallFolder() + QLatin1Char('/') + path);
}

bool OCAppUserFile::userRegPath(const QString& section, const QString& value, QString& path, bool create,
                                bool isFolder) const
{
    OCRegistry* user = store(OCAppRegistry::kUserSettings);
    if (!user)
        return false;
    QString remembered;
    if (user->Get(section, value, remembered) && !remembered.isEmpty()) {
        const QFileInfo info(slashes(remembered));
        if (isFolder ? info.isDir() : info.isFile()) {
            path = info.absoluteFilePath();
            return true;
        }
    }
    QString installed;
    OCRegistry* install = store(OCAppRegistry::kInstallValues);
    const bool known = install && install->Get(section, value, installed);
    const std::optional<QString> leaf = known ? lastPart(installed) : lastPart(builtInFolder(section, value));
    if (!leaf)
        return false;
    const QString userPath = GetUserFolder() + QLatin1Char('/') + *leaf;
    if (create && !makeFolder(isFolder ? userPath : GetUserFolder()))
        return false;
    user->Set(section, value, userPath);
    path = userPath;
    return true;
}

bool OCAppUserFile::GetUserRegFolder(const QString& section, const QString& value, QString& folder, bool create,
                                     bool) const
{
    return userRegPath(section, value, folder, create, true);
}

bool OCAppUserFile::GetUserRegFile(const QString& section, const QString& value, QString& file, bool create,
                                   bool) const
{
    return userRegPath(section, value, file, create, false);
}

QString OCAppUserFile::GetUserFolderName(const QString& name, bool create) const
{
    const std::optional<QString> relative = insideRelative(name);
    if (!relative)
        return {};
    const QString folder = relative->isEmpty() ? GetUserFolder() : GetUserFolder() + QLatin1Char('/') + *relative;
    if (create)
        makeFolder(folder);
    return folder;
}

QString OCAppUserFile::GetUserFileName(const QString& relative, bool create) const
{
    const std::optional<QString> inside = insideRelative(relative);
    if (!inside || inside->isEmpty())
        return {};
    const QString file = GetUserFolder() + QLatin1Char('/') + *inside;
    if (create)
        makeFolder(QFileInfo(file).absolutePath());
    return file;
}

QString OCAppUserFile::GetUserFile(const QString& installPath) const
{
    const QString source = installPathOf(installPath);
    const QString fromInstall = QDir(GetInstallFolder()).relativeFilePath(source);
    const std::optional<QString> inside = insideRelative(fromInstall);
    const QString relative = inside && !inside->isEmpty() ? *inside : QFileInfo(source).fileName();
    if (relative.isEmpty())
        return source;
    const QString target = GetUserFolder() + QLatin1Char('/') + relative;
    if (QFileInfo(target).isFile())
        return target;
    if (QFileInfo(source).isFile() && copyFile(source, target))
        return target;
    return source;
}

QString OCAppUserFile::GetInstalledPath(const QString& section, const QString& value) const
{
    OCRegistry* install = store(OCAppRegistry::kInstallValues);
    QString installed;
    if (!install || !install->Get(section, value, installed) || installed.isEmpty())
        return QString();
    return installPathOf(installed);
}

int OCAppUserFile::CopyNewFiles(const QString& key, const QString& folder) const
{
    OCRegistry* install = store(OCAppRegistry::kInstallValues);
    QString installed;
    if (!install || !install->Get(key, folder, installed) || installed.isEmpty())
        return 0;
    const QString source = installPathOf(installed);
    QString target;
    if (!QFileInfo(source).isDir() || !GetUserRegFolder(key, folder, target, true))
        return 0;
    int copied = 0;
    const QDir sourceDir(source);
    QDirIterator it(source, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destination = target + QLatin1Char('/') + sourceDir.relativeFilePath(file);
        if (QFileInfo::exists(destination))
            continue;
        if (copyFile(file, destination))
            ++copied;
    }
    return copied;
}
