// The pack every document owns: adoption of the assets that enter it, the project that records them by key and
// reads them back from the installed packs, and the lookup of an installed asset by its key.
#include "AssetPackSupport.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

// The try runs on a second thread because the thread that holds a lock may be let in again, so
// asking from the test's own thread would prove nothing. A lock won here is released on the same
// thread before the answer returns, which leaves the pack as it was found.
bool OtherThreadCanLock(AssetPack& pack)
{
    return std::async(std::launch::async, [&pack] {
               const bool locked = pack.GetLock().TryLock();
               if (locked)
                   pack.GetLock().Unlock();
               return locked;
           })
        .get();
}

} // namespace

TEST_F(InstalledPackP, ProjectKeepsItsPackAssetAcrossSaveAndOpen)
{
    CVantilDoc doc;
    BuildDocument(doc);
    DocumentAssetPack* own = GetDocumentAssetPack(doc);
    ASSERT_TRUE(own);
    // The copy gives up its key and remembers where it came from: scrap 3 of pack P has an empty
    // key here and the origin key "P|3", which is pack name, bar and index.
    ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("P"), UsedAssetKind::Scrap, 3));
    const CPtr<CAssetScrap> copy = own->GetScrapTable(false)->GetAt(0);
    EXPECT_TRUE(copy->GetKey().isEmpty());
    EXPECT_EQ(copy->GetOriginKey(), QStringLiteral("P|3"));
    EXPECT_TRUE(copy->IsSameAsset(*pack->GetScrapTable(false)->GetAt(3)));
    // Effects are held but not recorded.
    own->GetEffectTable(false)->Add(MakePtr<CAssetEffect>());

    const QString path = dir.filePath(QStringLiteral("project.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    DocumentAssetPack* back = GetDocumentAssetPack(reopened);
    ASSERT_TRUE(back);
    CAssetScrapTable* scraps = back->GetScrapTable(false);
    ASSERT_EQ(scraps->GetCount(), 1u);
    EXPECT_EQ(scraps->GetAt(0)->GetOriginKey(), QStringLiteral("P|3"));
    // The name is compared as well as the origin key, so a scrap that came back as a bare key
    // without its content would fail here.
    EXPECT_EQ(scraps->GetAt(0)->GetName(), QStringLiteral("P 3"));
    EXPECT_EQ(back->GetEffectTable(false)->GetCount(), 0u);
    EXPECT_FALSE(back->CanReleaseTables());
}

TEST_F(InstalledPackP, EveryWayIntoTheDocumentPackAdopts)
{
    DocumentAssetPack own;
    CAssetScrapTable* scraps = own.GetScrapTable(false);
    const auto keyed = [](const char* key) {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetKey(QString::fromLatin1(key));
        return scrap;
    };
    // Both inserts go to position 0, so the later one ends up in front and the order becomes P|2,
    // P|1, then the added scrap without a key. The blanks around the first key must be gone once
    // it has become an origin key.
    ASSERT_TRUE(scraps->Insert(keyed(" P|1 "), 0));
    ASSERT_TRUE(scraps->Insert(keyed("P|2"), 0));
    ASSERT_TRUE(scraps->Add(keyed("")));
    const std::pair<const char*, const char*> expected[] = {{"P|2", ""}, {"P|1", ""}, {"", ""}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scraps->GetAt(i)->GetOriginKey(), QString::fromLatin1(expected[i].first)) << i;
        EXPECT_TRUE(scraps->GetAt(i)->GetKey().isEmpty()) << i;
    }
    // Merging the same pack twice adds each asset once.
    own.ClearTable(AssetType::Scrap);
    own.MergeAssets(*pack, AssetType::Scrap);
    own.MergeAssets(*pack, AssetType::Scrap);
    // Pack P holds five scraps, so a second merge that did not recognise them by origin would give
    // ten.
    EXPECT_EQ(own.GetScrapTable(false)->GetCount(), 5u);
    EXPECT_EQ(own.GetEntries(UsedAssetKind::Scrap).front(), QStringLiteral("P|0"));
}

TEST_F(InstalledPackP, LookupByKeyFindsTheAssetAndHoldsTheLockOnlyWhileUsed)
{
    struct Case {
        const char* key;
        int index;          // -1: no asset
        bool packFound;
    };
    // A number past the end, as in "P|99", still reports the pack and only the asset is missing.
    // When the part after the bar is no number, or the name is unknown or empty, no pack is
    // reported either.
    const Case cases[] = {{"P|3", 3, true}, {"P|99", -1, true}, {"P|x", -1, false}, {"P|", -1, false},
                          {"Q|1", -1, false}, {"|1", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const AssetLookupResult found = LookupAssetByKey(QString::fromLatin1(c.key), AssetType::Scrap, false, false);
        EXPECT_EQ(found.GetPack(), c.packFound ? pack : nullptr);
        if (c.index < 0)
            EXPECT_FALSE(found);
        else
            EXPECT_EQ(found.get(), pack->GetScrapTable(false)->GetAt(c.index).get());
    }
    // The same key finds a scrap when scraps are asked for; the index counts within the table of
    // the requested type.
    EXPECT_FALSE(LookupAssetByKey(QStringLiteral("P|1"), AssetType::Photo, false, false));

    {
        // The result owns the lock, so the inner block matters: the other thread is refused while
        // the result lives and gets in once the block has ended.
        const AssetLookupResult held = LookupAssetByKey(QStringLiteral("P|1"), AssetType::Scrap, true, true);
        ASSERT_TRUE(held);
        EXPECT_FALSE(OtherThreadCanLock(*pack));
    }
    EXPECT_TRUE(OtherThreadCanLock(*pack));

    // The count is compared with its earlier value because failures from before this point may
    // already be in it. One missing pack must add exactly one.
    const long failedBefore = OCAssertFailureCount();
    EXPECT_FALSE(LookupAssetByKey(QStringLiteral("Q|1"), AssetType::Scrap, true, false));
    EXPECT_EQ(OCAssertFailureCount(), failedBefore + 1);
}
