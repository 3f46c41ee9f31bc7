// When each asset was last used, across runs: one entry per asset, uses of packs that are not loaded dropped,
// and a file that reads back what was written.
#include "AssetPackSupport.h"
#include "assets/AssetPack.h"
#include "assets/ContentAssetTables.h"
#include "assets/RecentAssets.h"
#include "objects/BaseDo.h"

#include <QFile>

using RecentAssetsWithPack = InstalledPackP;

// Asset a is used twice and b once, so the second use of a has to update its entry instead of
// adding a third.
TEST_F(RecentAssetsWithPack, UsesKeepOneEntryPerAssetAndTheNewestTimes)
{
    RecentAssets recent;
    CAssetScrapTable* scraps = pack->GetScrapTable(false);
    const CAssetScrap& a = *scraps->GetAt(1);
    const CAssetScrap& b = *scraps->GetAt(2);
    ASSERT_TRUE(recent.Add(a, 100));
    ASSERT_TRUE(recent.Add(b, 200));
    // The limit of an unsigned 32-bit number is 4294967295, so a narrower time field would cut
    // this value short.
    ASSERT_TRUE(recent.Add(a, 5000000000));   // beyond 32 bits
    ASSERT_EQ(recent.GetEntries().size(), 2u);
    // Index 1 is asset a, taken from GetAt(1): the latest use moves an entry to the back of the
    // list.
    EXPECT_EQ(recent.GetEntries().back().index, 1);
    EXPECT_EQ(recent.GetLastUsed(a), 5000000000);
    EXPECT_EQ(recent.GetLastUsed(b), 200);
    EXPECT_EQ(recent.GetLastUsedOfPack(*pack), 5000000000);
    // An asset that was never added reads as -1, which keeps it apart from a real time of 0.
    EXPECT_EQ(recent.GetLastUsed(*scraps->GetAt(0)), -1);

    const QString path = dir.filePath(QStringLiteral("assets.dat"));
    ASSERT_TRUE(recent.Save(path));
    RecentAssets loaded;
    loaded.Load(path);
    EXPECT_EQ(loaded.GetLastUsed(a), 5000000000);
    EXPECT_EQ(loaded.GetLastUsed(b), 200);
    // Load fills the list without marking it as changed, unlike a use that is added.
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(RecentAssetsWithPack, KeysThatCannotBeRecordedAreNot)
{
    RecentAssets recent;
    // A key must be a loaded pack's name, one bar and a number; each of these breaks that form or
    // names a pack that is not loaded.
    const char* keys[] = {"", "P", "P|", "|2", "Gone|1", "P|1|2", "P|x"};
    for (const char* key : keys) {
        CAssetScrap scrap;
        scrap.SetKey(QString::fromUtf8(key));
        EXPECT_FALSE(recent.Add(scrap, 10)) << key;
        EXPECT_EQ(recent.GetLastUsed(scrap), -1) << key;
    }
    EXPECT_TRUE(recent.GetEntries().empty());
    EXPECT_FALSE(recent.IsModified());
}

TEST_F(RecentAssetsWithPack, FileLinesOfMissingPacksAndGarbageAreDropped)
{
    const QString path = dir.filePath(QStringLiteral("assets.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("P|1|3|50\r\nGone|1|0|60\nP|1|3|70\nP|12|0|80\nP|1|x|90\nP|1|2\n\xff\xfe|1|1|1\nP|2|0|40\n");
    file.close();
    RecentAssets recent;
    recent.Load(path);
    ASSERT_EQ(recent.GetEntries().size(), 3u);
    CAssetScrap scrap;
    scrap.SetKey(QStringLiteral("P|3"));
    EXPECT_EQ(recent.GetLastUsed(scrap), 70);
    // Had the line timed 80 or the one timed 90 been kept, the pack's newest time would be above
    // 70.
    EXPECT_EQ(recent.GetLastUsedOfPack(*pack), 70);
}
