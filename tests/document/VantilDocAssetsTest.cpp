// What the document owns for its files and pictures: the used-asset lists across save and open, the resource
// manager and its orphan check, the cloakroom, the external-file table, and the animation export texts.
#include "PageModelTestSupport.h"
#include "attributes/SharedBitmapTestSupport.h"
#include "objects/FilledDoTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/FillSharedBitmap.h"
#include "attributes/SharedBitmap.h"
#include "attributes/SharedBitmapRef.h"
#include "colour/ColourManagement.h"
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "document/Layer.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/UsedAssetKey.h"
#include "document/UsedAssetStore.h"
#include "document/UsedAssets.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCPropertyLists.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>
#include <QTemporaryDir>

#include "FakeAssetStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The side of the square sheet that every document built by the helper below gets.
constexpr int kVantilDocAssetsSide = 720000;

using PackStore = FakeAssetStore;

// Lays out the document from a model with one square page. The type is passed on because the
// animation texts depend on it; the other tests use the normal type.
void VantilDocAssetsBuild(CVantilDoc& doc, int type = CVantilDoc::TypeNormal)
{
    CVnDocModel model(type);
    model.SetSheetSize(CSize(kVantilDocAssetsSide, kVantilDocAssetsSide));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}

// The document's store, kept by the document; the returned pointer is for looking at it.
PackStore* GiveStore(CVantilDoc& doc, std::map<QString, int> installed)
{
    auto store = std::make_unique<PackStore>(std::move(installed));
    // Taken before the move, after which the unique pointer is empty. The pointer is good only as
    // long as the document holds this store.
    PackStore* seen = store.get();
    doc.SetUsedAssetStore(std::move(store));
    return seen;
}

// The eleven lists as the document writes them, by key.
std::map<QString, QStringList> WrittenLists(CVantilDoc& doc)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    doc.GetProperties(node);
    std::map<QString, QStringList> lists;
    for (int i = 0; i < CUsedAssets::kKindCount; ++i) {
        const char* key = CUsedAssets::GetListKey(static_cast<UsedAssetKind>(i));
        QStringList entries;
        // A list that cannot be read is left out of the map, so the map's size is the number of
        // lists actually written.
        if (ReadStringList(node, key, entries))
            lists[QString::fromLatin1(key)] = entries;
    }
    return lists;
}

