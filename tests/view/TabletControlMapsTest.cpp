// The tablet's command tables: the default row, a command's label and icon, a touch row found from either of its
// commands, and every label in the strings table.
#include "platform/common/OCResString.h"
#include "view/TabletControlMaps.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(TabletControlMaps, RowsAreFoundByTheirCommandsAndDefaultToTheDriver)
{
    const TabletControlExpressKeyMap keys;
    ASSERT_EQ(keys.GetRows().size(), 41u);
    EXPECT_EQ(keys.GetRows().front().command, -1);
    EXPECT_EQ(LoadResString(unsigned(keys.GetRows().front().label)), QStringLiteral("Tablet Default"));
    const TabletExpressKeyRow* brush = keys.Find(1749);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(LoadResString(unsigned(brush->label)), QStringLiteral("Brush"));
    EXPECT_STREQ(brush->icon, "Tablet/Paintbrush.png");
    EXPECT_EQ(keys.Find(12345), nullptr) << "a command of no row has no label or icon";

    const TabletControlTouchMap touch;
    ASSERT_EQ(touch.GetRows().size(), 5u);
    EXPECT_EQ(touch.Find(33651), touch.Find(33650)) << "either command of a pair finds its row";
    EXPECT_EQ(LoadResString(unsigned(touch.Find(33651)->label)), QStringLiteral("Brush Flow"));
    EXPECT_EQ(touch.Find(-1), &touch.GetRows().front());

    for (const TabletExpressKeyRow& row : keys.GetRows())
        EXPECT_FALSE(LoadResString(unsigned(row.label)).isEmpty()) << row.label;
    for (const TabletTouchRow& row : touch.GetRows())
        EXPECT_FALSE(LoadResString(unsigned(row.label)).isEmpty()) << row.label;
}

} // namespace
