/*
 * Checks how the lists of used assets are written to a property node and read back into an asset
 * store. Entries come from the store's own lists plus those CUsedAssets kept from its last read.
 * On reading, a photo must be a regular local file and the other entries must parse as pack and
 * index. A good entry goes into the store, a well-formed one whose pack is not installed is kept
 * for the next write, and the rest are dropped. The fixture holds the session, so a node is
 * finished with before the next one is written.
 */
#include "document/UsedAssetKey.h"
#include "document/UsedAssets.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"

#include <QFile>
#include <QTemporaryDir>

#include "FakeAssetStore.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace {

TEST(UsedAssetKeyTest, ParsesOnlyWellFormedKeys)
{
    struct Case {
        const char* text;
        bool valid;
        const char* pack;
        int index;
    };
    // The index is plain ASCII decimal digits up to 2147483647; one more is refused rather than
    // wrapped. Signs, spaces, hex, a second bar, an empty pack name and digits of other scripts
    // all make the key invalid.
    const Case cases[] = {
        {"pack|0", true, "pack", 0},           {"{A-B}|12", true, "{A-B}", 12},
        {"pack|2147483647", true, "pack", 2147483647},
        {"pack|2147483648", false, "", 0},     {"pack|99999999999", false, "", 0},
        {"pack|-1", false, "", 0},             {"pack|+1", false, "", 0},
        {"pack| 3", false, "", 0},             {"pack|3 ", false, "", 0},
        {"pack|3x", false, "", 0},             {"pack|0x10", false, "", 0},
        {"pack|3|4", false, "", 0},            {"pack|", false, "", 0},
        {"|3", false, "", 0},                  {"pack", false, "", 0},
        {"", false, "", 0},                    {"pack|\xd9\xa3", false, "", 0},   // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<UsedAssetKey> key = UsedAssetKey::Parse(QString::fromUtf8(c.text));
        // This stops the test on a mismatch, so the fields below are read only for a key that was
        // expected to parse.
        ASSERT_EQ(key.has_value(), c.valid);
        if (!key)
            continue;
        EXPECT_EQ(key->packId, QString::fromUtf8(c.pack));
        EXPECT_EQ(key->index, c.index);
        // A valid key must turn back into the very text it came from, since keys are saved as
        // text.
        EXPECT_EQ(key->ToString(), QString::fromUtf8(c.text));
    }
    // The second argument is the number of items, not the last index: with 5, index 4 passes and 5
    // fails, and with 0 nothing passes.
    EXPECT_TRUE(UsedAssetKey::Parse(QStringLiteral("p|4"), 5));
    EXPECT_FALSE(UsedAssetKey::Parse(QStringLiteral("p|5"), 5));
    EXPECT_FALSE(UsedAssetKey::Parse(QStringLiteral("p|0"), 0));
}

// The fake pack store, counting its memory clean-ups.
class FakeStore : public FakeAssetStore {
public:
    void ManageMemory() override { ++memoryRuns; }

    int memoryRuns = 0;
};

class UsedAssetsTest : public ::testing::Test {
protected:
    // Writes the store's lists into a fresh "document" node, as the document's save does.
    IClassProperty* Write(const CUsedAssets& lists, const FakeStore& store)
    {
        // The session is a member so that the returned node outlives this call. A second Write
        // replaces it, so read the earlier node first.
        session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("document", true);
        lists.Write(node, store);
        return node;
    }

    QString MakePhoto(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // These four bytes are no real picture, so tests using this file show that reading the
        // lists does not need a decodable image. The file is closed when the function returns.
        file.write("jpeg");
        return path;
    }

    QTemporaryDir dir;
    CPtr<OCClassPropertySession> session;
};

TEST_F(UsedAssetsTest, EntriesResolveIntoTheDocumentPackInOrder)
{
    FakeStore saved;
    const QString photo = MakePhoto(QStringLiteral("beach.jpg"));
    saved.entries[UsedAssetKind::Photo] = {photo};
    // The repeated key is deliberate: order and duplicates both have to survive the round trip.
    saved.entries[UsedAssetKind::Letter] = {QStringLiteral("abc|0"), QStringLiteral("abc|2"), QStringLiteral("abc|0")};
    saved.entries[UsedAssetKind::Brush] = {QStringLiteral("abc|1")};
    CUsedAssets lists;
    IClassProperty* node = Write(lists, saved);
    EXPECT_NE(node->GetChild("PhotosUsed"), nullptr);
    EXPECT_NE(node->GetChild("BrushesUsed"), nullptr);
    EXPECT_EQ(node->GetChild("FramesUsed"), nullptr);   // empty lists are not written

    FakeStore opened;
    // A pack is installed with a count of items, here 3, so indexes 0 to 2 are valid.
    opened.packs[QStringLiteral("abc")] = 3;
    CUsedAssets read;
    read.Read(node, opened);
    EXPECT_EQ(opened.entries[UsedAssetKind::Photo], QStringList{photo});
    // The same key twice gives two copies.
    EXPECT_EQ(opened.entries[UsedAssetKind::Letter], saved.entries[UsedAssetKind::Letter]);
    EXPECT_EQ(opened.entries[UsedAssetKind::Brush], saved.entries[UsedAssetKind::Brush]);
    // One memory clean-up for each entry read: 1 photo, 3 letters and 1 brush.
    EXPECT_EQ(opened.memoryRuns, 5);
}

