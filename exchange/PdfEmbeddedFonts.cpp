#include "exchange/PdfEmbeddedFonts.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontManager.h"
#include "platform/pdf/PdfElements.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <mutex>

QString CPdfEmbeddedFonts::Folder()
{
    const OCAppUserFile* user = OCAppUserFile::Instance();
    return user ? user->GetUserFolderName(QStringLiteral("Imported Fonts"), true) : QString();
}

QString CPdfEmbeddedFonts::Install(const OrvexPdfImport::CEmbeddedFont& font)
{
    // One answer per font for the process: the font list is read again only when a new file joins it.
    static std::mutex lock;
    static std::map<QString, QString> installed;
    const std::lock_guard guard(lock);
    if (const auto found = installed.find(font.family); found != installed.end())
        return found->second;
    QString& family = installed[font.family];
    const QString folder = Folder();
    if (folder.isEmpty() || font.program.isEmpty())
        return family;
    const QString name = QString::fromLatin1(QCryptographicHash::hash(font.program, QCryptographicHash::Sha1).toHex()) +
                         (font.openType ? QStringLiteral(".otf") : QStringLiteral(".ttf"));
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path) && FAILED(OCReplaceFile::Replace(path, font.program)))
        return family;
    OCFontManager::instance().LoadPrivateFonts(folder);
    if (OCFontConfig::IsInstalled(font.family))
        family = font.family;
    return family;
}
