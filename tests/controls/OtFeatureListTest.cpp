// The font-feature list: rows checked like radio buttons per feature, settings written back, available groups
// ahead of missing ones, keys that step over headings.
#include "controls/OtFeatureList.h"
#include "platform/textengine/OpenTypeAtt.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using namespace Lettrix::OpenTypeFeature;

// Each test starts from the same rows: a heading at 0, three kSalt rows at 1 to 3, a heading at 4
// and one kSwsh row at 5. The ints keep the indexes AddFeatureRow returned. They stay valid
// because both groups are added as available and in display order, so no later heading is inserted
// above them.
struct ListWithRows {
    OtFeatureList list;
    int salt1 = 0, salt2 = 0, salt3 = 0, swsh1 = 0;
    ListWithRows()
    {
        list.setColumnCount(2);
        list.AddGroupRow(QStringLiteral("Stylistic Alternates"), true);
        salt1 = list.AddFeatureRow(kSalt, 0, true);
        salt2 = list.AddFeatureRow(kSalt, 1, true);
        salt3 = list.AddFeatureRow(kSalt, 2, true);
        list.AddGroupRow(QStringLiteral("Swash"), true);
        swsh1 = list.AddFeatureRow(kSwsh, 0, true);
    }
};

TEST(OtFeatureList, CheckingARowUnchecksItsFeaturesOtherRowsAndWritesItsValue)
{
    ListWithRows t;
    int toggled = -1;
    t.list.SetToggledHandler([&](int row) { toggled = row; });
    t.list.ToggleRow(t.salt1);
    t.list.ToggleRow(t.swsh1);
    // Same feature as the first toggle, so salt1 must lose its check while swsh1, toggled in
    // between, keeps its own.
    t.list.ToggleRow(t.salt2);
    EXPECT_EQ(toggled, t.salt2);
    EXPECT_FALSE(t.list.IsChecked(t.salt1));
    EXPECT_TRUE(t.list.IsChecked(t.salt2));
    EXPECT_TRUE(t.list.IsChecked(t.swsh1)) << "another feature keeps its row";

    Lettrix::COpenTypeAtt att;
    t.list.WriteSettings(att);
    // The value written is the second argument of AddFeatureRow plus one: salt2 was added with 1
    // and gives 2, swsh1 with 0 gives 1. The -1 is the fallback for a feature that was not written
    // at all.
    EXPECT_EQ(att.GetValue(kSalt, -1), 2);
    EXPECT_EQ(att.GetValue(kSwsh, -1), 1);

    // The checked row again: the feature has no row checked and is written as 0.
    t.list.ToggleRow(t.salt2);
    EXPECT_FALSE(t.list.IsChecked(t.salt2));
    Lettrix::COpenTypeAtt only;
    t.list.WriteSettings(only, kSalt);
    EXPECT_EQ(only.GetValue(kSalt, -1), 0);
    EXPECT_EQ(only.GetValue(kSwsh, -1), -1) << "only the feature asked for is written";

    // Group rows do not toggle.
    toggled = -1;
    t.list.ToggleRow(0);
    EXPECT_EQ(toggled, -1);
}

// An available group goes above the trailing rows of groups the font lacks.
TEST(OtFeatureList, AvailableGroupsComeBeforeMissingOnes)
{
    OtFeatureList list;
    list.setColumnCount(2);
    list.AddGroupRow(QStringLiteral("Swash"), false);
    list.AddFeatureRow(kSwsh, 0, false);
    list.AddGroupRow(QStringLiteral("Contextual Swash"), false);
    list.AddFeatureRow(kCswh, 0, false);
    // Rows 0 to 3 hold the two missing groups by now. The new heading takes row 0 and its feature
    // row 1, which pushes Swash down to rows 2 and 3, so an index returned earlier for a missing
    // group no longer fits.
    const int group = list.AddGroupRow(QStringLiteral("Stylistic Alternates"), true);
    const int row = list.AddFeatureRow(kSalt, 0, true);
    EXPECT_EQ(group, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list.GetRowText(0, 1), QStringLiteral("Stylistic Alternates"));
    // A heading carries feature 0, which tells it apart from a feature row.
    EXPECT_EQ(list.GetRow(2).feature, 0u);
    EXPECT_EQ(list.GetRowText(2, 1), QStringLiteral("Swash"));
    EXPECT_EQ(list.GetRow(3).feature, kSwsh);
    EXPECT_FALSE(list.GetRow(3).hasSample);
}

TEST(OtFeatureList, KeysStepOverGroupRowsAndSpaceToggles)
{
    ListWithRows t;
    EXPECT_TRUE(t.list.HandleKey(Qt::Key_Down));   // no selection: the first feature row
    EXPECT_EQ(t.list.SelectedRow(), t.salt1);
    t.list.SelectRow(t.salt3);
    t.list.HandleKey(Qt::Key_Down);
    EXPECT_EQ(t.list.SelectedRow(), t.swsh1) << "the heading between is skipped";
    t.list.HandleKey(Qt::Key_Down);
    EXPECT_EQ(t.list.SelectedRow(), t.swsh1) << "nothing past the end";
    t.list.HandleKey(Qt::Key_Up);
    EXPECT_EQ(t.list.SelectedRow(), t.salt3);
    t.list.HandleKey(Qt::Key_Home);
    EXPECT_EQ(t.list.SelectedRow(), t.salt1);
    t.list.HandleKey(Qt::Key_Space);
    EXPECT_TRUE(t.list.IsChecked(t.salt1));
    // A key the list has no use for returns false.
    EXPECT_FALSE(t.list.HandleKey(Qt::Key_A));
}

} // namespace
