// The shared line-style controls: the dash and double-line lists, the preset widths of a width list, the
// kinds of line and their names, and the dash editor's boxes both ways.
#include "controls/LineStyleKinds.h"
#include "controls/LineStylesDashCombo.h"
#include "controls/LineStylesMultiCombo.h"
#include "controls/VantilDashEdit.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OUIUnitCombo.h"
#include "support/GoldenPicture.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A null style and a style that is not dashed both give an empty list, because dynamic_cast of
// null is null. The Custom entry is therefore checked for null on its own.
std::vector<double> Pattern(const OrvexGDI::CLineStyle* style)
{
    const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(style);
    return dashed ? dashed->GetSegmentSpacing() : std::vector<double>{};
}

// Reads the list in internal units, 1000 to a point, so lists set up for different units can be
// compared.
std::vector<double> Widths(const OUIUnitCombo& combo)
{
    std::vector<double> widths;
    for (int i = 0; i < combo.count(); ++i)
        widths.push_back(combo.GetItemValue(i).GetValue(OCUnit::kInternal));
    return widths;
}

} // namespace

TEST(LineStyleControls, TheDashListOffersFivePatternsAndCustom)
{
    CLineStylesDashCombo combo(5, 120);
    combo.SetDashUnit(100);
    combo.AddStyles();
    ASSERT_EQ(combo.GetCount(), 6);
    // Lengths alternate dash and gap, as multiples of the dash unit: {100, 100, 200, 100} is a
    // dash of one unit, a gap of one, a dash of two and a gap of one.
    const std::vector<std::vector<double>> expected = {
        {100, 100}, {100, 100, 200, 100}, {200, 200, 400, 200}, {100, 100, 100, 100, 400, 100}, {200, 200}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Pattern(combo.GetStyle(i)), expected[size_t(i)]) << i;
    EXPECT_EQ(combo.GetStyle(5), nullptr) << "Custom...";
    EXPECT_EQ(combo.GetCustomIndex(), 5);
    EXPECT_EQ(combo.count(), 6) << "every entry is in the list";
    // A pattern of no entry matches none of them.
    OrvexGDI::CLineStyleDashed own;
    own.SetSegmentSpacing({300, 100});
    EXPECT_EQ(combo.SetCurStyle(&own), -1);

    CLineStylesDashCombo single(5, 120);
    // With this flag only the first pattern is added, and no Custom entry follows it.
    single.SetStyleFlags(CLineStylesDashCombo::kStyleFirstOnly);
    single.AddStyles();
    ASSERT_EQ(single.GetCount(), 1);
    EXPECT_EQ(Pattern(single.GetStyle(0)), (std::vector<double>{100, 100}));

    CLineStylesMultiCombo multi(5, 120);
    multi.AddStyles();
    std::vector<int> settings;
    for (int i = 0; i < multi.GetCount(); ++i)
        settings.push_back(multi.GetStyle(i)->GetDoubleLine());
    EXPECT_EQ(settings, (std::vector<int>{4, 3, 1, 2}));
}

TEST(LineStyleControls, TheWidthListFollowsItsUnit)
{
    OUIUnitCombo combo;
    SetupLineWidthCombo(combo, {OCUnit::kPoints, 1.0});
    const std::vector<double> points = Widths(combo);
    ASSERT_EQ(points.size(), 16u);
    // 100 internal units are 0.1 point and 64000 are 64 points.
    EXPECT_EQ(points[1], 100);
    EXPECT_EQ(points.back(), 64000);
    SetupLineWidthCombo(combo, {OCUnit::kPixels, 1.0});
    const std::vector<double> pixels = Widths(combo);
    ASSERT_EQ(pixels.size(), 17u);
    // A pixel is 750 internal units here, so these are 0, 0.1, 0.5, 1 and 2 pixels.
    EXPECT_EQ(std::vector<double>(pixels.begin(), pixels.begin() + 5), (std::vector<double>{0, 75, 375, 750, 1500}));
    EXPECT_EQ(combo.GetOutputUnit().type, OCUnit::kPixels);
    // The same unit again leaves the list and what it shows alone.
    combo.setCurrentIndex(4);
    // Entry 4 is the 2 pixel width. Filling the list again would risk losing that choice, which is
    // why the call with an unchanged unit must leave everything as it is.
    SetupLineWidthCombo(combo, {OCUnit::kPixels, 1.0});
    EXPECT_EQ(Widths(combo), pixels);
    EXPECT_EQ(combo.currentIndex(), 4);
    // Typed text: no number is refused, a number is taken in the shown unit.
    EXPECT_FALSE(combo.Enter(QStringLiteral("wide")));
    EXPECT_TRUE(combo.Enter(QStringLiteral("2")));
    OCUnit value;
    ASSERT_TRUE(combo.GetValue(value));
    // 2 pixels are 2 * 750 = 1500; taken as points the same text would have given 2000.
    EXPECT_DOUBLE_EQ(value.GetValue(OCUnit::kInternal), 1500);
}

