// The Cut dialog's page list and the print settings a cut uses.
#include "dialogs/CutterDialogs.h"
#include "document/VnDocPrintInfo.h"

#include <gtest/gtest.h>

// The range text is compared without regard to case. A match lists the pages from 1 to the count,
// which is nothing for a count of 0; other text, even a valid range such as "1-3", gives an empty
// list.
TEST(CutterDialogsTest, OnlyTheWholePublicationGivesPages)
{
    struct Case {
        const char* range;
        int count;
        std::vector<int> pages;
    };
    const Case kCases[] = {
        {"Entire Publication", 1, {1}},
        {"entire publication", 3, {1, 2, 3}},
        {"Entire Publication", 0, {}},
        {"1-3", 3, {}},
        {"", 2, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(CutterPrintDialog::BuildPageList(QString::fromLatin1(c.range), c.count), c.pages);
    }
}

TEST(CutterDialogsTest, ACutPrintsOneUnscaledCopyOfEveryPage)
{
    // The values set here differ from the ones expected after the call, so a setting that
    // ApplyPrintSettings fails to overwrite shows up. The page range is emptied, not replaced by a
    // text.
    CVnDocPrintInfo info;
    CDocPrintInfoBase::Settings s;
    s.copies = 4;
    s.collate = false;
    s.pageRange = QStringLiteral("2-3");
    s.scale = 50.0;
    s.fitToPage = true;
    s.allAsBitmap = true;
    s.bleed = 900;
    info.SetSettings(s);
    CutterPrintDialog::ApplyPrintSettings(info);
    const CDocPrintInfoBase::Settings& after = info.GetSettings();
    EXPECT_EQ(after.copies, 1);
    EXPECT_TRUE(after.collate);
    EXPECT_TRUE(after.pageRange.isEmpty());
    EXPECT_EQ(after.scale, 100.0);
    EXPECT_FALSE(after.fitToPage);
    EXPECT_FALSE(after.allAsBitmap);
    EXPECT_EQ(after.bleed, 900) << "what a cut does not use is kept";
}

TEST(CutterDialogsTest, TheDriversOptionsReachThePrintSettingsAndThePaper)
{
    // The driver's values are optional, in the order copies, landscape, duplex. Its duplex numbers
    // are one higher than those of the settings: 1, 2 and 3 become 0, 1 and 2. A missing value, a
    // count of 0 or a duplex such as 7 leaves the setting as it was.
    struct Case {
        const char* name;
        CutterPrintDialog::DriverSettings driver;
        int copies;
        int duplex;
        bool landscape;
    };
    // The settings start at 2 copies on both sides (long edge), the cutter upright.
    const Case kCases[] = {
        {"nothing said", {}, 2, 1, false},
        {"copies and landscape", {3, true, std::nullopt}, 3, 1, true},
        {"no copies keeps the count", {0, std::nullopt, std::nullopt}, 2, 1, false},
        {"one side", {std::nullopt, std::nullopt, 1}, 2, 0, false},
        {"short edge", {std::nullopt, false, 3}, 2, 2, false},
        {"long edge", {std::nullopt, std::nullopt, 2}, 2, 1, false},
        {"unknown duplex kept", {std::nullopt, std::nullopt, 7}, 2, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CVnDocPrintInfo info;
        CDocPrintInfoBase::Settings s;
        s.copies = 2;
        s.duplex = 1;
        info.SetSettings(s);
        // A new printer for each case, so the landscape set by one row cannot carry over into the
        // next.
        OCPrinter cutter(PrintQueueInfo{});
        CutterPrintDialog::SyncFromDriver(c.driver, &info, &cutter);
        EXPECT_EQ(info.GetSettings().copies, c.copies);
        EXPECT_EQ(info.GetSettings().duplex, c.duplex);
        EXPECT_EQ(cutter.IsLandscape(), c.landscape);
    }
}