TEST_F(UsedAssetsTest, BadEntriesAreDroppedAndMissingPacksKept)
{
    FakeStore saved;
    // Of these seven only the last is usable at once. The one with index 7 is well formed but its
    // pack is missing, so it is kept; the other five are dropped for good.
    saved.entries[UsedAssetKind::Scrap] = {QStringLiteral("here|3"), QStringLiteral("here|-1"),
                                           QStringLiteral("noindex"), QStringLiteral("|1"),
                                           QStringLiteral("here|1x"), QStringLiteral("gone|7"),
                                           QStringLiteral("here|1")};
    saved.entries[UsedAssetKind::Palette] = {QStringLiteral("gone|0")};
    CUsedAssets lists;
    FakeStore opened;
    opened.packs[QStringLiteral("here")] = 3;   // index 3 equals the count: out of range
    CUsedAssets read;
    read.Read(Write(lists, saved), opened);
    EXPECT_EQ(opened.entries[UsedAssetKind::Scrap], QStringList{QStringLiteral("here|1")});
    EXPECT_TRUE(opened.entries[UsedAssetKind::Palette].isEmpty());
    EXPECT_EQ(read.GetKeptEntries(UsedAssetKind::Scrap), QStringList{QStringLiteral("gone|7")});

    // Saved again while the pack is still missing: its entries are not lost.
    IClassProperty* again = Write(read, opened);
    FakeStore reopened;
    reopened.packs[QStringLiteral("here")] = 3;
    reopened.packs[QStringLiteral("gone")] = 8;   // reinstalled
    CUsedAssets third;
    third.Read(again, reopened);
    // Kept entries are written after the store's own, so the order has changed: the missing pack's
    // scrap came first in the original list. Its index 7 is valid because the pack now has 8
    // items.
    EXPECT_EQ(reopened.entries[UsedAssetKind::Scrap], (QStringList{QStringLiteral("here|1"), QStringLiteral("gone|7")}));
    EXPECT_EQ(reopened.entries[UsedAssetKind::Palette], QStringList{QStringLiteral("gone|0")});
    // Once resolved, an entry must no longer be kept, or the next write would list it twice.
    EXPECT_TRUE(third.GetKeptEntries(UsedAssetKind::Scrap).isEmpty());
}

TEST_F(UsedAssetsTest, OnlyRegularLocalFilesBecomePhotos)
{
    const QString photo = MakePhoto(QStringLiteral("ok.png"));
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe that nobody writes to would normally block, so the kind of file has to be
    // checked before any reading.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    FakeStore saved;
    // In turn: a missing file, a directory, a pipe, a relative name, two URLs, a device and
    // finally the one good path.
    saved.entries[UsedAssetKind::Photo] = {dir.filePath(QStringLiteral("moved.png")), dir.path(), fifo,
                                           QStringLiteral("ok.png"), QStringLiteral("file://") + photo,
                                           QStringLiteral("http://example.com/a.png"), QStringLiteral("/dev/zero"),
                                           photo};
    CUsedAssets lists;
    FakeStore opened;
    CUsedAssets read;
    read.Read(Write(lists, saved), opened);
    EXPECT_EQ(opened.entries[UsedAssetKind::Photo], QStringList{photo});
    // Unlike entries of a missing pack, a photo that cannot be used is not kept for later.
    EXPECT_TRUE(read.GetKeptEntries(UsedAssetKind::Photo).isEmpty());
}

TEST_F(UsedAssetsTest, ListsComeInTheirFixedOrderAndEveryListIsWrittenWhenAsked)
{
    // Indexed by the value of UsedAssetKind up to kKindCount, so a new kind needs its key here in
    // the same position.
    const char* expected[] = {"PhotosUsed", "LettersUsed", "ScrapsUsed", "FramesUsed", "MaterialsUsed",
                              "BackgroundsUsed", "LayoutsUsed", "StencilsUsed", "GraphicStylesUsed",
                              "PalettesUsed", "BrushesUsed"};
    session = OCClassPropertySession::Create();
    // With defaults written, even empty lists get a node; without this they are left out.
    session->SetWritesDefaults(true);
    IClassProperty* node = session->GetFork("document", true);
    CUsedAssets().Write(node, FakeStore());
    for (int i = 0; i < CUsedAssets::kKindCount; ++i) {
        EXPECT_STREQ(CUsedAssets::GetListKey(static_cast<UsedAssetKind>(i)), expected[i]);
        EXPECT_NE(node->GetChild(expected[i]), nullptr) << expected[i];
    }
}

} // namespace