TEST(LineStyleControls, KindsAndTheirNames)
{
    // The kind comes from class and settings together. A double line makes a solid style
    // kLineKindDouble, but a dashed one kLineKindNone, the same answer as for no line at all. An
    // edge side turns a brush stroke into kLineKindEdge.
    OrvexGDI::CLineStyleSolid twin(1000);
    twin.SetDoubleLine(2);
    OrvexGDI::CLineStyleDashed dashedTwin(1000);
    dashedTwin.SetDoubleLine(2);
    OrvexGDI::CLineStyleStroke brush(1000);
    OrvexGDI::CLineStyleStroke edge(1000);
    edge.SetEdgeSide(OrvexGDI::CLineStyle::EdgeOuter);
    const OrvexGDI::CLineStyleNone none;
    const OrvexGDI::CLineStyleSolid solid(1000);
    const OrvexGDI::CLineStyleDashed dashed(1000);
    const OrvexGDI::CLineStyleCalligraphic nib;
    const struct {
        const OrvexGDI::CLineStyle& style;
        int kind;
    } cases[] = {{none, kLineKindNone},     {solid, kLineKindSolid},       {dashed, kLineKindDash},
                 {twin, kLineKindDouble},   {dashedTwin, kLineKindNone},   {nib, kLineKindCalligraphy},
                 {brush, kLineKindBrush},   {edge, kLineKindEdge}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLineStyleKind(c.style), c.kind) << c.kind;
    QStringList names;
    FillLineStyleKindNames(names);
    EXPECT_EQ(names, (QStringList{"No Line", "Solid Line", "Dashed Line", "Double Line", "Calligraphic Line",
                                  "Brush Stroke", "Edge Effect"}));
    // There are seven names, 0 to 6, so 7 and -1 are the nearest indexes outside; both give an
    // empty name.
    EXPECT_TRUE(GetLineStyleKindName(7).isEmpty());
    EXPECT_TRUE(GetLineStyleKindName(-1).isEmpty());
}

TEST(LineStyleControls, TheDashEditorShowsAndGivesBackAPattern)
{
    // A width of 120 with boxes of 12 makes 10 boxes.
    CVantilDashEdit boxes(120, 12);
    EXPECT_EQ(boxes.GetBoxCount(), 10);
    std::vector<int> told;
    boxes.SetNotifyHandler([&](int code) { told.push_back(code); });
    OrvexGDI::CLineStyleDashed dashed;
    dashed.SetSegmentSpacing({100, 100, 200, 100});
    boxes.UpdateFromLine(dashed);
    // Each box stands for 100, so the lengths 1 + 1 + 2 + 1 fill five boxes: dash, gap, dash,
    // dash, gap.
    EXPECT_EQ(boxes.GetPatternLength(), 5);
    OrvexGDI::CLineStyleDashed back;
    ASSERT_TRUE(boxes.UpdateToLine(back));
    EXPECT_EQ(back.GetSegmentSpacing(), dashed.GetSegmentSpacing());
    EXPECT_TRUE(told.empty()) << "shown by the program, told to no one";
    // A click beyond the pattern makes it reach there, the new box a dash: still a pattern.
    boxes.ClickBox(6);
    ASSERT_EQ(told, std::vector<int>{CVantilDashEdit::kNotifyPatternEdited});
    ASSERT_TRUE(boxes.UpdateToLine(back));
    // The boxes are now dash, gap, dash, dash, gap, gap, dash. Reading starts at box 2, the first
    // dash after a gap: two dashes, two gaps, then box 6 joined with box 0 as one dash of 200, and
    // the gap in box 1. That is 2 + 2 + 2 + 1 = 7 boxes.
    EXPECT_EQ(back.GetSegmentSpacing(), (std::vector<double>{200, 200, 200, 100}))
        << "the pattern starts at a dash after a gap, going round";
    // Boxes that are all gaps make no pattern.
    boxes.UpdateFromLine(OrvexGDI::CLineStyleSolid(1000));
    EXPECT_FALSE(boxes.HasPattern());
    boxes.ClickBox(0);
    EXPECT_EQ(told.back(), CVantilDashEdit::kNotifyNoPattern);
    EXPECT_FALSE(boxes.UpdateToLine(back));
}

TEST(LineStyleControls, TheDashEditorMatchesItsReference)
{
    CVantilDashEdit boxes(120, 12);
    OrvexGDI::CLineStyleDashed dashed;
    dashed.SetSegmentSpacing({200, 100, 100, 100});
    boxes.UpdateFromLine(dashed);
    // The control's own size hint sets the size of the picture, so a change of the hint changes
    // the comparison too.
    boxes.resize(boxes.sizeHint());
    // The format of a grabbed picture can differ between platforms; converting it gives the
    // comparison one fixed layout.
    const QImage picture = boxes.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(picture), QStringLiteral("golden/controls/dash-editor.png"), 8);
}
