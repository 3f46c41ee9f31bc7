#include "exchange/PdfEmbeddedFonts.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontManager.h"
#include "platform/pdf/PdfElements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace {

// Long enough for any family a file gives and its digest.
constexpr int kMaxKeptFontNameLength = 120;

const QLatin1String kKeptFontSuffixes[] = {QLatin1String(".ttf"), QLatin1String(".otf"), QLatin1String(".t1")};

// What tells a kept file changed: whether it is a file, its size and its modification time to the nanosecond.
using KeptFileState = std::tuple<bool, qint64, qint64>;

KeptFileState KeptFontState(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {false, 0, 0};
    return {S_ISREG(status.st_mode), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// Adds the kept file at path, written from program first when it is missing or does not give the family.
bool AddKeptFont(const QString& path, const QString& family, const QByteArray& program)
{
    const auto added = [&path, &family] {
        return OCFontConfig::AddApplicationFont(path) && OCFontConfig::IsInstalled(family);
    };
    if (OCFontConfig::IsInstalled(family))
        return true;
    // A kept file that does not give the family (damaged, cut short) is written again.
    if (QFileInfo(path).isFile() && added())
        return true;
    return SUCCEEDED(OCReplaceFile::Replace(path, program)) && added();
}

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
    // A font kept and added answers at once from then on; one that failed is tried again when next asked for
    // (the disk may have room by then, or the kept file have been mended).
    static std::mutex lock;
    static QSet<QString> installed;
    const std::lock_guard guard(lock);
    if (installed.contains(font.family))
        return font.family;
    const QString folder = Folder();
    const QString path = folder.isEmpty() ? QString() : FileFor(folder, font.family, SuffixOf(font));
    if (path.isEmpty() || font.program.isEmpty() || !AddKeptFont(path, font.family, font.program))
        return QString();
    installed.insert(font.family);
    // The font lists offer it from now on.
    OCFontManager::instance().GetPrivate().Add(font.family);
    return font.family;
}

void CPdfEmbeddedFonts::LoadWhenAskedFor()
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    // Text in a face that is truly missing asks again and again: a family not found is looked for again only
    // once its files have changed (one appeared, was written again or went).
    using Files = std::vector<KeptFileState>;
    auto tried = std::make_shared<std::pair<std::mutex, std::map<QString, Files>>>();
    OCFontConfig::SetMissingFamilyHandler([folder, tried](const QString& family) {
        std::vector<QString> paths;
        Files files;
        for (const QLatin1String suffix : kKeptFontSuffixes) {
            paths.push_back(FileFor(folder, family, suffix));
            files.push_back(KeptFontState(paths.back()));
        }
        {
            const std::lock_guard guard(tried->first);
            if (const auto found = tried->second.find(family); found != tried->second.end() && found->second == files)
                return false;
            tried->second[family] = files;
        }
        for (size_t i = 0; i < paths.size(); ++i) {
            if (std::get<0>(files[i]))
                return OCFontConfig::AddApplicationFont(paths[i]);
        }
        return false;
    });
}
