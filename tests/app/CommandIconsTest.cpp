// The command icons: the table, loading them from a skin at the bar sizes, and the icons the build draws.
#include "app/CommandIconTable.h"
#include "app/CommandIcons.h"
#include "app/DefaultSkin.h"
#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/ui/XTPImageManager.h"

#include "support/SkinArchive.h"
#include "support/VerifyRecorder.h"

#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Writes the given path and bytes pairs as a skin in a temporary folder and opens it in the store.
// The folder is declared before the store, so the store is destroyed first and the file is no
// longer in use when the folder is deleted.
struct IconSkin {
    explicit IconSkin(const std::vector<std::pair<QString, QByteArray>>& entries)
    {
        const QString path = dir.filePath(QStringLiteral("icons.skin"));
        EXPECT_TRUE(WriteSkinEntries(path, entries));
        EXPECT_TRUE(store.OpenSkin(path));
    }
    QTemporaryDir dir;
    ImageManager store;
};

// A table of one row for the loading tests. The path leaves out the size folder, which the loader
// puts in front: row 1753 is looked for as Icons/16x16/Alignment/Top.png, and likewise under 18x18
// and 24x24.
const CommandIconDef kTopIcon[] = {{1753, "Alignment/Top.png", 0}};

// Matches any part of a recorded failure, so a report may carry more text around the expected
// words. With nothing recorded the answer is false.
bool ReportedWith(const VerifyRecorder& checks, const std::string& text)
{
    for (const std::string& failure : checks.failures) {
        if (failure.find(text) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

TEST(CommandIconTable, HasOneRowPerCommand)
{
    // The count is fixed here and again in the built skin test, which expects three icons a row.
    // Adding or removing a command changes both numbers.
    ASSERT_EQ(GetCommandIconCount(), 500);
    std::set<int> ids;
    const CommandIconDef* rows = GetCommandIconTable();
    for (int i = 0; i < GetCommandIconCount(); ++i) {
        // The second member of the insert result is false when the id is already in the set, so a
        // repeated id fails here and is named in the message.
        EXPECT_TRUE(ids.insert(rows[i].id).second) << rows[i].id;
        EXPECT_EQ(rows[i].state, 0);
    }
}

TEST(CommandIconLoading, EachSizeFoundRegardlessOfLetterCaseCounts)
{
    // The 16 entry is spelled alignment/TOP.png while the table says Alignment/Top.png. A lookup
    // that minded letter case would find two files, not three.
    IconSkin skin({{QStringLiteral("Icons/16x16/alignment/TOP.png"), SkinPng(16, 16)},
                   {QStringLiteral("Icons/18x18/Alignment/Top.png"), SkinPng(18, 18)},
                   {QStringLiteral("Icons/24x24/Alignment/Top.png"), SkinPng(24, 24)}});
    CXTPImageManager icons;
    VerifyRecorder checks;
    // The result counts pictures found, not rows: one row with a file in each of the three size
    // folders gives 3.
    EXPECT_EQ(LoadCommandIcons(skin.store, kTopIcon, 1, icons), 3);
    EXPECT_EQ(checks.Count(), 0);
    const CXTPImageManagerIconSet* set = icons.GetIconSet(1753);
    ASSERT_TRUE(set);
    // With false as second argument GetIcon answers for exactly the size asked, so no neighbouring
    // size can hide a missing one.
    for (const int side : {16, 18, 24})
        EXPECT_EQ(set->GetIcon(side, false)->GetWidth(), side);
}

TEST(CommandIconLoading, AFileOfOneSizeOnlyCountsOnceAndReportsNothing)
{
    IconSkin skin({{QStringLiteral("Icons/16x16/Alignment/Top.png"), SkinPng(16, 16)}});
    CXTPImageManager icons;
    VerifyRecorder checks;
    // The absent 18 and 24 files lower the count but are no failure, so a skin may leave sizes
    // out.
    EXPECT_EQ(LoadCommandIcons(skin.store, kTopIcon, 1, icons), 1);
    EXPECT_EQ(checks.Count(), 0);
    EXPECT_FALSE(icons.GetIconSet(1753)->GetIcon(24, false));
    EXPECT_TRUE(icons.GetIconSet(1753)->GetIcon(24, true));   // scaled: the nearest size stands in
}

TEST(CommandIconLoading, AFaultyPictureIsReportedWhenFirstAskedForAndCountsAsNoIcon)
{
    const CommandIconDef rows[] = {{1753, "Alignment/Top.png", 0}, {1754, "Alignment/Bottom.png", 0}};
    IconSkin skin({{QStringLiteral("Icons/16x16/Alignment/Top.png"), SkinPng(24, 24)},
                   {QStringLiteral("Icons/16x16/Alignment/Bottom.png"), QByteArray("not a picture")},
                   {QStringLiteral("Icons/18x18/Alignment/Bottom.png"), SkinPng(18, 18)}});
    CXTPImageManager icons;
    VerifyRecorder checks;
    // Top at 16 and Bottom at 16 and 18 make 3. Both faulty files are counted, because loading
    // only notes that an entry exists and does not look at its content.
    EXPECT_EQ(LoadCommandIcons(skin.store, rows, 2, icons), 3);
    EXPECT_EQ(checks.Count(), 0);   // nothing is read yet

    // The wrong size is reported and the picture kept at its own size.
    EXPECT_EQ(icons.GetIconSet(1753)->GetIcon(16, false)->GetWidth(), 24);
    EXPECT_TRUE(ReportedWith(checks, "Incorrect size: 'Icons/16x16/Alignment/Top.png'!  Expected: 16x16.  Actual: 24x24."));
    // The file that is no picture is reported and stands for no icon: the nearest good size stands in.
    const CXTPImageManagerIconSet* bottom = icons.GetIconSet(1754);
    EXPECT_FALSE(bottom->GetIcon(16, false));
    ASSERT_TRUE(bottom->GetIcon(16, true));
    EXPECT_EQ(bottom->GetIcon(16, true)->GetWidth(), 18);
    // A size whose picture failed is left out of the icon's list as well, so only 18 remains.
    EXPECT_EQ(icons.GetIcon(1754).availableSizes(), QList<QSize>{QSize(18, 18)});
    EXPECT_TRUE(ReportedWith(checks, "Failed to load: 'Icons/16x16/Alignment/Bottom.png'!  Check the size is correct. "
                                     "Expected: 16x16."));
    // Each is reported once, however often it is asked for.
    EXPECT_EQ(icons.GetIconSet(1753)->GetIcon(16, false)->GetWidth(), 24);
    EXPECT_FALSE(bottom->GetIcon(16, false));
    // One report for the wrong size and one for the unreadable file. The repeated requests above
    // add none, so the outcome of the first attempt has to be remembered, failure included.
    EXPECT_EQ(checks.Count(), 2);
}

TEST(CommandIconLoading, AnIconFirstAskedForAfterTheSkinClosedIsReportedAndCountsAsNoIcon)
{
    IconSkin skin({{QStringLiteral("Icons/16x16/Alignment/Top.png"), SkinPng(16, 16)}});
    CXTPImageManager icons;
    ASSERT_EQ(LoadCommandIcons(skin.store, kTopIcon, 1, icons), 1);
    // Loading has noted the entry but not read it. Closing the store before the first request
    // takes away the source that the late extraction needs.
    skin.store.Close();
    // Created after the load, so that it counts only what the requests below report.
    VerifyRecorder checks;
    EXPECT_FALSE(icons.GetIconSet(1753)->GetIcon(16, true));
    EXPECT_TRUE(icons.GetIcon(1753).pixmap(QSize(16, 16)).isNull());
    EXPECT_TRUE(ReportedWith(checks, "Failed to extract: 'Icons/16x16/Alignment/Top.png'!"));
    // The set and the QIcon both asked for the same picture, yet the failed extraction is reported
    // once.
    EXPECT_EQ(checks.Count(), 1);
}

TEST(CommandIconLoading, AnIconAskedForByIdIsThePictureOfItsFile)
{
    // The two sizes differ in colour too, so a picture delivered for the wrong size cannot compare
    // equal.
    const QByteArray small = SkinPng(16, 16, Qt::blue);
    const QByteArray large = SkinPng(24, 24, Qt::green);
    IconSkin skin({{QStringLiteral("Icons/16x16/Alignment/Top.png"), small},
                   {QStringLiteral("Icons/24x24/Alignment/Top.png"), large}});
    CXTPImageManager icons;
    ASSERT_EQ(LoadCommandIcons(skin.store, kTopIcon, 1, icons), 2);
    // Nothing is extracted until the icon is asked for, measured or drawn.
    EXPECT_EQ(icons.GetBytes(), 0);
    const CXTPImageManagerIconSet* set = icons.GetIconSet(1753);
    ASSERT_TRUE(set);
    const QImage expected16 = CXTPImageManager::DecodeIcon(small);
    const QImage expected24 = CXTPImageManager::DecodeIcon(large);
    EXPECT_EQ(set->GetIcon(16, false)->GetImage(), expected16);
    EXPECT_EQ(set->GetIcon(18)->GetImage(), expected16);   // the nearest size stands in, as before
    // A pixmap may hand its image back in another pixel format, and QImage treats images of
    // different formats as unequal, hence the conversion before comparing.
    EXPECT_EQ(icons.GetIcon(1753).pixmap(QSize(24, 24)).toImage().convertToFormat(expected24.format()), expected24);
    EXPECT_EQ(icons.GetIcon(1753).pixmap(QSize(16, 16)).toImage().convertToFormat(expected16.format()), expected16);
}

TEST(CommandIconLoading, APictureIsDecodedOnlyWhenItsIconIsFirstDrawn)
{
    IconSkin skin({{QStringLiteral("Icons/16x16/Alignment/Top.png"), SkinPng(16, 16, Qt::blue)},
                   {QStringLiteral("Icons/24x24/Alignment/Top.png"), SkinPng(24, 24, Qt::green)}});
    CXTPImageManager icons;
    ASSERT_EQ(LoadCommandIcons(skin.store, kTopIcon, 1, icons), 2);
    EXPECT_EQ(icons.GetBytes(), 0);   // nothing extracted yet
    const CXTPImageManagerIconSet* set = icons.GetIconSet(1753);
    ASSERT_TRUE(set);
    // Both pointers are taken before anything is drawn, so the same objects can show their state
    // before and after. Fetching them must not decode them either, as the checks below prove.
    const CXTPImageManagerIcon* small = set->GetIcon(16, false);
    const CXTPImageManagerIcon* large = set->GetIcon(24, false);
    const QIcon icon = icons.GetIcon(1753);
    // Measuring the icon reads the headers only, and answers as a pixmap icon would.
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));   // the 24 shrunk to fit
    // A request larger than the largest picture is not scaled up: 32 is answered with 24.
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(24, 24));
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(24, 24)}));
    EXPECT_FALSE(small->IsDecoded());
    EXPECT_FALSE(large->IsDecoded());
    // Drawing it decodes, and draws the picture of the size asked for; the set shares the decoded pictures.
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(icon.pixmap(QSize(24, 24)).toImage().pixelColor(12, 12), QColor(Qt::green));
    // The drawing went through the QIcon, while this pointer came from the set. It reads as
    // decoded only because both use one picture object.
    EXPECT_TRUE(small->IsDecoded());
    EXPECT_EQ(small->GetImage().pixelColor(0, 0), QColor(Qt::blue));
}

