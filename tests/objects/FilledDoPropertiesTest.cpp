// Filled objects in property trees: what is written, round trips over fills and lines, and the corrections
// and reset rules on reading.
#include "FilledDoTestSupport.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

// Sits at the origin with sides of 10000; the bounds expected in the two placement tests at the
// end are worked out from these numbers.
CPtr<CPolyCurveDo> FilledDoPropertiesSquare() { return Curve(Rect(CRect(0, 0, 10000, 10000))); }

std::unique_ptr<CFill> Solid(COLORREF colour, BYTE alpha = 255)
{
    return std::make_unique<CFillSolid>(colour, QStringLiteral("c"), alpha);
}

// The two stops, the control points and a blend mode of 2 give the fill something beyond its class
// to lose, so a reader that drops one of them fails the comparison.
std::unique_ptr<CFill> Linear()
{
    auto fill = std::make_unique<CFillLinear>();
    fill->Add(CRGBColour(RGB(200, 10, 10), QStringLiteral("a")), 0);
    fill->Add(CRGBColour(RGB(10, 10, 200), QStringLiteral("b")), 10000);
    fill->SetDefaultControls(CRect(0, 0, 10000, 10000));
    fill->SetBlendMode(2);
    return fill;
}

std::unique_ptr<CLineStyle> Dashed(double width)
{
    auto style = std::make_unique<CLineStyleDashed>(width);
    style->SetSegmentSpacing({200, 100});
    return style;
}

// Shares its name with the fill helper above, and the argument type decides: RGB() yields a
// COLORREF and picks the fill, a double picks the line. A plain integer such as Solid(300) would
// be ambiguous, so widths are written as 300.0.
std::unique_ptr<CLineStyle> Solid(double width) { return std::make_unique<CLineStyleSolid>(width); }

// ASSERT in a helper leaves the helper, not the test that called it, so the caller goes on to its
// next check after a null fill. Comparing the class names first makes a fill of the wrong kind
// easy to recognise in the output.
void ExpectSameFill(const CFill* a, const CFill* b)
{
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetRuntimeClassName(), b->GetRuntimeClassName());
    EXPECT_TRUE(*a == *b);
}

} // namespace

TEST(FilledDoProperties, NewCurveWritesOnlyWhatDiffersFromDefaults)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    Tree tree;
    tree.Write(*curve);
    // These keys are present even for an untouched curve, while those in the next list appear once
    // they differ from their default. A reader may therefore meet a file without them and has to
    // know what their absence means.
    for (const char* name : {"BrushFill", "PenFill", "HonourPenFillForPhotoBrushes", "HonourComplexFillsOnBitmaps",
                             "Curves", "WasBitmap"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tree.Has(name));
    }
    for (const char* name : {"LineStyle", "Transparency", "Edge", "Linked", "Winding", "LocalTransform",
                             "Obstructable"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(tree.Has(name));
    }
    CVariant honour;
    bool value = false;
    ASSERT_TRUE(tree.node->GetValue("HonourPenFillForPhotoBrushes", honour));
    // Two things are checked in one: the value can be read as a bool, and it is true.
    EXPECT_TRUE(honour.ToBool(value) && value);
}

TEST(FilledDoProperties, WritingDefaultsAddsLinkWindingAndCurveSettingsButNoNoneLine)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    // The flag makes the writer put out defaults too, which turns the four keys below from absent
    // to present for the same untouched curve.
    Tree tree(true);
    tree.Write(*curve);
    for (const char* name : {"Linked", "Winding", "LocalTransform", "Obstructable"})
        EXPECT_TRUE(tree.Has(name)) << name;
    // A none line, transparency and edge are never written: their absence is the default.
    for (const char* name : {"LineStyle", "Transparency", "Edge"})
        EXPECT_FALSE(tree.Has(name)) << name;
}

