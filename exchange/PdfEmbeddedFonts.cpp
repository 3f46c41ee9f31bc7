#include "exchange/PdfEmbeddedFonts.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontManager.h"
#include "platform/pdf/PdfElements.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Long enough for any family a file gives and its digest.
constexpr int kMaxKeptFontNameLength = 120;

const QLatin1String kKeptFontSuffixes[] = {QLatin1String(".ttf"), QLatin1String(".otf"), QLatin1String(".t1")};

} // namespace

QString CPdfEmbeddedFonts::Folder()
{
    const OCAppUserFile* user = OCAppUserFile::Instance();
    return user ? user->GetUserFolderName(QStringLiteral("Imported Fonts"), true) : QString();
}

QString CPdfEmbeddedFonts::SuffixOf(const OrvexPdfImport::CEmbeddedFont& font)
{
    return font.type1 ? kKeptFontSuffixes[2] : font.openType ? kKeptFontSuffixes[1] : kKeptFontSuffixes[0];
}

QString CPdfEmbeddedFonts::FileFor(const QString& folder, const QString& family, const QString& suffix)
{
    QString name;
    for (const QChar c : family.right(kMaxKeptFontNameLength))
        name += c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' ? c : QChar(u'_');
    name = name.trimmed();
    if (name.isEmpty())
        return QString();
    return QDir(folder).filePath(name + suffix);
}

QString CPdfEmbeddedFonts::Install(const OrvexPdfImport::CEmbeddedFont& font)
{
    // One answer per font for the process: a kept file is written and added once.
    static std::mutex lock;
    static std::map<QString, QString> installed;
    const std::lock_guard guard(lock);
    if (const auto found = installed.find(font.family); found != installed.end())
        return found->second;
    QString& family = installed[font.family];
    const QString folder = Folder();
    const QString path = folder.isEmpty() ? QString() : FileFor(folder, font.family, SuffixOf(font));
    if (path.isEmpty() || font.program.isEmpty())
        return family;
    if (!QFileInfo::exists(path) && FAILED(OCReplaceFile::Replace(path, font.program)))
        return family;
    if (!OCFontConfig::IsInstalled(font.family) &&
        !(OCFontConfig::AddApplicationFont(path) && OCFontConfig::IsInstalled(font.family)))
        return family;
    family = font.family;
    // The font lists offer it from now on.
    OCFontManager::instance().GetPrivate().Add(family);
    return family;
}

void CPdfEmbeddedFonts::LoadWhenAskedFor()
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    // Each family is looked for once: text in a face that is truly missing asks again and again.
    auto tried = std::make_shared<std::pair<std::mutex, QSet<QString>>>();
    OCFontConfig::SetMissingFamilyHandler([folder, tried](const QString& family) {
        {
            const std::lock_guard guard(tried->first);
            if (tried->second.contains(family))
                return false;
            tried->second.insert(family);
        }
        for (const QLatin1String suffix : kKeptFontSuffixes) {
            const QString path = FileFor(folder, family, suffix);
            if (!path.isEmpty() && QFileInfo(path).isFile())
                return OCFontConfig::AddApplicationFont(path);
        }
        return false;
    });
}
