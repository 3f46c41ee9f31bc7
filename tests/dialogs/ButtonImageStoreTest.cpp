/*
 * Checks that LoadButtonImageStore lists the strip's cells first and then the folder's pictures
 * that have both an alpha channel and a button's size. One test draws a strip, writes five files
 * and tells the loaded pictures apart by size and colour.
 */
#include "dialogs/ButtonImageStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QImage Picture(int width, int height, QImage::Format format, QRgb colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ButtonImageStore, TheStripsCellsComeFirstThenTheFoldersButtonSizedAlphaPictures)
{
    // At 48 by 16 this holds three cells; the middle one, x from 16 to 31, is painted red so that
    // store[1] shows its place.
    QImage strip = Picture(48, 16, QImage::Format_ARGB32, 0xff000000);
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            strip.setPixel(x, y, 0xffff0000);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct File {
        const char* name;
        QImage picture;   // null: written as text
    };
    const File kFiles[] = {
        {"a 16x15 alpha.png", Picture(16, 15, QImage::Format_ARGB32, 0x8000ff00)},
        {"b 24-bit.bmp", Picture(16, 16, QImage::Format_RGB888, 0xff0000ff)},
        {"c too big.png", Picture(32, 32, QImage::Format_ARGB32, 0xff00ffff)},
        {"d 16x16 alpha.png", Picture(16, 16, QImage::Format_ARGB32, 0xffffff00)},
        {"e notes.txt", QImage()},
    };
    for (const File& file : kFiles) {
        const QString path = folder.filePath(QString::fromLatin1(file.name));
        if (file.picture.isNull()) {
            QFile text(path);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a picture");
        } else {
            ASSERT_TRUE(file.picture.save(path));
        }
    }

    const std::vector<QImage> store = LoadButtonImageStore(strip, folder.path());
    // Three cells plus files a and d: b has no alpha channel, c is too large and e is not a
    // picture.
    ASSERT_EQ(store.size(), 5u);
    EXPECT_EQ(store[0].pixel(0, 0), 0xff000000u);
    EXPECT_EQ(store[1].pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(store[3].size(), QSize(16, 15));
    EXPECT_EQ(store[4].pixel(0, 0), 0xffffff00u);

    EXPECT_TRUE(LoadButtonImageStore(QImage(), folder.path()).empty()) << "no strip, no store";
    // A missing folder adds nothing, but the strip's three cells remain.
    EXPECT_EQ(LoadButtonImageStore(strip, folder.filePath(QStringLiteral("missing"))).size(), 3u);
}