TEST(CommandIconLoading, WithoutAnOpenSkinNothingLoads)
{
    ImageManager store;
    CXTPImageManager icons;
    VerifyRecorder checks;
    // A store that was never opened gives 0 and a single report for the whole call, and no empty
    // icon set is left behind for the row.
    EXPECT_EQ(LoadCommandIcons(store, kTopIcon, 1, icons), 0);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_EQ(icons.GetIconSetCount(), 0);
}

TEST(CommandIconLoading, TheBuiltSkinHoldsEveryIconAtEverySize)
{
    // The folder of the build's packed skin, found as the program finds it.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    ImageManager store;
    ASSERT_TRUE(store.OpenSkin(GetSkinFolder() + QStringLiteral("/default.skin")));
    CXTPImageManager icons;
    VerifyRecorder checks;
    // Each of the 500 rows must have its file in all three size folders, which makes 1500.
    EXPECT_EQ(LoadCommandIcons(store, GetCommandIconTable(), GetCommandIconCount(), icons), 3 * 500);
    for (int i = 0; i < GetCommandIconCount(); ++i) {
        const CXTPImageManagerIconSet* set = icons.GetIconSet(UINT(GetCommandIconTable()[i].id));
        ASSERT_TRUE(set) << GetCommandIconTable()[i].file;
        for (const int side : {16, 18, 24}) {
            const CXTPImageManagerIcon* icon = set->GetIcon(side, false);
            ASSERT_TRUE(icon) << GetCommandIconTable()[i].file << " at " << side;
            // Compares width and height together, since a picture of the wrong size is kept at its
            // own size and would otherwise pass as present.
            EXPECT_EQ(icon->GetSize(), QSize(side, side)) << GetCommandIconTable()[i].file;
        }
    }
    // Checked after the loop because faults are reported when an icon is first asked for; straight
    // after loading, the recorder would be empty even for a bad file.
    EXPECT_EQ(checks.Count(), 0);
    // These pictures are not in the command table. They are fetched from the store by name, so the
    // loop above does not cover them.
    for (const char* picture : {"First Page", "Previous Page", "Next Page", "Last Page", "Page Manager", "Clip Mode",
                                "Solo Mode", "Rule Of Thirds", "Zoom Tool", "Pan Tool", "Rotate Canvas", "Fit Page",
                                "Dynamic Preview", "Zoom Out", "Zoom In", "Slider Thumb"}) {
        const QString name = QStringLiteral("Buttons/Status Bar/%1.png").arg(QLatin1String(picture));
        EXPECT_TRUE(store.GetBitmap(name)) << name.toStdString();
    }
}