class DocAssetsFile : public ::testing::Test {
protected:
    // The other helpers build paths in this directory, so a test must not start without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Saves the document and opens the file into a new document whose asset pack sees the installed packs.
    std::unique_ptr<CVantilDoc> SaveAndReopen(CVantilDoc& doc, const QString& name, std::map<QString, int> installed,
                                              PackStore** store)
    {
        const QString path = Path(name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        // The store is given to the new document before the file is opened, because the entries
        // are resolved against the installed packs while reading. The pointer passed back belongs
        // to the returned document, so a caller has to keep that document while it looks at the
        // store.
        auto opened = std::make_unique<CVantilDoc>();
        *store = GiveStore(*opened, std::move(installed));
        EXPECT_TRUE(opened->OnOpenDocument(path));
        return opened;
    }

    QTemporaryDir dir;
};

TEST_F(DocAssetsFile, UsedAssetsReopenIntoTheAssetPackAndAMissingPacksEntriesSurvive)
{
    const QString photo = Path(QStringLiteral("photo.png"));
    {
        // The block closes the file before any document is opened, so its contents are on disk by
        // then.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not read as a picture here");
    }
    CVantilDoc original;
    VantilDocAssetsBuild(original);
    // With 5 items the highest valid index is 4, which the brush below uses.
    PackStore* store = GiveStore(original, {{QStringLiteral("cards"), 5}});
    store->entries[UsedAssetKind::Photo] = {photo};
    store->entries[UsedAssetKind::Letter] = {QStringLiteral("cards|2"), QStringLiteral("cards|2")};
    store->entries[UsedAssetKind::Brush] = {QStringLiteral("cards|4")};
    const std::map<QString, QStringList> lists = WrittenLists(original);
    // Only photos, letters and brushes have entries; the other lists are empty and not written.
    // The test stops here if that fails, because this map is the reference for everything after
    // it.
    ASSERT_EQ(lists.size(), 3u);

    // With the pack installed the document pack is filled again, and writes the same lists.
    PackStore* reopened = nullptr;
    std::unique_ptr<CVantilDoc> first = SaveAndReopen(original, QStringLiteral("a.mivo"), {{QStringLiteral("cards"), 5}}, &reopened);
    EXPECT_EQ(reopened->entries, store->entries);
    EXPECT_EQ(WrittenLists(*first), lists);

    // With the pack gone its entries stay out of the document pack but are written again...
    PackStore* withoutPack = nullptr;
    // This saves the reopened document, not the original, so the lists go through a second full
    // round trip.
    std::unique_ptr<CVantilDoc> second = SaveAndReopen(*first, QStringLiteral("b.mivo"), {}, &withoutPack);
    // The photo needs no pack, so it still reaches the store when the letters and the brush
    // cannot.
    EXPECT_EQ(withoutPack->entries, (std::map<UsedAssetKind, QStringList>{{UsedAssetKind::Photo, {photo}}}));
    EXPECT_EQ(WrittenLists(*second), lists);

    // ...so that once the pack is back, a project saved meanwhile has them all.
    PackStore* packBack = nullptr;
    // The second document's store holds just the photo. Letters and brush can therefore come only
    // from the entries the document itself kept, and both copies of the repeated letter must be
    // among them.
    std::unique_ptr<CVantilDoc> third = SaveAndReopen(*second, QStringLiteral("c.mivo"), {{QStringLiteral("cards"), 5}}, &packBack);
    EXPECT_EQ(packBack->entries, store->entries);
}

TEST_F(DocAssetsFile, KeptEntriesBelongToTheProjectLastRead)
{
    CVantilDoc withPack;
    VantilDocAssetsBuild(withPack);
    // This document has the pack, so the entry is an ordinary one when saved. It becomes a kept
    // entry only in the document that opens the file below without the pack.
    GiveStore(withPack, {{QStringLiteral("gone"), 3}})->entries[UsedAssetKind::Scrap] = {QStringLiteral("gone|1")};
    const QString first = Path(QStringLiteral("first.mivo"));
    ASSERT_TRUE(withPack.OnSaveDocument(first));
    CVantilDoc plain;
    VantilDocAssetsBuild(plain);
    const QString second = Path(QStringLiteral("second.mivo"));
    ASSERT_TRUE(plain.OnSaveDocument(second));

    // One document opens both files in turn, so whatever it kept from the first could leak into
    // the second.
    CVantilDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first));
    EXPECT_EQ(WrittenLists(doc)[QStringLiteral("ScrapsUsed")], QStringList{QStringLiteral("gone|1")});
    ASSERT_TRUE(doc.OnOpenDocument(second));
    // The second project has no entries at all. A list found here would have been carried over
    // from the first project and would be saved into the wrong file.
    EXPECT_TRUE(WrittenLists(doc).empty());
}

