#include "assets/AssetPackFolders.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCLanguage.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QFileInfo>

namespace {

constexpr unsigned kPackFolderName = 547;

// The folder is named in the language the program ran in when it was made; the packs in it stay the person's own
// when they later run the program in another language.
QString ExistingPackFolderInAnyLanguage(const QString& name)
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    const auto made = [files](const QString& candidate) {
        const QString folder = files->GetUserFolderName(candidate, false);
        return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
    };
    if (QString folder = made(name); !folder.isEmpty())
        return folder;
    for (const QString& code : OCLanguage::Available()) {
        const QString other = OCLanguage::StringInLanguage(kPackFolderName, code);
        if (other.isEmpty() || other == name)
            continue;
        if (QString folder = made(other); !folder.isEmpty())
            return folder;
    }
    return {};
}

} // namespace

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
    const QString name = LoadResString(kPackFolderName);
    if (name.isEmpty())
        return OCAppUserFile::Instance()->GetUserFolder();
    if (const QString made = ExistingPackFolderInAnyLanguage(name); !made.isEmpty())
        return made;
    return OCAppUserFile::Instance()->GetUserFolderName(name, true);
}
