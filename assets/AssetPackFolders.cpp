#include "assets/AssetPackFolders.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QFileInfo>

QString GetUserPackFolder()
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return {};
    QString folder;
    registry->LocalGet(QStringLiteral("Directories"), QStringLiteral("Assets"), folder);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    // Until the person names a folder, the packs stay in the program's data folder: nothing is made in their
    // documents without asking, and nothing is stored, so that a folder they choose later wins.
    const QString name = LoadResString(547);
    if (name.isEmpty())
        return OCAppUserFile::Instance()->GetUserFolder();
    return OCAppUserFile::Instance()->GetUserFolderName(name, true);
}
