// Pressure profiles: the pressure and width along a line, held settings, what makes a profile usable, a line
// drawn with it; the brush a stroke names, found in a collection or missing.
#include "FillTestSupport.h"

#include "platform/common/OCCryptoObjectManager.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

// Stands for a position or a setting that is no number at all; the tables below pin down what each
// call answers to it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// In these curves x is the position along the line and y the pressure, so a quarter of the way
// along, on the rise, the pressure is 0.5.
O2DDblCurve PressurePeak()
{
    // Straight up to full pressure at the middle, then straight down.
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    curve.AddLine({0.5, 1.0});
    curve.AddLine({1.0, 0.0});
    return curve;
}

// With x equal to the parameter, y works out as 3x² - 2x³, which at 0.5 is 0.75 - 0.25 = 0.5.
O2DDblCurve PressureEaseIn()
{
    // A cubic whose handles lie at the thirds of x: its parameter is its x, and its middle is 0.5.
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    curve.AddCubic({1.0 / 3.0, 0.0}, {2.0 / 3.0, 1.0}, {1.0, 1.0}, 0, 0, false);
    return curve;
}

TEST(PressureProfile, PressureAndWidthAlongTheLine)
{
    // The expected widths follow 1 - scale * (1 - (lower + (upper - lower) * pressure)). For
    // "range from a quarter" that is 0.25 + 0.5 * 0.5 = 0.5; for "half followed" it is 1 - 0.5 *
    // (1 - 0) = 0.5, so a scale of 0 gives the full width whatever the pressure.
    struct Case { const char* name; O2DDblCurve curve; double lower, upper, scale, t, pressure, width; };
    // Positions outside 0 to 1 take the pressure at the nearer end, and a NaN position reads as no
    // pressure.
    const Case kCases[] = {
        {"peak at its start", PressurePeak(), 0.0, 1.0, 1.0, 0.0, 0.0, 0.0},
        {"peak on the rise", PressurePeak(), 0.0, 1.0, 1.0, 0.25, 0.5, 0.5},
        {"peak at the node", PressurePeak(), 0.0, 1.0, 1.0, 0.5, 1.0, 1.0},
        {"peak past its end", PressurePeak(), 0.0, 1.0, 1.0, 1.5, 0.0, 0.0},
        {"peak before its start", PressurePeak(), 0.0, 1.0, 1.0, -2.0, 0.0, 0.0},
        {"peak at no position", PressurePeak(), 0.0, 1.0, 1.0, kNaN, 0.0, 0.0},
        {"cubic at its middle", PressureEaseIn(), 0.0, 1.0, 1.0, 0.5, 0.5, 0.5},
        {"range from a quarter", PressurePeak(), 0.25, 0.75, 1.0, 0.25, 0.5, 0.5},
        {"range at no pressure", PressurePeak(), 0.25, 0.75, 1.0, 0.0, 0.0, 0.25},
        {"half followed", PressurePeak(), 0.0, 1.0, 0.5, 0.0, 0.0, 0.5},
        {"not followed", PressurePeak(), 0.0, 1.0, 0.0, 0.0, 0.0, 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPressureProfile profile(c.curve, "test");
        profile.SetRangeLower(c.lower);
        profile.SetRangeUpper(c.upper);
        profile.SetWidthScale(c.scale);
        // The pressure is read straight from the curve: range and scale shape only the width, so
        // "range at no pressure" has pressure 0 but width 0.25.
        EXPECT_NEAR(profile.GetPressureAt(c.t), c.pressure, 1e-6);
        EXPECT_NEAR(profile.GetWidthFactor(c.t), c.width, 1e-6);
    }
}

TEST(PressureProfile, SettingsAreHeldToTheirRangeAndBadCurvesAreNotUsed)
{
    struct Held { double given, held; };
    // Finite values are clamped to 0 to 1. A negated NaN is still a NaN, and what it leads to
    // differs from setting to setting.
    const Held kHeld[] = {{-5.0, 0.0}, {105.0, 1.0}, {0.3, 0.3}, {-kNaN, 0.0}};
    for (const Held& h : kHeld) {
        SCOPED_TRACE(h.given);
        // Fresh objects for each value, so that a setting left alone by a NaN shows its initial
        // value and not one from the row before.
        CPressureProfile profile;
        profile.SetRangeUpper(h.given);
        profile.SetOpacityScale(h.given);
        CLineStyleStroke stroke;
        stroke.SetFlow(h.given);
        // A NaN opacity scale becomes 0, whereas the upper range and the flow below stay at 1.
        EXPECT_EQ(profile.GetOpacityScale(), h.held);
        EXPECT_EQ(profile.GetRangeUpper(), std::isfinite(h.given) ? h.held : 1.0);
        EXPECT_EQ(stroke.GetFlow(), std::isfinite(h.given) ? h.held : 1.0);
    }

    // Together with the default curve in the loop: no points, a single point, x running backwards,
    // and a pressure that is not finite.
    O2DDblCurve one, backwards, notFinite;
    one.StartCurve({0.0, 0.5});
    backwards.StartCurve({1.0, 0.0});
    backwards.AddLine({0.0, 1.0});
    notFinite.StartCurve({0.0, 0.0});
    notFinite.AddLine({1.0, std::numeric_limits<double>::infinity()});
    for (const O2DDblCurve& curve : {O2DDblCurve(), one, backwards, notFinite}) {
        CPressureProfile profile(curve, "bad");
        EXPECT_FALSE(profile.IsValid());
        // A line must not vanish because its profile is bad. The single point has pressure 0.5 at
        // its start, yet the factor is still 1.
        EXPECT_EQ(profile.GetWidthFactor(0.0), 1.0) << "full width";
        CLineStyleSolid line(8.0);
        line.SetPressureProfile(&profile);
        // Setting the profile does not vet it, so a caller has to ask for a valid profile and not
        // merely for one that is set.
        EXPECT_FALSE(line.HasValidPressureProfile());

        // Read back from a file, such a profile is dropped.
        PaintTest::Tree tree;
        tree.Write(line);
        const std::unique_ptr<CLineStyle> read = tree.Read<CLineStyle>();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetPressureProfile(), nullptr);
    }
}

