/*
 * Checks how a store of skin pictures finds, decodes, caches and releases them, using small skin
 * archives written to a temporary directory. A test opens a skin, asks for entries by name and
 * compares the returned pointers to tell a cached picture from a newly decoded one. Lookups that
 * fail give null, and a VerifyRecorder created before them collects the failed checks for
 * counting. The fixture tests each use a store of their own, so no cached picture passes from one
 * to the next.
 */
#include "document/ImageManager.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "support/SkinArchive.h"
#include "support/VerifyRecorder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Compares the end alone, because a failure message carries more text in front, such as the class
// name. The length test must come first: with a longer tail the unsigned subtraction would wrap
// round and compare would throw.
bool ImageFailureEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives every test a fresh directory with a default skin in it. QTemporaryDir deletes the
// directory when the fixture is destroyed.
class ImageStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The two real pictures differ in size, so a width identifies which one was decoded.
        // "Broken.png" is present but cannot be decoded, which separates a decoding failure from a
        // missing entry.
        ASSERT_TRUE(WriteSkin(SkinPath(), {{QStringLiteral("Loading.png"), SkinPng(4, 3)},
                                           {QStringLiteral("Buttons/Panes/Layers.png"), SkinPng(16, 16)},
                                           {QStringLiteral("Broken.png"), QByteArray("not a picture")}}));
    }

    QString SkinPath(const QString& name = QStringLiteral("default.skin")) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImageStore, DecodesAPictureOnceAndSharesIt)
{
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    const CPtr<CLtBitmapDisposable> first = store.GetBitmap(QStringLiteral("Buttons/Panes/Layers.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 16);
    // Equal pointers prove that the second lookup returned the same object and not an equal copy.
    EXPECT_EQ(store.GetBitmap(QStringLiteral("Buttons/Panes/Layers.png")).get(), first.get());
    EXPECT_TRUE(store.CanDispose());

    const CPtr<Kernel::RefRawData> data = store.ExtractBitmapData(QStringLiteral("Loading.png"));
    ASSERT_TRUE(data);
    // Extraction returns the stored PNG bytes undecoded, so they match what the fixture wrote.
    EXPECT_EQ(data->GetData(), SkinPng(4, 3));
}

TEST_F(ImageStore, AReleaseEmptiesTheCacheButKeepsTheSkin)
{
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    const CPtr<CLtBitmapDisposable> before = store.GetBitmap(QStringLiteral("Loading.png"));
    ASSERT_TRUE(before);
    store.Dispose(0);
    EXPECT_FALSE(store.CanDispose());
    EXPECT_TRUE(store.IsSkinOpen());
    const CPtr<CLtBitmapDisposable> after = store.GetBitmap(QStringLiteral("Loading.png"));
    ASSERT_TRUE(after);
    // The comparison is sound because "before" still holds the old picture: its address cannot be
    // reused for the new one.
    EXPECT_NE(after.get(), before.get()) << "decoded again after the release";
    EXPECT_EQ(before->GetWidth(), 4) << "a picture handed out before the release stays whole";
}

TEST_F(ImageStore, UncachedLookupsKeepNothing)
{
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    const CPtr<CLtBitmapDisposable> once = store.GetBitmap(QStringLiteral("Loading.png"), false);
    ASSERT_TRUE(once);
    // CanDispose tells whether the cache holds something, so false here means the lookup left
    // nothing behind.
    EXPECT_FALSE(store.CanDispose());
    EXPECT_NE(store.GetBitmap(QStringLiteral("Loading.png")).get(), once.get());
}

TEST_F(ImageStore, MissesGiveNullAndAreReportedEveryTime)
{
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    VerifyRecorder checks;
    // Empty names return null without a failed check, so the count still starts from zero for the
    // misses below.
    EXPECT_FALSE(store.GetBitmap(QString()));
    EXPECT_FALSE(store.ExtractBitmapData(QString()));
    EXPECT_EQ(checks.Count(), 0) << "an empty name is not a fault";

    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Missing.png")));
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Missing.png")));
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("loading.png"))) << "names are case-sensitive";
    // Two lookups of the same missing name and one in the wrong case make three: a repeated miss
    // is reported again and not remembered.
    ASSERT_EQ(checks.Count(), 3);
    EXPECT_TRUE(ImageFailureEndsWith(checks.failures[0], "Failed to extract: 'Bitmaps/Missing.png'!"));
    EXPECT_EQ(checks.failures[1], checks.failures[0]);
    EXPECT_TRUE(checks.failures[0].find("ImageManager") != std::string::npos);

    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Broken.png")));
    ASSERT_EQ(checks.Count(), 4);
    // The entry was found this time, so the message names the decoding step instead of the
    // extraction.
    EXPECT_TRUE(ImageFailureEndsWith(checks.failures[3], "Failed to create from data: 'Bitmaps/Broken.png'!"));
    EXPECT_FALSE(store.CanDispose()) << "failures are not cached";
}

TEST_F(ImageStore, WithoutAnOpenSkinEveryLookupFailsItsCheck)
{
    ImageManager store;
    VerifyRecorder checks;
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Loading.png")));

    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    ASSERT_TRUE(store.GetBitmap(QStringLiteral("Loading.png")));
    store.Close();
    EXPECT_FALSE(store.CanDispose());
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Loading.png"))) << "closing drops the cached pictures too";
    EXPECT_FALSE(store.ExtractBitmapData(QStringLiteral("Loading.png")));

    EXPECT_FALSE(store.OpenSkin(SkinPath(QStringLiteral("absent.skin"))));
    EXPECT_FALSE(store.IsSkinOpen());
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Loading.png")));
    // One failure comes from the lookup before opening, two from those after Close and one from
    // the lookup after the failed OpenSkin. The failed OpenSkin itself adds none.
    ASSERT_EQ(checks.Count(), 4);
    for (const std::string& failure : checks.failures)
        EXPECT_EQ(failure.find("Failed to"), std::string::npos) << "the skin is at fault, not the entry: " << failure;
}

TEST_F(ImageStore, ANewSkinReplacesThePicturesOfTheOld)
{
    // The entry has the same name as in the default skin but another size, so a stale cached
    // picture would show up as width 4 instead of 40.
    ASSERT_TRUE(WriteSkin(SkinPath(QStringLiteral("large.skin")), {{QStringLiteral("Loading.png"), SkinPng(40, 30)}}));
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(SkinPath()));
    const CPtr<CLtBitmapDisposable> small = store.GetBitmap(QStringLiteral("Loading.png"));
    ASSERT_TRUE(small);
    ASSERT_TRUE(store.OpenSkin(SkinPath(QStringLiteral("large.skin"))));
    const CPtr<CLtBitmapDisposable> large = store.GetBitmap(QStringLiteral("Loading.png"));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->GetWidth(), 40);
    // The caller's reference keeps the old picture usable after its skin has been replaced.
    EXPECT_EQ(small->GetWidth(), 4);
    VerifyRecorder checks;
    EXPECT_FALSE(store.GetBitmap(QStringLiteral("Buttons/Panes/Layers.png"))) << "only in the old skin";
    EXPECT_EQ(checks.Count(), 1);
}

TEST(ImageStoreInstance, IsOneStoreForTheProcess)
{
    ASSERT_NE(ImageManager::Instance(), nullptr);
    EXPECT_EQ(ImageManager::Instance(), ImageManager::Instance());
}
