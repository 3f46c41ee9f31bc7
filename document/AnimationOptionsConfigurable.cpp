#include "document/AnimationOptionsConfigurable.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCCompressionArchive.h"

#include <QFileInfo>

namespace {

// A name with a folder separator or a leading dot would reach other files.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString AnimationOptionsConfigurable::PresetPath(const QString& name, bool createFolder)
{
    if (!IsPlainName(name))
        return {};
    return OCAppUserFile::Instance()->GetUserFileName(QStringLiteral("AnimationOptions/%1.xml").arg(name), createFolder);
}

QString AnimationOptionsConfigurable::GetRuntimeClassName() const
{
    return QStringLiteral("::AnimationOptionsConfigurable");
}

QString AnimationOptionsConfigurable::GetDefaultKey() const { return QStringLiteral("Default"); }

bool AnimationOptionsConfigurable::SaveConfiguration(const QString& name) const
{
    const QString path = PresetPath(name, true);
    if (path.isEmpty())
        return false;
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path))
        return false;
    // Written from a copy: the writer takes a changeable object.
    AnimationOptionsConfigurable copy(*this);
    return WriteConfigurableArchive(&archive, &copy);
}

bool AnimationOptionsConfigurable::LoadConfiguration(const QString& name)
{
    const QString path = PresetPath(name, false);
    if (path.isEmpty() || QFileInfo(path).size() <= 0)
        return false;
    // Read into a copy, so that a file that fails halfway changes nothing.
    AnimationOptionsConfigurable read(*this);
    if (!ReadConfigurableFile(path, &read))
        return false;
    static_cast<AnimationOptions&>(*this) = read;
    return true;
}