TEST_F(DocAssetsFile, AnimationTextsAreStoredWithAnimationsOnly)
{
    struct Case { int type; bool stored; };
    const Case cases[] = {{CVantilDoc::TypeNormal, false}, {CVantilDoc::TypeAnimation, true},
                          {CVantilDoc::TypeKeyframeAnimation, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CVantilDoc doc;
        VantilDocAssetsBuild(doc, c.type);
        // The texts have these defaults in every type, including a normal document, which never
        // stores them. The reopened documents below show when the defaults come back.
        EXPECT_EQ(doc.GetAnimationText(CVantilDoc::ScreenSaverTitle), QStringLiteral("My Screensaver"));
        EXPECT_EQ(doc.GetAnimationText(CVantilDoc::ScreenSaverAbout), QStringLiteral("Created with Orvex Vantil Q7!"));
        doc.SetAnimationText(CVantilDoc::FlashExportHtml, QStringLiteral("movie.html"));
        doc.SetAnimationText(CVantilDoc::ScreenSaverTitle, QStringLiteral("Holiday"));
        // An empty text set on purpose differs from the default, and the last check of the loop
        // depends on that difference.
        doc.SetAnimationText(CVantilDoc::ScreenSaverAbout, QString());

        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("document", true);
        doc.GetProperties(node);
        CVariant value;
        // GetValue tells whether the value is there at all, so this checks the writing itself,
        // before any file is involved.
        EXPECT_EQ(node->GetValue("FlashExportHtml", value), c.stored);
        EXPECT_EQ(node->GetValue("ScreenSaverTitle", value), c.stored);
        EXPECT_FALSE(node->GetValue("ScreenSaverAbout", value)) << "an empty text is not written";
        // This text was never set, so it is empty and stays unwritten even for animations.
        EXPECT_FALSE(node->GetValue("FlashExportSwf", value));

        // The type in the name gives each case its own file in the shared directory.
        const QString path = Path(QStringLiteral("anim%1.mivo").arg(c.type));
        ASSERT_TRUE(doc.OnSaveDocument(path));
        CVantilDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        EXPECT_EQ(opened.GetDocType(), c.type);
        // A normal document loses the text in the file and reads back the default, which is empty
        // for this one and a title for the next.
        EXPECT_EQ(opened.GetAnimationText(CVantilDoc::FlashExportHtml),
                  c.stored ? QStringLiteral("movie.html") : QString());
        EXPECT_EQ(opened.GetAnimationText(CVantilDoc::ScreenSaverTitle),
                  c.stored ? QStringLiteral("Holiday") : QStringLiteral("My Screensaver"));
        // A project resets what it does not hold.
        EXPECT_EQ(opened.GetAnimationText(CVantilDoc::ScreenSaverAbout),
                  c.stored ? QString() : QStringLiteral("Created with Orvex Vantil Q7!"));
    }
}

// A shared bitmap with a picture of its own; its resource is the one fills draw from.
CSharedBitmapRef UniqueSharedBitmap() { return CSharedBitmapRef(SharedBitmapTest::UniqueBitmap().get()); }

// Returns a counted reference of its own, so a test can still ask the resource for its manager
// after the manager or the document is gone.
CPtr<DocResource> ResourceOf(const CSharedBitmapRef& reference)
{
    return CPtr<DocResource>(reference.GetBitmap()->GetResource().get());
}

CPtr<CBaseDo> BoxFilledWith(const CSharedBitmapRef& reference)
{
    CPtr<CPolyCurveDo> box = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
    // The fill passed in exists only until the end of this statement, so the box cannot rely on
    // that object afterwards.
    box->SetBrushFill(std::make_unique<CFillSharedBitmap>(reference).get(), false, true);
    return CPtr<CBaseDo>(box.get());
}

TEST(DocResources, OrphansAreThoseNoObjectOfTheDocumentUses)
{
    CVantilDoc doc;
    VantilDocAssetsBuild(doc);
    CResourceManager* manager = doc.GetResourceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetDocument(), &doc);

    // Each call makes a separate picture, so no resource is shared with another test through an
    // identical bitmap.
    const CSharedBitmapRef filled = UniqueSharedBitmap();
    const CPtr<DocResource> used = ResourceOf(filled);
    const CPtr<DocResource> unused = MakePtr<BitmapResource>();
    manager->Add(used);
    manager->Add(unused);
    const CPtr<CBaseDo> box = BoxFilledWith(filled);
    // The manager learns of the use through the document's objects; the box counts only from here
    // on.
    doc.AddObject(box, 0);

    // Both are offered as candidates, and the manager itself has to find out which of them is
    // still in use.
    manager->RemoveOrphanResources({used, unused});
    EXPECT_TRUE(manager->Contains(used.get())) << "a fill still draws from it";
    EXPECT_FALSE(manager->Contains(unused.get()));

    // Once no object uses it, it goes too.
    doc.RemoveObject(box, 0);
    manager->RemoveIfOrphan(used);
    EXPECT_FALSE(manager->Contains(used.get()));
}

TEST(DocResources, EveryModeHasATableAndAResourceManagerButOnlyOrdinaryOnesACloakroom)
{
    for (const int mode : {CVantilDoc::ModeOrdinary, CVantilDoc::ModeAuxiliary, CVantilDoc::ModeAuxiliary2}) {
        SCOPED_TRACE(mode);
        CVantilDoc doc(mode);
        // The same document is checked twice, first as constructed and then after DeleteContents,
        // which has to make these parts again for every mode.
        for (const bool emptied : {false, true}) {
            SCOPED_TRACE(emptied);
            if (emptied)
                doc.DeleteContents();
            ASSERT_NE(doc.GetExternalFileTable(), nullptr);
            EXPECT_EQ(doc.GetExternalFileTable()->GetDocument(), &doc);
            ASSERT_NE(doc.GetResourceManager(), nullptr);
            EXPECT_EQ(doc.GetResourceManager()->GetDocument(), &doc);
            EXPECT_EQ(doc.GetCloakroom() != nullptr, mode == CVantilDoc::ModeOrdinary);
            // For the auxiliary modes both sides are null; for the ordinary mode the manager must
            // use the document's own cloakroom.
            EXPECT_EQ(doc.GetResourceManager()->GetCloakroom(), doc.GetCloakroom());
        }
    }
}

