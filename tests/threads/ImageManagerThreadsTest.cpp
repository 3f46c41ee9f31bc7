// The user-interface image store shared by the interface thread and render threads: lookups of the same and of
// different pictures at once, while the skin is replaced and the cache released. These tests also run under
// ThreadSanitizer (scripts/test-tsan).
#include "document/ImageManager.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "support/SkinArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QStringList kThreadedImageNames = {QStringLiteral("A.png"), QStringLiteral("B.png"), QStringLiteral("C.png")};

// A skin holding every name, each picture width pixels wide.
QString WriteThreadedSkin(const QTemporaryDir& dir, const QString& file, int width)
{
    std::vector<std::pair<QString, QByteArray>> pictures;
    for (const QString& name : kThreadedImageNames)
        pictures.emplace_back(name, SkinPng(width, 2));
    const QString path = dir.filePath(file);
    return WriteSkin(path, pictures) ? path : QString();
}

} // namespace

TEST(ImageManagerThreads, FirstLookupsRacingForOnePictureAllGetTheSameOne)
{
    QTemporaryDir dir;
    const QString skin = WriteThreadedSkin(dir, QStringLiteral("default.skin"), 8);
    ASSERT_FALSE(skin.isEmpty());
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(skin));

    constexpr int kThreads = 6;
    std::vector<CPtr<CLtBitmapDisposable>> seen(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            seen[t] = store.GetBitmap(QStringLiteral("A.png"));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const CPtr<CLtBitmapDisposable>& picture : seen) {
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.get(), seen.front().get());
    }
}

TEST(ImageManagerThreads, LookupsStaySoundWhileTheSkinIsReplacedAndTheCacheReleased)
{
    QTemporaryDir dir;
    const QString narrow = WriteThreadedSkin(dir, QStringLiteral("narrow.skin"), 3);
    const QString wide = WriteThreadedSkin(dir, QStringLiteral("wide.skin"), 9);
    ASSERT_FALSE(narrow.isEmpty());
    ASSERT_FALSE(wide.isEmpty());
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(narrow));

    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            for (int i = 0; !stop.load() || i < 50; ++i) {
                const CPtr<CLtBitmapDisposable> picture = store.GetBitmap(kThreadedImageNames.at((i + t) % 3));
                // Either skin's picture, always whole: never null, never torn.
                if (!picture || (picture->GetWidth() != 3 && picture->GetWidth() != 9) || picture->GetHeight() != 2)
                    ++failures;
                ++lookups;
            }
        });
    }
    std::thread writer([&] {
        for (int i = 0; i < 60; ++i) {
            if (i % 3 == 2)
                store.Dispose(0);
            else
                store.OpenSkin(i % 2 ? wide : narrow);
            (void)store.CanDispose();
        }
        stop = true;
    });
    writer.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_GE(lookups.load(), 200);

    // The last replacement opened the narrow skin: no picture decoded from the wide one before it was cached after.
    for (const QString& name : kThreadedImageNames)
        EXPECT_EQ(store.GetBitmap(name)->GetWidth(), 3) << name.toStdString();
}