TEST(PressureProfile, ALineWithPressureWidensWhereThePenPressedHarder)
{
    O2DDblCurve rising;
    rising.StartCurve({0.0, 0.0});
    rising.AddLine({1.0, 1.0});
    // Over the 64 pixels from x = 8 to x = 72 the width grows evenly from 0 to 12, so at x it is
    // 12 * (x - 8) / 64.
    const CPressureProfile profile(rising, "rising");
    CLineStyleSolid line(12.0);
    line.SetPressureProfile(&profile);
    ASSERT_TRUE(line.HasValidPressureProfile());

    Image image(80, 32);
    cairo_move_to(image.cr(), 8, 16);
    cairo_line_to(image.cr(), 72, 16);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(line.Stroke(image.cr(), black.get()));
    const auto alpha = [&image](int x, int y) { return int(image.Raw(x, y) >> 24); };
    // Near x = 70 the line reaches almost 6 to each side of y = 16, up to about 10.1, and covers
    // row 11. Near x = 12 it reaches less than half a pixel. At x = 40 it reaches 3, up to y = 13,
    // which covers row 14 but not row 11.
    EXPECT_EQ(alpha(70, 11), 255) << "full width at the end";
    EXPECT_EQ(alpha(12, 11), 0) << "thin at the start";
    EXPECT_EQ(alpha(40, 14), 255) << "half as wide at its middle";
    EXPECT_EQ(alpha(40, 11), 0);
    // The line ends at x = 72; only a cap of radius 6, reaching x = 78, can cover this pixel.
    EXPECT_EQ(alpha(74, 16), 255) << "a round end";
    // The bounds of the full width still hold the line.
    const CRect bounds = line.GetBBox({{8, 16}, {72, 16}}, false);
    // Half of the full width of 12 on each side of y = 16 gives 10 and 22.
    EXPECT_LE(bounds.top, 10);
    EXPECT_GE(bounds.bottom, 22);
}

TEST(PressureProfile, AStrokeFindsItsBrushByIdAndKeepsTheIdWhenItIsMissing)
{
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    OCCryptoObjectManager brushes;
    CLineStyleStroke line(5.0);
    // The id is set while the collection is still empty. The brush is looked up when asked for, so
    // one added later is found without setting the id or the manager again.
    line.GetStroke().SetBrushID(brush->GetID());
    line.GetStroke().SetManager(&brushes);
    EXPECT_EQ(line.GetStroke().GetBrush(), nullptr) << "not in the collection yet";

    ASSERT_TRUE(brushes.Add(CPtr<OCCryptoObject>(brush)));
    // The collection hands back the very object that was added, not a copy of it.
    EXPECT_EQ(line.GetStroke().GetBrush(), brush.get());
    // Another brush of the same id takes its place rather than standing beside it.
    CPtr<CStroke_Brush> edited = MakePtr<CStroke_Brush>(*brush);
    // The copy carries the id of the original, so adding it leaves the count at 1 and the stroke
    // now finds the copy.
    ASSERT_TRUE(brushes.Add(CPtr<OCCryptoObject>(edited)));
    EXPECT_EQ(brushes.GetCount(), 1);
    EXPECT_EQ(line.GetStroke().GetBrush(), edited.get());

    // Taken out before writing, so the line is written while its id leads to no brush.
    ASSERT_TRUE(brushes.Remove(brush->GetID()));
    PaintTest::Tree tree;
    tree.Write(line);
    const std::unique_ptr<CLineStyleStroke> read = tree.Read<CLineStyleStroke>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetStroke().GetBrushID(), brush->GetID()) << "the id stays with the line";

    // It draws as a plain line of its width.
    Image image(40, 20);
    cairo_move_to(image.cr(), 5, 10);
    cairo_line_to(image.cr(), 35, 10);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    ASSERT_TRUE(read->Stroke(image.cr(), black.get()));
    // A width of 5 about y = 10 covers 7.5 to 12.5: row 8 is filled and row 5 is empty.
    EXPECT_EQ(int(image.Raw(20, 8) >> 24), 255);
    EXPECT_EQ(int(image.Raw(20, 5) >> 24), 0);
}

} // namespace
