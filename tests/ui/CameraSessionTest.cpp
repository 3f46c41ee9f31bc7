// Cameras through gPhoto2, with its "Directory Browse" camera standing for a card on a folder.
#include "platform/ui/CameraSession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CameraSessionTest, FolderCameraListsAndReadsItsFiles)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    QDir(card.path()).mkpath(QStringLiteral("DCIM/100"));
    QImage photo(8, 4, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The folders must exist before this, since saving an image does not create them.
    ASSERT_TRUE(photo.save(card.filePath(QStringLiteral("DCIM/100/a.jpg")), "JPEG"));
    QFile note(card.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("not a picture");
    // Closing writes out the buffered text, so the file is complete on disk before the camera
    // lists the folder.
    note.close();

    // The port carries the folder: "disk:" followed by the path makes that directory the root of
    // the card.
    const CameraInfo camera{QStringLiteral("Directory Browse"), QStringLiteral("disk:") + card.path()};
    const auto files = CCameraSession::ListFiles(camera);
    ASSERT_TRUE(files);
    // The folder camera lists pictures only.
    ASSERT_EQ(files->size(), 1u);
    // Folders are given from the card's root with a leading slash, not as paths on the computer's
    // disk.
    EXPECT_EQ(files->front().folder, QStringLiteral("/DCIM/100"));
    const auto photoEntry = std::find_if(files->begin(), files->end(),
                                         [](const CameraFileEntry& f) { return f.name == QStringLiteral("a.jpg"); });
    ASSERT_NE(photoEntry, files->end());
    const std::vector<QByteArray> contents = CCameraSession::ReadFiles(camera, {*photoEntry});
    ASSERT_EQ(contents.size(), 1u);
    QFile original(card.filePath(QStringLiteral("DCIM/100/a.jpg")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are compared, not the decoded pixels: reading must hand over the file as it is,
    // without encoding it again.
    EXPECT_EQ(contents.front(), original.readAll());
}

// Each listed photo gets a small picture within the side; an entry that is no picture gets none.
TEST(CameraSessionTest, FolderCameraGivesSmallPicturesOfItsPhotos)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(card.filePath(QStringLiteral("wide.jpg")), "JPEG"));
    QImage small(40, 60, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(card.filePath(QStringLiteral("small.png")), "PNG"));
    const CameraInfo camera{QStringLiteral("Directory Browse"), QStringLiteral("disk:") + card.path()};
    const auto files = CCameraSession::ListFiles(camera);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 2u);
    std::vector<CameraFileEntry> asked = *files;
    // An entry that is not on the card. It must still take a place in the result, so that the
    // other pictures keep the index of the entry they belong to.
    asked.push_back({QStringLiteral("/"), QStringLiteral("gone.jpg")});
    const std::vector<QImage> thumbnails = CCameraSession::ReadThumbnails(camera, asked, 96);
    ASSERT_EQ(thumbnails.size(), 3u);
    for (size_t i = 0; i < files->size(); ++i) {
        SCOPED_TRACE(files->at(i).name.toStdString());
        // The longer side is brought down to 96 with the proportions kept: 400 x 200 becomes 96 x
        // 48. 40 x 60 already fits and is not enlarged.
        const QSize expected = files->at(i).name == QStringLiteral("wide.jpg") ? QSize(96, 48) : QSize(40, 60);
        EXPECT_EQ(thumbnails[i].size(), expected);
    }
    EXPECT_TRUE(thumbnails[2].isNull());
    // When the camera itself does not open, the result is empty; there is no list of null
    // pictures, one for each entry asked.
    EXPECT_TRUE(CCameraSession::ReadThumbnails({QStringLiteral("No Such Camera 9000"), QStringLiteral("usb:")}, asked, 96).empty());
}

TEST(CameraSessionTest, UnknownCameraDoesNotOpen)
{
    // A camera that does not open gives no list at all, which callers can tell from a card with an
    // empty list.
    EXPECT_FALSE(CCameraSession::ListFiles({QStringLiteral("No Such Camera 9000"), QStringLiteral("disk:/")}));
    EXPECT_TRUE(CCameraSession::ReadFiles({QStringLiteral("No Such Camera 9000"), QStringLiteral("usb:")}, {{"/", "x"}})
                    .empty());
}

} // namespace