TEST(FilledDoProperties, RoundTripsFillsLinesAndTransparencies)
{
    struct Case {
        const char* name;
        // The rows hold functions rather than finished objects, so each case builds its own fills
        // and line and the originals stay at hand for comparison after the round trip.
        std::function<std::unique_ptr<CFill>()> brush;
        std::function<std::unique_ptr<CFill>()> pen;
        std::function<std::unique_ptr<CLineStyle>()> line;
        std::function<std::unique_ptr<CFill>()> transparency;
        bool winding;
    };
    const Case cases[] = {
        {"solid fill, solid line", [] { return Solid(RGB(255, 0, 0)); }, [] { return Solid(RGB(0, 0, 255), 200); },
         [] { return Solid(1000.0); }, [] { return std::make_unique<CTransparencyNone>(); }, false},
        {"gradient fill, dashed line, winding", Linear, [] { return Solid(RGB(0, 128, 0)); },
         [] { return Dashed(500.0); }, [] { return std::make_unique<CTransparencyNone>(); }, true},
        {"no fill, no line", [] { return std::make_unique<CFillNone>(); }, [] { return std::make_unique<CFillNone>(); },
         [] { return std::make_unique<CLineStyleNone>(); }, [] { return std::make_unique<CTransparencyNone>(); },
         false},
        {"gradient transparency", [] { return Solid(RGB(9, 9, 9)); }, [] { return std::make_unique<CFillNone>(); },
         [] { return Solid(250.0); },
         [] {
             auto t = std::make_unique<CTransparencyLinear>();
             t->SetDefaultControls(CRect(0, 0, 10000, 10000));
             return std::unique_ptr<CFill>(std::move(t));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
        const auto brush = c.brush();
        const auto pen = c.pen();
        const auto line = c.line();
        const auto transparency = c.transparency();
        curve->SetBrushFill(brush.get(), false, false);
        curve->SetPenFill(pen.get());
        curve->SetLineStyle(line.get(), static_cast<unsigned>(CLineStyle::MaskAll));
        curve->SetTransparency(transparency.get());
        curve->SetWinding(c.winding);
        // Set in every row, including the one with no line, so the edge must be stored
        // independently of the line style.
        const std::unique_ptr<CLineStyle> edge = Solid(300.0);
        curve->SetEdge(edge.get());

        // Defaults are left out here, so a winding rule of false is not in the file and has to
        // come back from its absence.
        Tree tree;
        tree.Write(*curve);
        CPtr<CPolyCurveDo> back = tree.Read();
        ASSERT_TRUE(back);
        ExpectSameFill(back->GetBrushFill(false, false), brush.get());
        ExpectSameFill(back->GetPenFill(), pen.get());
        ExpectSameFill(back->GetTransparency(), transparency.get());
        EXPECT_TRUE(*back->GetLineStyle() == *line);
        ASSERT_TRUE(back->GetEdge());
        EXPECT_TRUE(*back->GetEdge() == *edge);
        EXPECT_EQ(back->GetWinding(), c.winding);
        // Compares the stored curve itself in its own space; equal bounds alone would not notice a
        // changed point inside them.
        EXPECT_TRUE(back->GetCurvesInCurveSpace().GetAt(0) == curve->GetCurvesInCurveSpace().GetAt(0));
    }
}

TEST(FilledDoProperties, LineOfWidthZeroReadsAsNoLine)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    const auto hairline = Solid(0.0);
    curve->SetLineStyle(hairline.get(), static_cast<unsigned>(CLineStyle::MaskAll));
    // Shows that width 0 still counts as a line in memory. It is the reading that turns it into
    // none, so saving and loading such an object changes it.
    ASSERT_FALSE(curve->GetLineStyle()->IsNone());
    Tree tree;
    tree.Write(*curve);
    CPtr<CPolyCurveDo> back = tree.Read();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetLineStyle()->IsNone());
    EXPECT_FALSE(back->HasLine());
}

TEST(FilledDoProperties, FlatTransparencyFoldsIntoTheAlphaOfBothFills)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    const auto brush = Solid(RGB(255, 0, 0));
    const auto pen = Solid(RGB(0, 0, 255));
    // Both fills start at alpha 255, so a flat value of 128 folded in gives 128 on each. The
    // transparency must then be none, or it would be applied a second time when drawing.
    const CTransparencyFlat flat(128);
    curve->SetBrushFill(brush.get(), false, false);
    curve->SetPenFill(pen.get());
    curve->SetTransparency(&flat);
    Tree tree;
    tree.Write(*curve);
    // The writer stores the flat transparency as it is, so the folding happens on reading.
    ASSERT_TRUE(tree.Has("Transparency"));
    CPtr<CPolyCurveDo> back = tree.Read();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBrushFill(false, false)->GetAlpha(), 128);
    EXPECT_EQ(back->GetPenFill()->GetAlpha(), 128);
    EXPECT_TRUE(back->GetTransparency()->IsNone());
}

TEST(FilledDoProperties, WrongKindsOfObjectsAreReportedAndLeaveTheMember)
{
    // A fill where a transparency belongs.
    const auto red = Solid(RGB(255, 0, 0));
    Tree tree;
    CPtr<CPolyCurveDo> source = FilledDoPropertiesSquare();
    tree.Write(*source);
    // Puts a solid fill, under its own class name, where the reader expects a transparency. The
    // object can be created, so the refusal has to come from checking its kind.
    tree.node->PutChild("Transparency")->PutObject(red.get(), red->GetOutputRuntimeClassName());

    CPtr<CPolyCurveDo> target = FilledDoPropertiesSquare();
    const auto blue = Solid(RGB(0, 0, 255));
    target->SetBrushFill(blue.get(), false, false);
    // Taken just before reading, so that the later comparison counts this one read and demands
    // exactly one new error.
    const size_t errorsBefore = tree.session->GetLoadErrors().size();
    tree.ReadInto(*target, true);
    EXPECT_TRUE(target->GetTransparency()->IsTransparency());
    EXPECT_TRUE(target->GetTransparency()->IsNone());
    EXPECT_EQ(tree.session->GetLoadErrors().size(), errorsBefore + 1);
    // The brush fill node of the file holds a none fill, which is read.
    EXPECT_TRUE(target->GetBrushFill(false, false)->IsNone());
}

