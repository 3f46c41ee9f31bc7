#include "assets/AssetPackFolders.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString GetUserPackFolder()
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return {};
    QString folder;
    registry->LocalGet(QStringLiteral("Directories"), QStringLiteral("Assets"), folder);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return folder;
    const QString name = LoadResString(547);
    if (name.isEmpty())
        return documents;
    const QString packs = QDir(documents).filePath(name);
    QDir().mkpath(packs);
    registry->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), packs);
    return packs;
}