TEST(CommandIconLoading, EveryQuickShapeHasAPictureOfItsOwn)
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    // Opened as a plain archive, since this test needs the stored pictures themselves and not the
    // icons made from them.
    OCCompressionArchive skin;
    ASSERT_TRUE(skin.OpenArchive(GetSkinFolder() + QStringLiteral("/default.skin")));
    // One picture per kind of shape; a generic picture shared by several would leave them apart by name only.
    std::set<std::string> kinds;
    std::vector<std::pair<std::string, QImage>> pictures;
    for (int i = 0; i < GetCommandIconCount(); ++i) {
        const QString file = QString::fromLatin1(GetCommandIconTable()[i].file);
        // The set insertion comes last, so only quick shape files enter it. Commands that share
        // one file are taken once; otherwise that file would be compared with itself and fail.
        if (!file.startsWith(QStringLiteral("Tools/Quickshape/")) || file.endsWith(QStringLiteral("Knife Shapes.png")) ||
            !kinds.insert(file.toStdString()).second)
            continue;
        QByteArray bytes;
        ASSERT_TRUE(skin.Extract(bytes, QStringLiteral("Icons/24x24/") + file)) << file.toStdString();
        // One common format for all, so that two pictures differ by their pixels and not by how
        // their files store them.
        pictures.emplace_back(file.toStdString(), QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32));
    }
    // Guards the comparison below, which would pass without checking anything if no file matched
    // the folder prefix.
    EXPECT_GE(pictures.size(), 30U);
    // Starting b after a compares each pair once and no picture with itself: 30 pictures make 435
    // comparisons.
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a].second, pictures[b].second) << pictures[a].first << " looks like " << pictures[b].first;
    }
}
