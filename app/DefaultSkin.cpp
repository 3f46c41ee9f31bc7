/*
 * Finds the folder of the skin archive from the installation's settings and opens the archive in
 * the shared image store, with one error message for a missing file and for one that does not
 * open.
 */
#include "app/DefaultSkin.h"

#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr unsigned kSkinNotFoundMessage = 546;
const QLatin1String kSkinFileName("default.skin");

bool ReportSkinNotFound()
{
    OCMessageBox(LoadResString(kSkinNotFoundMessage), MB_OK | MB_ICONERROR);
    return false;
}

} // namespace

QString GetSkinFolder()
{
    const OCAppRegistry* registry = OCAppRegistry::Instance();
    const QString installFolder = registry->GetInstallFolder();
    QString folder;
    const OCRegistry* install = registry->GetRegistry(OCAppRegistry::kInstallValues);
    if (!install || !install->Get(QStringLiteral("Directories"), QStringLiteral("Skins"), folder) || folder.isEmpty())
        return installFolder;
    // An absolute setting is kept as it is, and a relative one is joined to the install folder:
    // "Skins/../Art" under "/opt/app" gives "/opt/app/Art".
    return QDir::cleanPath(QDir(installFolder).absoluteFilePath(QDir::fromNativeSeparators(folder)));
}

bool OpenDefaultSkin()
{
    const QString path = GetSkinFolder() + QLatin1Char('/') + kSkinFileName;
    // Checked before the store is touched; a folder of that name fails here too.
    if (!QFileInfo(path).isFile())
        return ReportSkinNotFound();
    // The image store keeps the archive that did not open, so every later picture request fails its check.
    if (!ImageManager::Instance()->OpenSkin(path))
        return ReportSkinNotFound();
    return true;
}