TEST(DocResources, DeleteContentsLeavesAFreshManagerCloakroomAndFileTable)
{
    CVantilDoc doc;
    VantilDocAssetsBuild(doc);
    // This pointer is only for the old manager. After DeleteContents the test asks the document
    // again and uses the fresh one.
    CResourceManager* manager = doc.GetResourceManager();
    const CPtr<DocResource> listed = MakePtr<BitmapResource>();
    manager->Add(listed);
    // A shared bitmap outlives the document; its resource must not keep pointing at a deleted manager.
    const CSharedBitmapRef shared = UniqueSharedBitmap();
    const CPtr<DocResource> sharedResource = ResourceOf(shared);
    // Attached but not added: this resource knows the manager while the manager's list does not
    // contain it. Both ways of being tied to a manager have to be undone by DeleteContents.
    sharedResource->AttachToManager(manager);
    // Making this object is what puts the entry into the table. It is still alive when the
    // contents are deleted, so the table has to come up empty even with a user left.
    const CDocumentExternalFile sound(doc.GetExternalFileTable(), OCFileName(QStringLiteral("/music/song.wav")), true);
    ASSERT_EQ(doc.GetExternalFileTable()->GetEntries().size(), 1u);
    // Holding the old cloakroom keeps its address taken, so the different address checked below
    // really means a new object.
    const CPtr<OCCloakroom> oldCloakroom(doc.GetCloakroom());

    doc.DeleteContents();

    CResourceManager* fresh = doc.GetResourceManager();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetResources().empty());
    EXPECT_EQ(listed->GetManager(), nullptr);
    EXPECT_EQ(sharedResource->GetManager(), nullptr);
    EXPECT_TRUE(doc.GetExternalFileTable()->GetEntries().empty());
    ASSERT_NE(doc.GetCloakroom(), nullptr);
    EXPECT_NE(doc.GetCloakroom(), oldCloakroom.get());
    // The new manager and the new cloakroom must be joined to each other, not to the ones just
    // replaced.
    EXPECT_EQ(fresh->GetCloakroom(), doc.GetCloakroom());

    // The new manager still knows what the objects use: without that it would drop nothing.
    const CPtr<DocResource> stray = MakePtr<BitmapResource>();
    fresh->Add(stray);
    // Nothing in the emptied document uses the stray resource, so a working manager drops it.
    fresh->RemoveIfOrphan(stray);
    EXPECT_FALSE(fresh->Contains(stray.get()));
}

TEST(DocResources, DestroyingTheDocumentReleasesTheCloakroomAndLetsSharedBitmapsGo)
{
    const CSharedBitmapRef shared = UniqueSharedBitmap();
    const CPtr<DocResource> sharedResource = ResourceOf(shared);
    // Declared outside the block so that this reference outlives the document; the object can then
    // still be asked whether it was released.
    CPtr<OCCloakroom> cloakroom;
    {
        CVantilDoc doc;
        VantilDocAssetsBuild(doc);
        sharedResource->AttachToManager(doc.GetResourceManager());
        cloakroom = doc.GetCloakroom();
        ASSERT_TRUE(cloakroom);
        // Checked while the document lives, so that the release seen afterwards is due to its
        // destruction.
        EXPECT_FALSE(cloakroom->IsReleased());
    }
    EXPECT_TRUE(cloakroom->IsReleased());
    // The bitmap goes on living after the document, so its resource must have let go of the
    // manager by now.
    EXPECT_EQ(sharedResource->GetManager(), nullptr);
}

} // namespace

TEST(DocResources, DeleteContentsAppliesColourManagementAgain)
{
    CVantilDoc doc;
    VantilDocAssetsBuild(doc);
    CColourManagement* colours = doc.GetColourManager();
    // The counted reference keeps the old transform alive, so a new one cannot turn up at the same
    // address and pass for the old.
    const CPtr<OrvexGDI::CGDIColourTransform> before = colours->GetColourTransform(0);
    ASSERT_TRUE(before);
    // Without this check the comparison after DeleteContents would prove nothing, since a
    // transform made anew on every call would differ anyway.
    ASSERT_EQ(colours->GetColourTransform(0), before) << "kept between uses";

    doc.DeleteContents();
    EXPECT_NE(colours->GetColourTransform(0), before) << "the new contents get transforms made afresh";
}

// A document kept until the program ends (a bench's fixture) is destroyed with the other statics. When the picture
// table was first made by a later document's close, the table went first and the kept document's close read its
// freed entries.
TEST(DocResourcesDeathTest, ADocumentKeptUntilExitClosesAfterALaterOneWithoutCrashing)
{
    // In this style the test program is started again for the child, which then runs only this
    // test, so statics made by earlier tests do not affect the order of destruction.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The later document closes at the end of its block, while the kept one closes inside
    // std::exit, which destroys the statics. A crash there would end the child by a signal instead
    // of code 0, and the test would fail.
    EXPECT_EXIT(
        {
            static CVantilDoc kept;
            (void)kept;
            {
                CVantilDoc later;
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
