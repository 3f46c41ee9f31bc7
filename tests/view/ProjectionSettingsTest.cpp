// Projection settings: the text form and its refusals, equality, and the plane transforms.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "view/ProjectionSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(ProjectionSettings, DefaultsRoundTripThroughTheirText)
{
    ProjectionSettings settings;
    const QString text = settings.Format();
    // The text is three angles and then three factors, each with six decimals and a point,
    // separated by commas without spaces.
    EXPECT_EQ(text, QStringLiteral("30.000000,90.000000,30.000000,0.816500,0.816500,0.816500"));
    ProjectionSettings read;
    // Sets every value to zero first, so that equality afterwards can only come from what Parse
    // has read.
    read.Clear();
    ASSERT_TRUE(read.Parse(text));
    EXPECT_TRUE(read.Equals(settings));

    // A fraction, a negative number, whole numbers and a small value all fit into six decimals:
    // 1e-3 is written as 0.001000, so nothing is lost on the way back.
    read.Set(12.5, -3, 0, 1, 2.25, 1e-3);
    ProjectionSettings again;
    ASSERT_TRUE(again.Parse(read.Format()));
    EXPECT_TRUE(again.Equals(read));
}

TEST(ProjectionSettings, BadTextIsRefusedAndTheValuesKept)
{
    // In order: no text, five values, seven values, a word, a NaN, an infinity, the wrong
    // separator, and an empty field. A value must be finite as well as readable.
    const char* const texts[] = {
        "",
        "30,90,30,0.8165,0.8165",
        "30,90,30,0.8165,0.8165,0.8165,1",
        "30,90,thirty,0.8165,0.8165,0.8165",
        "30,90,30,0.8165,0.8165,nan",
        "30,90,30,inf,0.8165,0.8165",
        "30;90;30;0.8165;0.8165;0.8165",
        "30,90,30,0.8165,,0.8165",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ProjectionSettings settings;
        EXPECT_FALSE(settings.Parse(QString::fromLatin1(text)));
        // A newly made object stands for the state before the call: a refused text leaves the
        // defaults in place.
        EXPECT_TRUE(settings.Equals(ProjectionSettings()));
    }
}

TEST(ProjectionSettings, EqualityComparesEveryValue)
{
    ProjectionSettings a;
    ProjectionSettings b;
    EXPECT_TRUE(a.Equals(b));
    b.Set(30, 90, 30, 0.8165, 0.8165, 0.8166);
    EXPECT_FALSE(a.Equals(b)) << "only the last factor differs";
    b.Set(30, 90, 30, 0.8165, 0.8165, std::nan(""));
    // A NaN differs even from itself, so an object that holds one is not equal to itself; a
    // shortcut in Equals for the same address would break this.
    EXPECT_FALSE(b.Equals(b)) << "a NaN never equals";
    // Assigning an object to itself must leave its values as they were.
    a = a;
    EXPECT_TRUE(a.Equals(ProjectionSettings()));
    a.Clear();
    // Clear means all zeros and not the defaults, which come from the constructor.
    EXPECT_EQ(a.Format(), QStringLiteral("0.000000,0.000000,0.000000,0.000000,0.000000,0.000000"));
}

TEST(ProjectionSettings, PlaneTransforms)
{
    const ProjectionSettings settings;
    const double c30 = std::cos(std::numbers::pi / 6);
    // This is the default factor for all three axes, so the expected values below hold only for
    // default settings.
    const double f = 0.8165;
    struct Case {
        int type;
        O2DDblPoint unitX;   // where (1000, 0) goes
        // A 1000-unit x edge becomes 1000 × 0.8660 × 0.8165 = 707.1 across and 707.1 × 0.5774 =
        // 408.2 up or down, while the y edge only shrinks to 816.5. An unknown type such as 7
        // leaves both points where they are.
        O2DDblPoint unitY;   // where (0, 1000) goes
    };
    // Right plane: x shrinks by cos 30° and shears down by tan 30°; front: up; any other type: no plane.
    const Case cases[] = {
        {0, {1000 * c30 * f, 1000 * c30 * f * std::tan(std::numbers::pi / 6)}, {0, 1000 * f}},
        {1, {1000 * c30 * f, -1000 * c30 * f * std::tan(std::numbers::pi / 6)}, {0, 1000 * f}},
        {7, {1000, 0}, {0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const O2DLtGeneral t = settings.GetPlaneTransform(c.type);
        // ApplyTo changes the point in place, so each row needs new ones.
        O2DDblPoint x(1000, 0);
        O2DDblPoint y(0, 1000);
        t.ApplyTo(x);
        t.ApplyTo(y);
        EXPECT_NEAR(x.x, c.unitX.x, 1e-6);
        EXPECT_NEAR(x.y, c.unitX.y, 1e-6);
        EXPECT_NEAR(y.x, c.unitY.x, 1e-6);
        EXPECT_NEAR(y.y, c.unitY.y, 1e-6);
    }
    // The top plane keeps the lozenge: its two edges equally long and 60° apart.
    const O2DLtGeneral top = settings.GetPlaneTransform(2);
    O2DDblPoint x(1000, 0);
    O2DDblPoint y(0, 1000);
    top.ApplyTo(x);
    top.ApplyTo(y);
    // Both edges come out 1000 × 0.8165 = 816.5 long; the angle check below divides by these
    // lengths and so relies on them.
    EXPECT_NEAR(std::hypot(x.x, x.y), 1000 * f, 1e-6);
    EXPECT_NEAR(std::hypot(y.x, y.y), 1000 * f, 1e-6);
    // The dot product over the two lengths is the cosine of the angle between the edges, and cos
    // 60° = 0.5.
    EXPECT_NEAR((x.x * y.x + x.y * y.y) / (1000 * f * 1000 * f), 0.5, 1e-6);
}

} // namespace
