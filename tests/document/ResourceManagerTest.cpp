/*
 * Exercises the resource manager's list, its picture import and its removal of orphans, then the
 * order in which clipboard formats are tried. The fixture tests write real PNG files into a
 * temporary folder and set their modification time by hand, because a lookup compares name, class,
 * embedding and a time in milliseconds. The clipboard tests touch no clipboard: lambdas take the
 * place of fetching and importing, and record what was asked of them. The closing test builds a
 * whole document to show that the manager reads its colour settings from there.
 */
#include "document/ClipboardPictureImport.h"
#include "colour/ColourManagement.h"
#include "document/ResourceManager.h"
#include "document/VantilDoc.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/gdi/BitmapResource.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    // Calling this again with the same name overwrites the file, which is how the tests change a
    // picture. The width differs between such calls, so the contents differ too.
    QString MakePicture(const QString& name, int width)
    {
        const QString path = dir.filePath(name);
        QImage image(width, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // A failed ASSERT returns from this helper and not from the calling test, and it compiles here
    // because the function returns void.
    static void SetModified(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // setFileTime needs an open file. ReadWrite keeps the picture's bytes, where WriteOnly
        // would truncate them.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    CResourceManager manager;
};

TEST_F(ResourceManagerTest, ThePictureIsImportedOnceWhileItsFileIsUnchanged)
{
    const QString path = MakePicture(QStringLiteral("photo.png"), 5);
    // Given in seconds here, but FindResource takes milliseconds: 1600000000 becomes 1600000000000
    // in the lookup below.
    SetModified(path, QDateTime::fromSecsSinceEpoch(1600000000));
    const CPtr<DocResource> first = manager.GetOrImportBitmap(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetManager(), &manager);
    EXPECT_EQ(manager.GetOrImportBitmap(path).get(), first.get());
    // The name is compared without regard to case.
    EXPECT_EQ(manager.FindResource(path.toUpper(), true, &typeid(BitmapResource), qint64(1600000000000)).get(),
              first.get());

    // The same name with a later time no longer matches the first entry, so a second resource is
    // made. The first stays in the list, which is why the size becomes 2.
    MakePicture(QStringLiteral("photo.png"), 7);
    SetModified(path, QDateTime::fromSecsSinceEpoch(1700000000));
    const CPtr<DocResource> second = manager.GetOrImportBitmap(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(manager.GetResources().size(), 2u);
}

TEST_F(ResourceManagerTest, FindingNeedsTheSameClassEmbeddingAndTime)
{
    const QString path = MakePicture(QStringLiteral("a.png"), 4);
    SetModified(path, QDateTime::fromSecsSinceEpoch(1650000000));
    const CPtr<DocResource> embedded = manager.GetOrImportBitmap(path);
    ASSERT_TRUE(embedded);
    EXPECT_FALSE(manager.FindResource(path, false, &typeid(BitmapResource)));
    EXPECT_FALSE(manager.FindResource(path, true, nullptr));
    // BitmapResource derives from DocResource, yet asking for the base finds nothing: the class
    // has to match exactly.
    EXPECT_FALSE(manager.FindResource(path, true, &typeid(DocResource)));
    // One millisecond off is enough to miss.
    EXPECT_FALSE(manager.FindResource(path, true, &typeid(BitmapResource), qint64(1650000000001)));
    EXPECT_TRUE(manager.FindResource(path, true, &typeid(BitmapResource), qint64(1650000000000)));
    // A missing file with no time given: nothing to compare with.
    EXPECT_FALSE(manager.FindResource(dir.filePath(QStringLiteral("none.png")), true, &typeid(BitmapResource)));
    EXPECT_FALSE(manager.GetOrImportBitmap(dir.filePath(QStringLiteral("none.png"))));

    // A resource made by Create(path) is found with the embedding argument false. It sits in the
    // list beside the embedded one of the same path, and that argument alone tells the two apart.
    CPtr<BitmapResource> linked = MakePtr<BitmapResource>();
    ASSERT_TRUE(linked->Create(path));
    manager.Add(CPtr<DocResource>(linked.get()));
    EXPECT_EQ(manager.FindResource(path, false, &typeid(BitmapResource)).get(), linked.get());
}

TEST_F(ResourceManagerTest, ListKeepsOneEntryPerResourceAndDetachesOnRemoval)
{
    CPtr<DocResource> a = MakePtr<BitmapResource>();
    CPtr<DocResource> b = MakePtr<BitmapResource>();
    EXPECT_FALSE(manager.Add(CPtr<DocResource>()));
    EXPECT_TRUE(manager.Add(a));
    EXPECT_TRUE(manager.Add(b));
    // Adding a resource that is already listed reports success but makes no second entry, so the
    // count below stays at 2.
    EXPECT_TRUE(manager.Add(a));
    ASSERT_EQ(manager.GetResources().size(), 2u);
    EXPECT_TRUE(manager.Contains(a.get()));

    EXPECT_TRUE(manager.RemoveResource(a.get()));
    EXPECT_FALSE(manager.RemoveResource(a.get()));
    // The test's own pointer keeps the resource alive after removal, so its link back to the
    // manager has to be cleared.
    EXPECT_EQ(a->GetManager(), nullptr);
    EXPECT_EQ(manager.GetResources().front().get(), b.get());
    {
        // This manager dies before the resource it lists. Its destructor has to reset the link, or
        // the resource would point at a destroyed manager.
        CResourceManager gone;
        gone.Add(a);
        EXPECT_EQ(a->GetManager(), &gone);
    }
    EXPECT_EQ(a->GetManager(), nullptr);
}

TEST_F(ResourceManagerTest, OrphansGoOnlyWhenNoObjectUsesThem)
{
    CPtr<DocResource> used = MakePtr<BitmapResource>();
    CPtr<DocResource> orphan = MakePtr<BitmapResource>();
    manager.Add(used);
    manager.Add(orphan);
    // Without a way to see what the document uses, nothing is taken for an orphan.
    manager.RemoveOrphanResources({used, orphan});
    EXPECT_EQ(manager.GetResources().size(), 2u);

    // The collector reports what the document uses, here just one of the two. The lists passed to
    // RemoveOrphanResources are candidates: those the collector also returns are kept.
    manager.SetUsedResourceCollector([&] { return CResourceManager::ResourceList{used}; });
    manager.RemoveIfOrphan(used);
    EXPECT_TRUE(manager.Contains(used.get()));
    // A null pointer is accepted and changes nothing.
    manager.RemoveIfOrphan(CPtr<DocResource>());
    manager.RemoveOrphanResources({used, orphan});
    EXPECT_TRUE(manager.Contains(used.get()));
    EXPECT_FALSE(manager.Contains(orphan.get()));

    // A collector that returns an empty list is not the same as having no collector: now nothing
    // is in use, so the last resource goes.
    manager.SetUsedResourceCollector([] { return CResourceManager::ResourceList{}; });
    manager.RemoveIfOrphan(used);
    EXPECT_TRUE(manager.GetResources().empty());
}

TEST(ClipboardPictureTest, FormatsAreTriedInTheirOrder)
{
    using namespace ClipboardPicture;
    struct Case {
        int format;
        std::vector<int> tried;
    };
    // Request 0 tries 14, then 3, then 8. Request 14 falls back to 3 but not to 8, while 3 and 8
    // have no fallback. Other numbers, such as 2 and -1, try nothing.
    const Case cases[] = {{0, {14, 3, 8}}, {14, {14, 3}}, {3, {3}}, {8, {8}}, {2, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<int> tried;
        // The fetch hands back data each time and the importer fails each time, so Import has to
        // walk its whole list and the recorded order is complete.
        const std::shared_ptr<int> result = Import<std::shared_ptr<int>>(
            c.format,
            [&](int format) {
                tried.push_back(format);
                return QByteArray("data");
            },
            [](int, const QByteArray&, int) { return std::shared_ptr<int>(); });
        EXPECT_FALSE(result);
        EXPECT_EQ(tried, c.tried);
    }
    const std::map<int, int> flags = {{14, 0}, {3, 0}, {8, 1}};
    for (const Attempt& attempt : AttemptsFor(0))
        EXPECT_EQ(attempt.optionFlag, flags.at(attempt.format));
}

TEST(ClipboardPictureTest, AskingForAMetafileWhenOnlyABitmapIsThereGivesNothing)
{
    using namespace ClipboardPicture;
    int imports = 0;
    const auto onlyBitmap = [](int format) { return format == kDeviceIndependentBitmap ? QByteArray("dib") : QByteArray(); };
    // The written-out std::function type lets Import work out its result type from this argument.
    // With a bare lambda the type has to be named, as in the test above.
    const std::function<std::shared_ptr<int>(int, const QByteArray&, int)> importer =
        [&](int format, const QByteArray&, int) {
            ++imports;
            return std::make_shared<int>(format);
        };
    // No fallback leads from the metafile request to the bitmap, and the importer is not run for
    // the empty data fetched on the way.
    EXPECT_FALSE(Import(kEnhancedMetafile, onlyBitmap, importer));
    EXPECT_EQ(imports, 0);
    const std::shared_ptr<int> found = Import(kAnyFormat, onlyBitmap, importer);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, kDeviceIndependentBitmap);
    EXPECT_EQ(imports, 1);
}

} // namespace

TEST_F(ResourceManagerTest, APictureRewrittenWithinTheSameSecondIsImportedAgain)
{
    const QString path = MakePicture(QStringLiteral("quick.png"), 5);
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(1600000000100);
    SetModified(path, first);
    const CPtr<DocResource> before = manager.GetOrImportBitmap(path);
    ASSERT_TRUE(before);

    MakePicture(QStringLiteral("quick.png"), 9);
    // Both times lie in the same second, at 100 and 120 milliseconds. A comparison in whole
    // seconds would return the old picture.
    SetModified(path, first.addMSecs(20));
    const CPtr<DocResource> after = manager.GetOrImportBitmap(path);
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get()) << "the old picture must not come back";
}

namespace {

class CountingResource : public BitmapResource {
public:
    void PostPrintTidyUp() override { ++tidied; }
    int tidied = 0;
};

} // namespace

TEST(ResourceManagerDocument, ColourSettingsComeFromTheDocumentAndPrintingTidiesEveryResource)
{
    CVantilDoc doc;
    CResourceManager* manager = doc.GetResourceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetColourManagement(), doc.GetColourManager());
    // The action is set on the document's colour manager and read through the resource manager, so
    // a value copied once at construction would fail on a later turn.
    for (const int action : {ProfileHandling::Ignore, ProfileHandling::Ask, ProfileHandling::Normalise}) {
        SCOPED_TRACE(action);
        doc.GetColourManager()->SetEmbeddedProfileAction(action);
        EXPECT_EQ(manager->GetProfileHandling(), action);
    }
    // A manager outside a document has no colour manager to ask and answers Normalise.
    CResourceManager alone;
    EXPECT_EQ(alone.GetColourManagement(), nullptr);
    EXPECT_EQ(alone.GetProfileHandling(), ProfileHandling::Normalise);

    CPtr<CountingResource> a = MakePtr<CountingResource>();
    CPtr<CountingResource> b = MakePtr<CountingResource>();
    manager->Add(CPtr<DocResource>(a.get()));
    manager->Add(CPtr<DocResource>(b.get()));
    manager->PostPrintTidyUp();
    EXPECT_EQ(a->tidied, 1);
    EXPECT_EQ(b->tidied, 1);
}
