/*
 * Collects the pictures offered for tool-bar buttons, first the cells cut from a strip, then
 * suitable files from a folder. LoadInstalledButtonImages finds the two sources and
 * LoadButtonImageStore does the work.
 */
#include "dialogs/ButtonImageStore.h"

#include "document/ImageManager.h"
#include "platform/common/OCAppUserFile.h"

#include <QDir>
#include <QImageReader>

namespace {

constexpr int kCellWidth = 16;

bool isButtonPicture(const QImage& image)
{
    return !image.isNull() && image.hasAlphaChannel() && image.width() == kCellWidth
           && (image.height() == 15 || image.height() == 16);
}

} // namespace

std::vector<QImage> LoadButtonImageStore(const QImage& strip, const QString& folder)
{
    std::vector<QImage> store;
    // Whole cells only: a strip 40 pixels wide gives 2, and its last 8 pixels are not used.
    const int cells = strip.width() / kCellWidth;
    if (strip.isNull() || cells <= 0)
        return store;
    // A strip taller than 16 pixels is cut to its top 16; a lower one keeps its height.
    for (int i = 0; i < cells; ++i)
        store.push_back(strip.copy(i * kCellWidth, 0, kCellWidth, std::min(strip.height(), kCellWidth)));
    if (folder.isEmpty())
        return store;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        QImageReader reader(dir.filePath(name));
        // A file that is no picture, or a picture too big to be a button's, is passed over unread.
        const QSize size = reader.size();
        // Formats that do not report a size in advance get past this test and are judged after
        // decoding, as are pictures lower than 15 pixels.
        if (size.isValid() && (size.width() != kCellWidth || size.height() > kCellWidth))
            continue;
        if (const QImage picture = reader.read(); isButtonPicture(picture))
            store.push_back(picture);
    }
    return store;
}

std::vector<QImage> LoadInstalledButtonImages()
{
    const QImage strip = ImageManager::Instance()->GetImage(QStringLiteral("Button Images.png"));
    const QString install = OCAppUserFile::Instance()->GetInstallFolder();
    // With no install folder an empty name is passed, which limits the store to the strip; joining
    // the names would give a path relative to the current directory.
    return LoadButtonImageStore(strip, install.isEmpty() ? QString() : QDir(install).filePath(QStringLiteral("ToolBar Icons")));
}