TEST(FilledDoProperties, TransparencyInPlaceOfBrushFillKeepsTheBrush)
{
    Tree tree;
    tree.node->PutValue("HonourPenFillForPhotoBrushes", CVariant(true));
    // A transparency where the brush fill belongs, and a pen fill node that names no class.
    CTransparencyFlat flat(10);
    tree.node->PutChild("BrushFill")->PutObject(&flat, flat.GetOutputRuntimeClassName());
    tree.node->PutChild("PenFill");

    CPtr<CPolyCurveDo> target = FilledDoPropertiesSquare();
    const auto red = Solid(RGB(255, 0, 0));
    const auto blue = Solid(RGB(0, 0, 255));
    target->SetBrushFill(red.get(), false, false);
    target->SetPenFill(blue.get());
    tree.ReadInto(*target, true);
    // Neither wrong entry may clear what the target had: brush and pen keep red and blue, in
    // contrast to a none fill that is properly stored, which does replace the brush.
    ExpectSameFill(target->GetBrushFill(false, false), red.get());
    ExpectSameFill(target->GetPenFill(), blue.get());
    // One error is expected for each of the two bad nodes; further ones are allowed.
    EXPECT_GE(tree.session->GetLoadErrors().size(), 2u);
}

TEST(FilledDoProperties, MissingValuesFollowTheResetRulePerKey)
{
    CPtr<CPolyCurveDo> plain = FilledDoPropertiesSquare();
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        Tree tree;
        // Written without defaults, so neither the line style nor the winding rule of the plain
        // curve is in the tree. The target gets other values for both before it is read into.
        tree.Write(*plain);
        CPtr<CPolyCurveDo> target = FilledDoPropertiesSquare();
        const auto line = Solid(700.0);
        target->SetLineStyle(line.get(), static_cast<unsigned>(CLineStyle::MaskAll));
        target->SetWinding(true);
        tree.ReadInto(*target, resets);
        // An absent line style always stays; the winding rule is reset only by a resetting reader.
        EXPECT_TRUE(*target->GetLineStyle() == *line);
        // Winding was set to true on the target. A reader that does not reset leaves it true, and
        // a resetting one returns it to false, hence the negation.
        EXPECT_EQ(target->GetWinding(), !resets);
    }
}

TEST(FilledDoProperties, BadLocalTransformLoadsAsIdentity)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    Tree tree;
    tree.Write(*curve);
    // Replaces whatever placement the tree has with an all-zero matrix, which cannot be inverted
    // and would shrink the square to a point. Read as the identity, it leaves the bounds at the
    // original 10000 by 10000.
    tree.node->PutValue("LocalTransform", O2DLtGeneral(0, 0, 0, 0, 0, 0).ToVariant());
    CPtr<CPolyCurveDo> back = tree.Read();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetLocalTransformValue().IsIdentity());
    EXPECT_EQ(back->GetBounds(), CRect(0, 0, 10000, 10000));
}

TEST(FilledDoProperties, ScaledCurveRoundTripsItsPlacement)
{
    CPtr<CPolyCurveDo> curve = FilledDoPropertiesSquare();
    // Scales by 2 and 3, then shifts by 100 and 200. The far corner goes to 10000 * 2 + 100 =
    // 20100 and 10000 * 3 + 200 = 30200, the near one to (100, 200).
    curve->Transform(O2DLtGeneral(2, 0, 100, 0, 3, 200));
    curve->SetObstructing(false);
    Tree tree;
    tree.Write(*curve);
    // Both keys were absent for the untouched curve; they are written now because the placement
    // and the obstructing setting have left their defaults.
    EXPECT_TRUE(tree.Has("LocalTransform"));
    EXPECT_TRUE(tree.Has("Obstructable"));
    CPtr<CPolyCurveDo> back = tree.Read();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBounds(), curve->GetBounds());
    EXPECT_FALSE(back->IsObstructable());
    // Fixed numbers beside the comparison with the original: if Transform itself were wrong, both
    // objects could agree on the same wrong bounds.
    EXPECT_EQ(back->GetBounds(), CRect(100, 200, 20100, 30200));
}
