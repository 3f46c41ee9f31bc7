// The lights list names each light by its number and shows its direction and elevation.
#include "controls/LightsComboBox.h"
#include "platform/common/OCResString.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(LightsComboBox, EntriesAreNumberedAndLabelledWithTheShownAngles)
{
    // Radians go in and degrees come out, the direction mirrored: pi shows as 0 and pi / 2 as 90,
    // while the elevation pi / 4 shows as 45.
    const CPointLightArray lights = {CPointLight(RGB(255, 0, 0), M_PI, 0.0), CPointLight(RGB(0, 0, 255), M_PI / 2, M_PI / 4)};
    CLightsComboBox box(&lights);
    ASSERT_EQ(box.count(), 2);
    // The numbers in the names count from 1, so index 1 is light 2.
    EXPECT_EQ(box.itemText(1), LoadResString(8098) + QStringLiteral(" 2"));
    const QString first = box.GetItemLabel(0);
    EXPECT_TRUE(first.startsWith(box.itemText(0) + QStringLiteral(" ("))) << first.toStdString();
    EXPECT_EQ(first.count(QLatin1Char('0')), 2) << "a light at pi and 0 shows two zero angles: " << first.toStdString();
    const QString second = box.GetItemLabel(1);
    EXPECT_TRUE(second.contains(QStringLiteral("90"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("45"))) << second.toStdString();
    // With two lights, -1 and 2 are the nearest indexes outside the list; both give an empty
    // label.
    EXPECT_TRUE(box.GetItemLabel(-1).isEmpty());
    EXPECT_TRUE(box.GetItemLabel(2).isEmpty());
}

TEST(LightsComboBox, WithoutLightsTheListIsEmpty)
{
    // A null array counts as no lights, and asking for one gives null.
    CLightsComboBox box(nullptr);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.GetLight(0), nullptr);
}
