// The lights row of a property grid: a square of each light's colour, and for a single light where it shines
// from and how high.
#include "controls/LightsButtonPropertyCell.h"
#include "platform/common/OCUnit.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Builds the expected angle text with OCUnit itself, so the cases below hold plain numbers of
// degrees and need not spell out how a degree is written.
QString Degrees(double value)
{
    return OCUnit(value, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 1);
}

} // namespace

TEST(LightsButtonPropertyCell, ASingleLightSaysWhereItShinesFrom)
{
    const double pi = std::numbers::pi;
    struct Case {
        const char* what;
        CPointLightArray lights;
        QString text;
    };
    // The direction is shown mirrored: a light stored at pi reads 180 - 180 = 0 degrees. One at pi
    // / 2 reads 90 with or without the mirroring, so the light from the left is the case that pins
    // it down. Elevation is shown unchanged, pi / 6 as 30. An empty list and a list of two both
    // give an empty text.
    const Case kCases[] = {
        {"no light", {}, QString()},
        {"one light from the left, 30 up", {CPointLight(RGB(255, 0, 0), pi, pi / 6)},
         QStringLiteral("Angle %1, Elevation %2").arg(Degrees(0), Degrees(30))},
        {"one light from above, straight up", {CPointLight(RGB(0, 0, 255), pi / 2, pi / 2)},
         QStringLiteral("Angle %1, Elevation %2").arg(Degrees(90), Degrees(90))},
        {"two lights", {CPointLight(), CPointLight(RGB(0, 255, 0), 0.0, 0.5)}, QString()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CLightsButtonPropertyCell cell(189, QStringLiteral("Lights"), QStringLiteral("Edit"), c.lights, [] {});
        EXPECT_EQ(cell.GetLightsText(), c.text);
        EXPECT_EQ(cell.GetText(), QStringLiteral("Edit")) << "the button's own word stays";
    }
}

TEST(LightsButtonPropertyCell, EachLightIsASquareOfItsColourInABlackEdge)
{
    const CPointLightArray lights{CPointLight(RGB(255, 0, 0), 0.0, 0.5), CPointLight(RGB(0, 0, 255), 1.0, 0.5)};
    CLightsButtonPropertyCell cell(189, QStringLiteral("Lights"), QStringLiteral("Edit"), lights, [] {});
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.DrawValue(painter, QRect(0, 0, 60, 20), true);
    painter.end();
    // Squares of side 20: each edge 3 pixels in, one black pixel wide, then the colour.
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 10), QColor(Qt::black));
    // Columns 10, 30 and 50 are the middles of three 20 pixel squares side by side; with two
    // lights the third place keeps the white fill.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white)) << "no third light";

    // The new array replaces the old one instead of adding to it: two lights become one, and the
    // text, which two lights do not have, is there again.
    cell.SetLights({CPointLight(RGB(0, 255, 0), 0.0, 0.5)});
    EXPECT_EQ(cell.GetLights().size(), 1u);
    EXPECT_FALSE(cell.GetLightsText().isEmpty());
}
