/*
 * Builds the path of the CMYK mapping table from two settings, each sought in the user's settings
 * and then in the installation's values, with a built-in fallback when neither gives a usable one.
 * Folder and file name are settled separately, so a configured folder can be joined with the
 * default file name. Nothing is cached: each call reads the settings again.
 */
#include "colour/ColourMappingTable.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// The user's setting, else the installation's value.
std::optional<QString> readSetting(const QString& section, const QString& name)
{
    for (const int kind : {OCAppRegistry::kUserSettings, OCAppRegistry::kInstallValues}) {
        const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(kind);
        QString text;
        // The first registry that has the name ends the search, even if its text is empty; the
        // callers then use their own fallback, not the installation's value.
        if (registry && registry->Get(section, name, text))
            return text;
    }
    return std::nullopt;
}

// The table is looked up inside its folder only: a name that reaches elsewhere is not taken.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

QString mappingTableFolder()
{
    const std::optional<QString> folder = readSetting(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"));
    if (folder && !folder->isEmpty() && QFileInfo::exists(*folder))
        return *folder;
    return QCoreApplication::applicationDirPath();
}

QString mappingTableFile()
{
    const std::optional<QString> file = readSetting(QStringLiteral("Misc"), QStringLiteral("MappingTable"));
    if (file && isPlainFileName(*file))
        return *file;
    return QStringLiteral("Euroscale Coated.dat");
}

} // namespace

QString GetColourMappingTablePath()
{
    return QDir(mappingTableFolder()).filePath(mappingTableFile());
}
